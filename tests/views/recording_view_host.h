#pragma once
// A window for the views' tests: records what the views asked of it and
// lets a test say that a paste follows the mouse.

#include <string>
#include <vector>

#include "views/view_controller.h"

namespace lumira::test {

class TRecordingViewHost : public IViewHost {
public:
  void ViewTypeChanged(TViewType view) override { ViewTypes.push_back(view); }
  void CameraChanged(TCamera& camera) override { Shown = &camera; }
  void ViewSwitched(TViewType) override {}
  void ZoomChanged(double) override {}
  void AimRayAtSelection() override {}
  bool Pasting() const override { return IsPasting; }
  void CameraPanned() override {}
  void VenueSizeChanged(const TVenueSize& venue) override { Venues.push_back(venue); }
  void RenderRequest() override { ++Renders; }
  void Repaint() override {}
  void DebugText(const std::string& text) override { Debug = text; }

  std::vector<TViewType> ViewTypes;
  std::vector<TVenueSize> Venues;
  TCamera* Shown = nullptr;
  int Renders = 0;
  bool IsPasting = false;
  std::string Debug;
};

}  // namespace lumira::test
