#pragma once
// The colours microphones and overlays take: each kind takes the next of
// its ten default colours in turn, and the "Assign Colors in the Lumira
// Spectrum" button spreads the microphones' hues evenly.

#include <cstddef>
#include <span>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

// The next of a set of default colours, round and round.
class TPresetColors {
public:
  // `colors` must outlive this object; the first colour comes first.
  explicit TPresetColors(std::span<const TAlphaColor> colors) : colors_(colors) {}

  // The colour at the next index; the index moves on, back to 0 after the
  // last colour.
  TAlphaColor Next();
  int NextIndex() const { return next_; }
  // The colour at `index` comes next (a cleared project).
  void Restart(int index) { next_ = index; }

private:
  std::span<const TAlphaColor> colors_;
  int next_ = 0;
};

// Colour i of n evenly spaced hues: HSL(i / n, 1, luminance).
TAlphaColor SpectrumColor(int i, int n, double luminance);

// A colour at an opacity (0..1) in its alpha channel.
TAlphaColor WithOpacity(TAlphaColor color, double opacity);

}  // namespace lumira
