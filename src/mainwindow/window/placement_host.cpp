/*
 * Implements IPlacementHost by delegating to the window's parts. Drop information and zone hit
 * tests go to the project, and layer visibility to the layer operations. Selection goes to the
 * selection, cursors and repaint to the viewport or the input, and the zoom factor to the view
 * controller.
 */
#include "mainwindow/window/placement_host.h"

#include <QWidget>

#include "document/project_document.h"
#include "layers/layer_operations.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/sender_objects.h"
#include "views/view_controller.h"

namespace lumira {

TDropInfo TPlacementHost::Resolve(const TControl3D& sender) const {
  return DropInfoOf(parts_.Document.Project(), sender);
}

bool TPlacementHost::CheckIfAddingOnInvisibleLayer() { return parts_.Layers.CheckIfAddingOnInvisibleLayer(); }

void TPlacementHost::SelectOnly(TZeControl3D& made) {
  parts_.Selection.UnSelectAllObjects();
  // Clearing first leaves the new object as the only one selected.
  parts_.Selection.Append(made);
}

void TPlacementHost::BringPickerToFront() { parts_.Picker.raise(); }

// The qualified name calls the free function of the same name, not this member recursively.
void TPlacementHost::SetZonesHitTest(bool value) { lumira::SetZonesHitTest(parts_.Document.Project(), value); }

void TPlacementHost::SetInputAxesHitTest(bool value) { lumira::SetInputAxesHitTest(parts_.Input.InputPlanes(), value); }

void TPlacementHost::SetInputAxisAcordingViews() {
  // The input axes follow the view type, and ruler mode is passed as a separate flag.
  lumira::SetInputAxisAcordingViews(parts_.Input.InputPlanes(), parts_.Views.ViewType(),
                                    parts_.Input.LeftMouseMode() == TLeftMouseMode::lmmRuler);
}

void TPlacementHost::SetCursor(TCursor cursor, bool planesToo) {
  // With planesToo the cursor is routed through the input's SetViewCursors; otherwise only the
  // viewport's cursor is set.
  if (planesToo) parts_.Input.SetViewCursors(cursor);
  else parts_.Viewport.SetViewCursor(cursor);
}

void TPlacementHost::Repaint() { parts_.Viewport.Repaint(); }

double TPlacementHost::CoefMultZoom() const { return parts_.Views.CoefMultZoom(); }

}  // namespace lumira
