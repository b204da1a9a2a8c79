/*
 * Builds an overlay whose curves hold one zero per point of the graph grid, or none when the
 * project has no graph DSP space.
 */
#include "model/overlay.h"

#include "dsp/dsp_space.h"
#include "model/acoustic_project.h"
#include "model/auto_color.h"

namespace lumira {

namespace {
constexpr double kOverlayLightness = 0.4;
}

TOverlay::TOverlay(const TAcousticProject& project, int value, TAlphaColor myColor, bool autoColor)
    : Name("Overlay" + std::to_string(value)), IDnumber(value),
      Color(autoColor ? AutoColor(kOverlayLightness) : myColor) {
  const int n = project.DSPSpaceForGraphs ? project.DSPSpaceForGraphs->NRealFreqPoints() : 0;
  Mag.assign(static_cast<size_t>(n), 0.0);
  Phase.assign(static_cast<size_t>(n), 0.0);
}

}  // namespace lumira
