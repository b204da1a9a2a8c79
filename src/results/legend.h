#pragma once
// The colour-bar legend beside the viewport: the bar itself (the colour
// table as a 1-pixel-wide picture, row 0 at the top) and its scale, one
// mark every few dB from the maximum level down to the maximum minus the
// range, each with a tick and its level as text.

#include <span>
#include <string>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

// The scale's look: lines and text in translucent white, text size 11.
inline constexpr TAlphaColor kLegendInkColor = 0xBBFFFFFF;
inline constexpr int kLegendFontSize = 11;
// Every caller draws the scale with marks every 3 dB and ticks 22 pixels long.
inline constexpr double kLegendStepdB = 3;
inline constexpr double kLegendTickLength = 22;

// A run of equal colours of the bar.
struct TLegendBand {
  int FirstRow = 0;
  int Rows = 0;
  TAlphaColor Color = 0;
};

// The bar's runs of equal colour, top to bottom: one per colour step of a
// stepped map (12 of 25 rows for 3 dB steps over 36 dB), one per row
// change of a continuous one.
std::vector<TLegendBand> LegendBands(std::span<const TAlphaColor> colours);

// The bar as a 1 x n picture of the table.
void FillPaletteBitmap(std::span<const TAlphaColor> colours, TBitmap& bitmap);

struct TLegendMark {
  double Y = 0;                // of the tick, in the scale's pixels
  TPointF TickFrom, TickTo;   // the tick line
  std::string Text;            // the level, a whole number of dB
  TRectF TextRect;             // left-aligned, vertically centred in it
};

struct TLegendScale {
  double MaxdB = 0;
  double RangedB = 0;
  double StepdB = kLegendStepdB;
  double TickLength = kLegendTickLength;
  double BarHeight = 0;   // of the colour bar the marks follow
  double Width = 0;       // of the scale picture
  double TopPadding = 0;  // of the scale picture
};

// The marks of the scale: round(range / step) + 1 of them, mark i at
// y = i x step x (bar height / range) + top padding + 1, reading
// round(max - i x step). None when the maximum is not above 0, the range
// or the step is not positive, or the bar is less than a pixel high.
std::vector<TLegendMark> LegendMarks(const TLegendScale& scale);

}  // namespace lumira
