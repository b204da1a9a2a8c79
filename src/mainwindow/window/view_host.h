#pragma once
// What the views ask of the main window: the project's view type, the
// viewport's camera, the view actions' check marks and the input plane of
// the new view, the ruler's thickness and read-out, a paste following the
// zoom, the physical space's venue size, a calculation for a new length,
// the zoom and pan controls, and the developer memo.

#include "views/view_controller.h"

namespace lumira {

class TAcousticProject;
class TDeveloperTab;
class TMainActions;
class TMainMeasureTools;
class TMouseToolButtons;
class TPasteState;
class TPhysicalSpace;
class TResultsView;
class TSelectionDrag;
class TViewControls;
class TViewport3D;
class TViewportInput;

struct TViewHostParts {
  TAcousticProject& Project;
  TPhysicalSpace& Space;
  TViewport3D& Viewport;
  TViewController& Views;
  TViewControls& Controls;
  TMainActions& Actions;
  TViewportInput& Input;
  TMouseToolButtons& MouseTools;
  TMainMeasureTools& Measure;
  TSelectionDrag& Drag;
  TPasteState& Paste;
  TResultsView& Results;
  TDeveloperTab& Developer;
};

class TViewHost final : public IViewHost {
public:
  explicit TViewHost(const TViewHostParts& parts) : parts_(parts) {}

  void ViewTypeChanged(TViewType view) override;
  void CameraChanged(TCamera& camera) override;
  void ViewSwitched(TViewType view) override;
  void ZoomChanged(double zoomOut) override;
  void AimRayAtSelection() override;
  bool Pasting() const override;
  void CameraPanned() override;
  void VenueSizeChanged(const TVenueSize& venue) override;
  void RenderRequest() override;
  void Repaint() override;
  void DebugText(const std::string& text) override;

private:
  TViewHostParts parts_;
};

}  // namespace lumira
