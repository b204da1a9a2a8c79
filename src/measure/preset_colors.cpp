/*
 * Cycles through a borrowed set of default colours, and builds hue and opacity colours.
 */
#include "measure/preset_colors.h"

#include <algorithm>
#include <cmath>

#include "model/auto_color.h"

namespace lumira {

TAlphaColor TPresetColors::Next() {
  if (colors_.empty()) return 0;
  // An index past the set, such as 5 with only three colours, starts again at 0.
  if (next_ < 0 || next_ >= static_cast<int>(colors_.size())) next_ = 0;
  const TAlphaColor color = colors_[static_cast<std::size_t>(next_)];
  next_ = (next_ + 1) % static_cast<int>(colors_.size());
  return color;
}

TAlphaColor SpectrumColor(int i, int n, double luminance) {
  return HSLtoRGB(n > 0 ? static_cast<double>(i) / n : 0.0, 1.0, luminance);
}

TAlphaColor WithOpacity(TAlphaColor color, double opacity) {
  // For example, 0.5 gives alpha 128; the RGB bits stay.
  const auto alpha = static_cast<TAlphaColor>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
  return (color & 0x00FFFFFFu) | (alpha << 24);
}

}  // namespace lumira
