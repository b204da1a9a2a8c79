// The legend's bar and scale.

#include "results/legend.h"

#include <cmath>

#include "platform/number_text.h"

namespace lumira {

std::vector<TLegendBand> LegendBands(std::span<const TAlphaColor> colours) {
  std::vector<TLegendBand> bands;
  for (size_t row = 0; row < colours.size(); ++row) {
    // A new run opens with 0 rows whenever the colour differs from the last run's, and every row
    // then adds one to the last run. For example, A, A, B gives {0, 2, A} and {2, 1, B}; an empty
    // table gives no runs.
    if (bands.empty() || bands.back().Color != colours[row]) {
      bands.push_back({static_cast<int>(row), 0, colours[row]});
    }
    ++bands.back().Rows;
  }
  return bands;
}

void FillPaletteBitmap(std::span<const TAlphaColor> colours, TBitmap& bitmap) {
  // Nothing is drawn for an empty table or when the bitmap cannot be resized. Row r of the bitmap
  // takes colour r.
  if (colours.empty() || !bitmap.SetSize(1, static_cast<int>(colours.size()))) return;
  for (size_t row = 0; row < colours.size(); ++row) bitmap.ScanLineForWrite(static_cast<int>(row))[0] = colours[row];
  bitmap.Changed();
}

std::vector<TLegendMark> LegendMarks(const TLegendScale& s) {
  std::vector<TLegendMark> marks;
  // Written as negated comparisons so that a NaN field also returns no marks, since any comparison
  // with NaN is false.
  if (!(s.MaxdB > 0) || !(s.RangedB > 0) || !(s.StepdB > 0) || !(s.BarHeight >= 1)) return marks;
  const double pixelsPerdB = s.BarHeight / s.RangedB;
  // With a 36 dB range and 3 dB steps, n is 12, giving 13 marks; a 360-pixel bar gives 10 pixels
  // per dB, so marks fall 30 pixels apart.
  const auto n = static_cast<int>(std::nearbyint(s.RangedB / s.StepdB));
  for (int i = 0; i <= n; ++i) {
    TLegendMark mark;
    mark.Y = i * pixelsPerdB * s.StepdB + s.TopPadding + 1;
    const auto y = static_cast<float>(mark.Y);
    mark.TickFrom = {0, y};
    mark.TickTo = {static_cast<float>(s.TickLength), y};
    mark.Text = FormatNumber(s.MaxdB - i * s.StepdB, "0");
    // The text box starts 4 pixels right of the tick's end and spans from 10 above to 12 below it.
    mark.TextRect = {static_cast<float>(s.TickLength + 4), y - 10, static_cast<float>(s.Width), y + 12};
    marks.push_back(std::move(mark));
  }
  return marks;
}

}  // namespace lumira
