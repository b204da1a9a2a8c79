#pragma once
// The right-button zoom of a chart: a drag towards the lower right zooms
// into the rectangle drawn, a drag up or to the left undoes the zoom, and
// a drag shorter than the minimum does nothing.

#include <QPointF>
#include <cstdint>

namespace lumira {

enum class TZoomAction : std::uint8_t { zaNone, zaZoomIn, zaUndo };

inline constexpr double kMinimumZoomPixels = 16;

TZoomAction ZoomActionOf(QPointF from, QPointF to);

}  // namespace lumira
