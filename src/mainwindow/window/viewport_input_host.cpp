#include "mainwindow/window/viewport_input_host.h"

#include "document/project_document.h"
#include "mainwindow/window/global_menu.h"
#include "mainwindow/window/mouse_tool_buttons.h"
#include "mainwindow/window/view_controls.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/zone_object.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection_drag.h"

namespace lumira {

bool TViewportInputHost::Pasting() const { return parts_.Paste.IsPasting(); }

std::vector<TControl3D*> TViewportInputHost::PickCandidates() const {
  const TAcousticProject& project = parts_.Document.Project();
  std::vector<TControl3D*> nodes;
  for (const auto& zone : project.MappingZones) nodes.push_back(ZoneSurface(*zone));
  for (const auto& cabinet : project.Cabinets) nodes.push_back(CabinetMesh(*cabinet));
  return nodes;
}

// The menu opened on empty space acts on the array in edition.
void TViewportInputHost::PopupGlobalMenu() {
  TCabArray* array = parts_.Document.ArrayInEdition();
  PopupGlobalMenuAt(parts_.Menus, parts_.Document,
                    array != nullptr ? TObjectRef(static_cast<TControl3D*>(array)) : TObjectRef());
}

void TViewportInputHost::CameraMoved() { parts_.Controls.Sync(); }

void TViewportInputHost::ObjectsTakeMouse() {
  SetZonesHitTest(parts_.Document.Project(), true);
  SetCabinetsHitTest(parts_.Document.Project(), true);
}

void TViewportInputHost::ModeChanged(TLeftMouseMode mode) { parts_.MouseTools.Show(mode); }

void TViewportInputHost::HighLightOFF() { parts_.Document.HighLightOFF(); }

void TViewportInputHost::PressedEmptySpace(bool unselectAll) {
  parts_.Document.SetAcousticPrjItemClicked(nullptr);
  if (unselectAll) parts_.Selection.UnSelectAllObjects();
}

void TViewportInputHost::TrackPastePosition(const TSceneRay& ray) { parts_.Drag.TrackPastePosition(ray); }

// Whichever node the release lands on, a paste or an Alt-drag ends there,
// once. What the press or the band selected is shown already: the
// selection hears its list change.
void TViewportInputHost::Released() { parts_.Drag.EndMoveSelection(); }

}  // namespace lumira
