#pragma once
// The faces the report asks for, on the free faces installed with the
// program: Liberation Sans (metric-compatible with Arial) for "Arial",
// DejaVu Sans Condensed for "Tahoma". The same text takes the same room
// on every machine, whatever else is installed.

#include <QFont>

#include "report/layout/report_canvas.h"

namespace lumira {

// The Qt font of a report font, its size in points.
QFont ReportQFont(const TReportFont& font);

}  // namespace lumira
