#pragma once
// The desktop's session bus, connected ahead on a thread of its own.
//
// The first text a window sets asks Qt's accessibility bridge whether a
// screen reader listens, and the bridge connects to the session bus: on the
// interface thread, waiting for Qt's bus thread, tens of milliseconds on a
// busy machine (or while the bus is looked for where there is none).
// Connected ahead, the bridge finds the connection made. Nothing else
// changes: the same connection, made once, whichever thread asks first.

#include <thread>

namespace lumira {

// Starts the connection; the returned thread ends once it is made. Call it
// after the QApplication is made, and join before it goes.
std::jthread ConnectSessionBusAhead();

}  // namespace lumira
