// The main window's dragging of the selection: the scene objects' handlers
// and the input planes carry the selection, Alt-drag copies and pasted
// copies with the mouse; every release ends a carried move.

#include "document/object_editor.h"
#include "layers/layer_operations.h"
#include "mainwindow/results/results_view.h"
#include "viewport/viewport3d.h"
#include "views/view_controller.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport_tools/nearest_pick.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/selection_drag.h"

namespace lumira {

void TMainForm::CreateDrag() {
  // The drag works on the document, the selection and the paste state; the hooks set below reach
  // the rest of the window through `this`.
  drag_ = std::make_unique<TSelectionDrag>(*document_, *selection_, *paste_);
  TDragHooks h;
  h.MoveMask = [this] { return views_->MoveMask(); };
  // `editing_` and `layers_` may not exist yet when a hook fires, so these hooks do nothing (or
  // answer false) until those parts are created.
  h.CreateDuplicationObjects = [this](const std::vector<TZeControl3D*>& list) {
    if (editing_) editing_->Editing().CreateDuplicationObjects(list);
  };
  h.CreatingDuplication = [this] { return editing_ && editing_->Editing().CreatingDuplication(); };
  h.SetViewCursors = [this](TCursor cursor) { viewportInput_->SetViewCursors(cursor); };
  h.ShowIfActiveLayerInvisible = [this] {
    if (layers_) layers_->Operations().ShowIfActiveLayerInvisible();
  };
  h.Placed = [](TZeControl3D& object) { RefreshEditor(object); };
  h.Repaint = [this] { viewport_->update(); };
  // A finished move refreshes the render controls, once the results view exists, and the memory
  // read-out.
  h.MoveEnded = [this] {
    if (resultsView_) resultsView_->UpdateRenderControls();
    ShowMemoryInfo();
  };
  drag_->SetHooks(std::move(h));
}

void TMainForm::BindDragHooks(TObjectMouseHooks& h) {
  TSelectionDrag& drag = *drag_;
  // These hooks hold the drag by reference, so `CreateDrag` must have run first and the hooks must
  // not outlive `drag_`.
  h.BeginDragSelection = [&drag](const TSceneRay& ray) { drag.BeginDragSelection(ray); };
  h.DragSelection = [&drag](const TSceneRay& ray) { drag.DragSelection(ray); };
  h.SyncSelectionFrames = [&drag](bool commit) { drag.SyncSelectionFrames(commit); };
  // This hook reads `drag_` and `objectMouse_` at call time and passes the mouse-down state the
  // object mouse has recorded.
  h.AltDragDuplicate = [this](TShiftState shift, float x, float y, const TSceneRay& ray) {
    drag_->AltDragDuplicate(shift, {x, y}, objectMouse_->AltDupMouseDown(), ray);
  };
  h.TrackPastePosition = [&drag](TControl3D& sender, const TVector3D& rayPos, const TVector3D& rayDir) {
    drag.TrackPastePosition(SceneRayOf(sender, rayPos, rayDir));
  };
  h.EndPaste = [&drag] { drag.EndMoveSelection(); };
}

// The current camera's local origin, mapped to absolute coordinates, gives its position in the
// scene.
TPoint3D TMainForm::CameraAbsolutePosition() const {
  return views_->CurrentCamera().LocalToAbsolute({0, 0, 0});
}

void TMainForm::AimRayAtSelection() {
  if (drag_) drag_->AimRayAtSelection(CameraAbsolutePosition());
}

// Unlike `AimRayAtSelection`, this uses `drag_` without a check, so it needs `CreateDrag` to have
// run.
void TMainForm::PasteFollowsMouse() {
  AimRayAtSelection();
  drag_->MoveUnderMouse(CameraAbsolutePosition());
}

}  // namespace lumira
