/*
 * Carries out the main window's key commands on the parts handed in at construction, reaching the
 * document, views, viewport input and results panel through that bundle and keeping no state of
 * its own.
 */
#include "mainwindow/window/window_keys.h"

#include <QAction>

#include "document/host_services.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/view_controls.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/dialogs.h"
#include "scene/smart_cursor.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/arrow_move.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection_editing.h"
#include "views/view_controller.h"

namespace lumira {
namespace {

TNudgeKey NudgeKeyOf(int key) {
  switch (key) {
    case vk::Left: return TNudgeKey::Left;
    case vk::Right: return TNudgeKey::Right;
    case vk::Up: return TNudgeKey::Up;
    // Any key other than Left, Right and Up maps to Down.
    default: return TNudgeKey::Down;
  }
}

}  // namespace

void TWindowKeys::Delete() {
  // Runs the same action as the menu, and only while that action exists and is enabled, so its own
  // enabling rules decide.
  if (QAction* del = parts_.Actions.Find("DeleteAction"); del != nullptr && del->isEnabled()) del->trigger();
}

void TWindowKeys::Render() { parts_.Results.RenderBClick(); }

void TWindowKeys::Arrow(int key) {
  const TViewType view = parts_.Views.ViewType();
  const auto refuse = [](const std::string& message) { ShowInformation(message); };
  // A successful move of the selection by the host's position step needs only a repaint; refusals
  // reach the user through ShowInformation.
  if (MoveSelectionByArrow(parts_.Document, view, key, parts_.Host.GlobalPosSteps(), refuse)) {
    parts_.Viewport.Repaint();
    return;
  }
  // Nothing moved: in a 2D view with a selection the key does nothing more; otherwise the view is
  // nudged and the view controls are synced to it.
  if (view != TViewType::zeaThreeDView && !parts_.Document.SelectedObjList().Empty()) return;
  parts_.Views.NudgeViewByArrowKey(NudgeKeyOf(key));
  parts_.Controls.Sync();
}

void TWindowKeys::ZoomToObject() {
  const bool some = !parts_.Document.SelectedObjList().Empty();
  // An empty selection passes null instead of a bounding box.
  parts_.Controls.ZoomToObject(some ? &parts_.Selection.SelectionBounding() : nullptr);
}

void TWindowKeys::FocusViewport() { parts_.Viewport.setFocus(); }

void TWindowKeys::Cancel() {
  TViewportInput& input = parts_.Input;
  // The placement ends before the paste is cancelled; the paste gets a deleter, so cancelling it
  // removes its copies.
  input.Placement().EndInsertionInViewPort3D();
  // The copies of a paste are the selection.
  parts_.Paste.Cancel([this] { parts_.Editing.DeleteSelectedObjects(); });
  parts_.Results.AbortCalculation();  // only while a calculation runs
  // Only the ruler mode falls back to the default mouse action; other modes stay as they are.
  if (input.LeftMouseMode() == TLeftMouseMode::lmmRuler) input.DefaultMouseActionExecute();
}

void TWindowKeys::SetCursors(const TKeyCursors& cursors) {
  const TInputPlanes& planes = parts_.Input.InputPlanes();
  // Planes that are null are skipped.
  for (TControl3D* plane : {planes.Side, planes.Top, planes.Front})
    if (plane != nullptr) plane->SetCursor(cursors.Planes);
  parts_.Viewport.SetViewCursor(cursors.Viewport);
}

void TWindowKeys::ModifierReleased() {
  parts_.Viewport.SetViewCursor(crDefault);
  TSmartCursor::Default();
}

}  // namespace lumira
