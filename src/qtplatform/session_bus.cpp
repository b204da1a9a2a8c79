/*
 * Starts a thread whose only work is to have Qt open its session-bus connection.
 */
#include "qtplatform/session_bus.h"

#include <QDBusConnection>

namespace lumira {

std::jthread ConnectSessionBusAhead() {
  return std::jthread([] { QDBusConnection::sessionBus(); });
}

}  // namespace lumira
