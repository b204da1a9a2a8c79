#pragma once
// The debug logger's lines go to Qt's logging, category "lumira" (filter
// with QT_LOGGING_RULES, e.g. "lumira.debug=false").

#include <QLoggingCategory>

#include "platform/logger.h"

Q_DECLARE_LOGGING_CATEGORY(lcLumira)

namespace lumira {

// The sink that writes one debug message per line.
Logger::Sink QtLoggerSink();

}  // namespace lumira
