/*
 * Implements IObjectMouseHost by forwarding each scene object's mouse request to one window part
 * in the parts struct, with almost no logic of its own. Ruler and area selection go to the measure
 * tools, and camera drags, cursors and releases go to the viewport input. Overlays go to the scene
 * overlays, memory and tab requests to the host services, and mask and view type to the view
 * controller. The camera centring and the top-plane query are the only ones that combine two
 * parts.
 */
#include "mainwindow/window/object_mouse_host.h"

#include "document/host_services.h"
#include "mainwindow/window/global_menu.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/scene_overlays.h"
#include "views/view_controller.h"

namespace lumira {

void TObjectMouseHost::BindRender(TControl3D& carrier, TMouseKind kind) { parts_.Overlays.Bind(carrier, kind); }

bool TObjectMouseHost::RulerOnMouseDown(TControl3D& sender, TShiftState shift, float x, float y,
                                        const TVector3D& rayPos, const TVector3D& rayDir) {
  // The returned flag is the measure tools' answer, passed through unchanged.
  return parts_.Measure.RulerOnMouseDown(sender, shift, x, y, rayPos, rayDir);
}

void TObjectMouseHost::RulerOnMouseMove(TControl3D& sender, float x, float y, const TVector3D& rayPos,
                                        const TVector3D& rayDir) {
  parts_.Measure.RulerOnMouseMove(sender, x, y, rayPos, rayDir);
}

// A press goes straight to the input's navigation, while moves go through the input itself.
void TObjectMouseHost::CameraMouseDown(float x, float y) { parts_.Input.Navigation().MouseDown(x, y); }

void TObjectMouseHost::CameraMouseMove(TShiftState shift, float x, float y) {
  parts_.Input.CameraMouseMove(shift, x, y);
}

void TObjectMouseHost::SetCursorForShift(TControl3D& sender, TShiftState shift) {
  parts_.Input.SetCursorForShift(sender, shift);
}

void TObjectMouseHost::ViewportMouseUp(TMouseButton button, TShiftState shift, float x, float y) {
  parts_.Input.ViewportMouseUp(button, shift, x, y);
}

void TObjectMouseHost::CenterCamerasOnSelection() {
  // The selection's bounding box supplies the centre point that the view controller aims the
  // cameras at.
  parts_.Views.CenterCamerasOnSelection(parts_.Selection.SelectionBounding().CenterPoint());
}

bool TObjectMouseHost::IfSelectingArea(TShiftState shift) { return parts_.Measure.IfSelectingArea(shift); }

void TObjectMouseHost::SelectAreaOnMouseMove(TShiftState shift, float x, float y) {
  parts_.Measure.SelectAreaOnMouseMove(shift, x, y);
}

void TObjectMouseHost::PopupGlobalMenu(TZeControl3D& object) {
  // The object is wrapped as a TObjectRef through its TControl3D base, together with the menus and
  // the document.
  PopupGlobalMenuAt(parts_.Menus, parts_.Document, TObjectRef(static_cast<TControl3D*>(&object)));
}

void TObjectMouseHost::FocusViewport() { parts_.Viewport.setFocus(); }

void TObjectMouseHost::Repaint() { parts_.Viewport.Repaint(); }

// The row lookup is static on TMainCabinets, so no window part is used.
void TObjectMouseHost::ScrollToCabinetRow(TCabinet& cabinet) { TMainCabinets::ScrollToRow(cabinet); }

void TObjectMouseHost::ShowMemoryInfo() { parts_.Host.ShowMemoryInfo(); }

void TObjectMouseHost::SetViewportCursor(TCursor cursor) { parts_.Viewport.SetViewCursor(cursor); }

void TObjectMouseHost::ShowFreqRespTab() { parts_.Host.ShowMainTab(TMainTab::FreqResp); }

TPoint3D TObjectMouseHost::MoveMask() const { return parts_.Views.MoveMask(); }

TControl3D* TObjectMouseHost::TopPlaneIn3DView() {
  // Outside the 3D view there is no top plane, and callers get null.
  return parts_.Views.ViewType() == TViewType::zeaThreeDView ? parts_.Input.InputPlanes().Top : nullptr;
}

}  // namespace lumira
