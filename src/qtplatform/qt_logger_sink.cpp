/*
 * Returns a sink that writes each logger line, decoded as UTF-8, to Qt's debug output under the
 * lcLumira category.
 */
#include "qtplatform/qt_logger_sink.h"

#include <QString>

Q_LOGGING_CATEGORY(lcLumira, "lumira")

namespace lumira {

Logger::Sink QtLoggerSink() {
  return [](std::string_view line) {
    qCDebug(lcLumira).noquote() << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  };
}

}  // namespace lumira
