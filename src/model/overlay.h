#pragma once
// A stored frequency response (magnitude and phase on the project's graph
// grid) kept for comparison with the microphones' responses.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface_links.h"
#include "platform/scene3d/alpha_color.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;

class TOverlay : public TZeControl3D {
public:
  // Named "Overlay<value>"; with autoColor a random hue, fully saturated,
  // of lightness 0.4. Mag and Phase get one 0 per point of the project's
  // graph grid. The project link is left empty: the add operation sets it.
  TOverlay(const TAcousticProject& project, int value, TAlphaColor myColor, bool autoColor);
  std::string_view ClassName() const override { return "TOverlay"; }

  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  void SetMyAcousticProject(TAcousticProject* value) { FMyAcousticProject = value; }

  std::string Name;
  int32_t IDnumber = 0;
  IEditorFrame* GraphicalInterface = nullptr;
  TAlphaColor Color = 0;
  bool Visible = true;  // the curves are shown; not the scene visibility
  std::vector<double> Mag;    // dB
  std::vector<double> Phase;  // degrees
  TChartSeries* MagFLSerie = nullptr;
  TChartSeries* PhaseFLSerie = nullptr;

private:
  TAcousticProject* FMyAcousticProject = nullptr;
};

}  // namespace lumira
