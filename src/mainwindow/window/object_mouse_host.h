#pragma once
// What the scene objects' mouse handlers ask of the main window: the
// overlays drawn with each object, the camera's orbit and pan, the cursors,
// the ruler and the rubber band, the viewport's release, the cameras on the
// selection, the pop-up menu, the focus, a clicked cabinet's row brought
// into view, the memory read-out, and for microphones the response tab,
// the view's mask and the top input plane of the 3D view.

#include "viewport_tools/object_mouse.h"

namespace lumira {

class IHostServices;
class TMainMeasureTools;
class TMainMenus;
class TSceneOverlays;
class TViewController;
class TViewport3D;
class TViewportInput;

struct TObjectMouseHostParts {
  TProjectDocument& Document;
  TSelection& Selection;
  TSceneOverlays& Overlays;
  TViewportInput& Input;
  TMainMeasureTools& Measure;
  TViewController& Views;
  TViewport3D& Viewport;
  TMainMenus& Menus;
  IHostServices& Host;
};

class TObjectMouseHost final : public IObjectMouseHost {
public:
  explicit TObjectMouseHost(const TObjectMouseHostParts& parts) : parts_(parts) {}

  void BindRender(TControl3D& carrier, TMouseKind kind) override;
  bool RulerOnMouseDown(TControl3D& sender, TShiftState shift, float x, float y, const TVector3D& rayPos,
                        const TVector3D& rayDir) override;
  void RulerOnMouseMove(TControl3D& sender, float x, float y, const TVector3D& rayPos,
                        const TVector3D& rayDir) override;
  void CameraMouseDown(float x, float y) override;
  void CameraMouseMove(TShiftState shift, float x, float y) override;
  void SetCursorForShift(TControl3D& sender, TShiftState shift) override;
  void ViewportMouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
  void CenterCamerasOnSelection() override;
  bool IfSelectingArea(TShiftState shift) override;
  void SelectAreaOnMouseMove(TShiftState shift, float x, float y) override;
  void PopupGlobalMenu(TZeControl3D& object) override;
  void FocusViewport() override;
  void Repaint() override;
  void ScrollToCabinetRow(TCabinet& cabinet) override;
  void ShowMemoryInfo() override;
  void SetViewportCursor(TCursor cursor) override;
  void ShowFreqRespTab() override;
  TPoint3D MoveMask() const override;
  TControl3D* TopPlaneIn3DView() override;

private:
  TObjectMouseHostParts parts_;
};

}  // namespace lumira
