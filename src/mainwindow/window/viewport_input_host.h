#pragma once
// What the viewport's own mouse handlers ask of the main window: the paste
// and the drag of the selection, the nodes behind an input plane, the
// pop-up menu, the zoom and pan controls, the tool buttons, and the
// selection a press on empty space and a release refresh.

#include "mainwindow/window/viewport_input.h"

namespace lumira {

class TMainMenus;
class TMouseToolButtons;
class TObjectMouse;
class TPasteState;
class TProjectDocument;
class TSelection;
class TSelectionDrag;
class TViewControls;

struct TViewportInputHostParts {
  TProjectDocument& Document;
  TSelection& Selection;
  TPasteState& Paste;
  TSelectionDrag& Drag;
  TObjectMouse& ObjectMouse;
  TMainMenus& Menus;
  TViewControls& Controls;
  TMouseToolButtons& MouseTools;
};

class TViewportInputHost final : public IViewportInputHost {
public:
  explicit TViewportInputHost(const TViewportInputHostParts& parts) : parts_(parts) {}

  bool Pasting() const override;
  std::vector<TControl3D*> PickCandidates() const override;
  void PopupGlobalMenu() override;
  void CameraMoved() override;
  void ObjectsTakeMouse() override;
  void ModeChanged(TLeftMouseMode mode) override;
  void HighLightOFF() override;
  void PressedEmptySpace(bool unselectAll) override;
  void TrackPastePosition(const TSceneRay& ray) override;
  void Released() override;

private:
  TViewportInputHostParts parts_;
};

}  // namespace lumira
