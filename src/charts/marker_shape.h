#pragma once
// The marker drawn at each point of a series, in the series' colour.

#include <QColor>

#include "charts/chart_types.h"

class QCPScatterStyle;

namespace lumira {

// `size` is the distance in pixels from the marker's centre to its edge.
QCPScatterStyle MarkerScatterStyle(TMarkerStyle style, int size, const QColor& color);

}  // namespace lumira
