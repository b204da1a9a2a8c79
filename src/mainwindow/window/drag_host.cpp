/*
 * Answers the selection drag's requests by forwarding each one to a part of the main window: the
 * view controller, the selection editing, the viewport input, the viewport, the layer operations,
 * the results view or the host services. It holds only references, so every part must outlive it.
 */
#include "mainwindow/window/drag_host.h"

#include "document/host_services.h"
#include "layers/layer_operations.h"
#include "model/acoustic_project.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/load_progress_view.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/selection_editing.h"
#include "views/view_controller.h"

namespace lumira {

TPoint3D TDragHost::MoveMask() const { return parts_.Views.MoveMask(); }

void TDragHost::CreateDuplicationObjects(const std::vector<TZeControl3D*>& list) {
  parts_.Editing.CreateDuplicationObjects(list);
}

bool TDragHost::CreatingDuplication() const { return parts_.Editing.CreatingDuplication(); }

void TDragHost::SetViewCursors(TCursor cursor) { parts_.Input.SetViewCursors(cursor); }

// Qualified with lumira:: because the member of the same name would otherwise hide the free
// function.
void TDragHost::SetInputAxesHitTest(bool value) { lumira::SetInputAxesHitTest(parts_.Input.InputPlanes(), value); }

void TDragHost::ShowIfActiveLayerInvisible() { parts_.Layers.ShowIfActiveLayerInvisible(); }

void TDragHost::Repaint() { parts_.Viewport.Repaint(); }

void TDragHost::MoveEnded() {
  // A carried move ends by re-checking the render-resolution item and refreshing the memory
  // read-out.
  parts_.Results.UpdateRenderControls();
  parts_.Host.ShowMemoryInfo();
}

// The placement publishes what every copy's editor and 3D object follow:
// its loops beat the work's pulse, which keeps the window answering.
void TDragHost::PlaceCopies(const std::function<void()>& place) {
  // The progress object covers only the call to place(), which it counts as a single object.
  const TWindowWorkProgress progress(parts_.Host.ProgressBar(), parts_.Window, parts_.Project.WorkPulse, 1);
  place();
}

}  // namespace lumira
