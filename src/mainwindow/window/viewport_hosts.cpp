/*
 * Builds every host adapter the viewport tools need from one TViewportHostsParts, then registers
 * each adapter with the tool it serves. Each helper in the anonymous namespace picks the
 * references one adapter needs; its braced list must follow that adapter's parts struct field by
 * field. Members are initialized in their declaration order, so every adapter exists before the
 * SetHost calls and before the two owned helpers are made. TViewportInput keeps the address of
 * input_, so this object must outlive the mouse events it receives.
 */
#include "mainwindow/window/viewport_hosts.h"

#include "mainwindow/window/carried_copies_end.h"
#include "mainwindow/window/main_keys.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport_tools/scene_overlays.h"
#include "viewport/viewport3d.h"
#include "views/view_controller.h"

namespace lumira {
namespace {

// Follows TViewHostParts' field order, in which Drag comes before Paste.
TViewHostParts ViewParts(const TViewportHostsParts& p) {
  return {p.Project, p.Space,   p.Viewport, p.Views,   p.Controls, p.Actions,  p.Input,
          p.MouseTools, p.Measure, p.Drag,  p.Paste,   p.Results,  p.Developer};
}

TViewportInputHostParts InputParts(const TViewportHostsParts& p) {
  return {p.Document, p.Selection, p.Paste, p.Drag, p.ObjectMouse, p.Menus, p.Controls, p.MouseTools};
}

TObjectMouseHostParts ObjectMouseParts(const TViewportHostsParts& p) {
  return {p.Document, p.Selection, p.Overlays, p.Input, p.Measure, p.Views, p.Viewport, p.Menus, p.Host};
}

TPlacementHostParts PlacementParts(const TViewportHostsParts& p) {
  return {p.Document, p.Selection, p.Input, p.Views, p.Viewport, p.Layers, p.Picker};
}

TPlacementBuildersParts BuildersParts(const TViewportHostsParts& p) {
  // The builders get the zone list from TMainZones, not TMainZones itself.
  return {p.Document, p.Library, p.Cabinets, p.VenueObjects, p.Zones.Zones(), p.MicPreview, p.Window};
}

TSelectionViewParts SelectionParts(const TViewportHostsParts& p) {
  // ChangeTab is copied by value and is true unless the caller set it otherwise.
  return {p.Document, p.Host, p.Views, p.Cabinets, p.Zones, p.Arrays, p.Clusters, p.Results, p.ChangeTab};
}

TDragHostParts DragParts(const TViewportHostsParts& p) {
  return {p.Views, p.Editing, p.Input, p.Viewport, p.Layers, p.Results, p.Host, p.Window, p.Project};
}

TWindowKeysParts KeysParts(const TViewportHostsParts& p) {
  return {p.Document, p.Selection, p.Paste,   p.Editing, p.Input, p.Views,
          p.Controls, p.Viewport,  p.Actions, p.Results, p.Host};
}

}  // namespace

TViewportHosts::TViewportHosts(const TViewportHostsParts& parts)
    : view_(ViewParts(parts)),
      input_(InputParts(parts)),
      objectMouse_(ObjectMouseParts(parts)),
      placement_(PlacementParts(parts)),
      builders_(BuildersParts(parts)),
      selection_(SelectionParts(parts)),
      drag_(DragParts(parts)),
      overlays_({parts.Actions, parts.Options, parts.Arrays}),
      keys_(KeysParts(parts)) {
  // Registration comes only after all adapters above are fully constructed.
  parts.Views.SetHost(view_);
  parts.Input.SetHost(input_);
  parts.ObjectMouse.SetHost(objectMouse_);
  // The placement tools inside the input take two adapters: the placement host and the builders.
  parts.Input.Placement().SetHosts(placement_, builders_);
  parts.Selection.SetView(selection_);
  parts.Drag.SetHost(drag_);
  parts.Overlays.SetHost(overlays_);
  // keys_ is a member declared before this point, so it is already built when TMainKeys takes it.
  mainKeys_ = std::make_unique<TMainKeys>(parts.Window, keys_);
  carriedCopies_ = std::make_unique<TCarriedCopiesEnd>(parts.Window, parts.Viewport, parts.Drag);
}

// Defined here, where TMainKeys and TCarriedCopiesEnd are complete types, so the unique_ptr
// members can delete them.
TViewportHosts::~TViewportHosts() = default;

}  // namespace lumira
