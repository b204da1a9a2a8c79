#pragma once
// The vocabulary of the chart layer: series kinds, marker shapes, axis
// labels and points. Colours are ARGB (0xFFB8860B), as the program keeps
// them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

enum class TSeriesKind : std::uint8_t {
  skFastLine,  // a polyline drawn as fast as possible (thinned when dense)
  skLine,      // every point joined, markers possible
  skArea,      // a line filled down to the zero line
  skPoint,     // markers only
  skBar,       // one bar per point, one colour per bar
};

enum class TMarkerStyle : std::uint8_t {
  msNone,
  msCircle,
  msRectangle,
  msDiamond,
  msTriangle,       // pointing up
  msDownTriangle,
  msLeftTriangle,
  msRightTriangle,
  msCross,
};

// Which vertical axis a series' values are read on; the bottom axis
// always holds its X.
enum class TValueAxis : std::uint8_t { vaLeft, vaRight };

enum class TAxisPlace : std::uint8_t { apBottom, apLeft, apRight, apTop };

// One custom axis item: a tick and grid line at Value, with Text beside it
// (an empty text draws the tick and grid line alone).
struct TAxisLabel {
  double Value = 0;
  std::string Text;
  bool operator==(const TAxisLabel&) const = default;
};

struct TChartPoint {
  double X = 0;
  double Y = 0;
  std::optional<TAlphaColor> Color;  // bars: this bar's colour
  std::string Label;                 // shown by the marks of bars
};

// Panning with the left mouse button.
enum class TPanning : std::uint8_t { pnNone, pnHorizontal, pnVertical, pnBoth };

}  // namespace lumira
