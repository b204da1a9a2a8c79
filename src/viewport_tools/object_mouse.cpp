/*
 * Handles the mouse on the scene's objects: cabinets, line array elements, clusters, columns,
 * zones, ornaments and microphone cones. Bind and BindMic give each carrier handlers that remember
 * its kind, so one set of methods serves all kinds, and Resolve turns the pressed node into its
 * model object. A press selects and starts the selection drag, a move with Shift and the left
 * button drags the selection and marks the object as moving, and the release syncs the frames from
 * that mark and clears it. The host handles camera, ruler, area selection, menus and focus;
 * microphones are dragged on their own onto zones or the top plane.
 */
#include "viewport_tools/object_mouse.h"

#include "document/commit.h"
#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/zone_object.h"
#include "scene/smart_cursor.h"
#include "viewport_tools/mouse_ray.h"
#include "viewport_tools/nearest_pick.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection_drag.h"

namespace lumira {
namespace {

bool Has(TShiftState shift, TShiftState flag) { return (shift & flag) != 0; }

// The group (array, cluster, column) a cabinet belongs to, if any.
TZeControl3D* GroupOf(const TAcousticProject& project, const TCabinet& cabinet) {
  // Searches arrays, then clusters, then columns, and returns the first group whose list holds
  // this cabinet; a group that is not a scene control yields null.
  for (const auto* groups : {&project.CabArrays, &project.Clusters, &project.Beams})
    for (const auto& group : *groups)
      for (const TCabinet* member : group->CabinetList)
        if (member == &cabinet) return dynamic_cast<TZeControl3D*>(group.get());
  return nullptr;
}

bool IsGroup(TMouseKind kind) {
  return kind == TMouseKind::ArrayElement || kind == TMouseKind::Cluster || kind == TMouseKind::Beam;
}

}  // namespace

TObjectMouse::TObjectMouse(const TParts& parts)
    : document_(parts.Document),
      selection_(parts.Selection),
      placement_(parts.Placement),
      drag_(parts.Drag),
      paste_(parts.Paste) {
  // A microphone about to be freed is no longer the one pressed.
  removals_ = document_.SubscribeRemoving([this](const TObjectRef& object) {
    // Only the pressed microphone is cleared, so a move after its removal returns early instead of
    // committing to it.
    if (clickedMic_ != nullptr && object.Control() == clickedMic_) {
      clickedMic_ = nullptr;
      movingMic_ = false;
    }
  });
}

// Cabinets and ornaments are found through the project, the other kinds from the sender alone; an
// unmatched sender gives null, and the press is then ignored.
TZeControl3D* TObjectMouse::Resolve(TMouseKind kind, const TControl3D& sender) const {
  switch (kind) {
    case TMouseKind::Cabinet: return CabinetFromSender(document_.Project(), sender);
    case TMouseKind::ArrayElement: return ArrayFromSender(sender);
    case TMouseKind::Cluster: return ClusterFromSender(sender);
    case TMouseKind::Beam: return BeamFromSender(sender);
    case TMouseKind::Zone: return ZoneFromSender(sender);
    case TMouseKind::Ornament: return OrnamentFromSender(document_.Project(), sender);
  }
  return nullptr;
}

// --- binding -------------------------------------------------------------------------

void TObjectMouse::Bind(TControl3D& carrier, TMouseKind kind) {
  carrier.OnMouseDown = [this, kind](TControl3D& s, TMouseButton b, TShiftState sh, float x, float y,
                                     const TVector3D& p, const TVector3D& d) { MouseDown(kind, s, b, sh, x, y, p, d); };
  carrier.OnMouseMove = [this, kind](TControl3D& s, TShiftState sh, float x, float y, const TVector3D& p,
                                     const TVector3D& d) { MouseMove(kind, s, sh, x, y, p, d); };
  // The release handler drops the rays, which MouseUp does not use.
  carrier.OnMouseUp = [this, kind](TControl3D& s, TMouseButton b, TShiftState sh, float x, float y, const TVector3D&,
                                   const TVector3D&) { MouseUp(kind, s, b, sh, x, y); };
  // Hit testing and automatic capture let the carrier take the press and keep the mouse while a
  // button is held.
  carrier.SetHitTest(true);
  carrier.SetAutoCapture(true);
  host_->BindRender(carrier, kind);
}

void TObjectMouse::BindMic(TControl3D& cone) {
  cone.OnMouseDown = [this](TControl3D& s, TMouseButton b, TShiftState, float x, float y, const TVector3D& p,
                            const TVector3D& d) { MicMouseDown(s, b, x, y, p, d); };
  cone.OnMouseMove = [this](TControl3D& s, TShiftState sh, float, float, const TVector3D& p, const TVector3D& d) {
    MicMouseMove(s, sh, p, d);
  };
  cone.OnMouseUp = [this](TControl3D&, TMouseButton, TShiftState, float, float, const TVector3D&,
                          const TVector3D&) { MicMouseUp(); };
  // Automatic capture is left unset here; MicMouseMove turns it on once a left-button drag starts.
  cone.SetHitTest(true);
}

// --- press -----------------------------------------------------------------------------

void TObjectMouse::PlaceOn(TControl3D& sender, TMouseButton button, const TVector3D& rayPos, const TVector3D& rayDir,
                           bool mic, bool surfacePoint) {
  // Each placement tool gets the press; microphones and surface points only when asked, which is
  // for zones and ornaments.
  if (mic) placement_.InsertingMicOnMouseDown(sender, button, rayPos, rayDir);
  placement_.InsertingCabinetOnMouseDown(sender, button, rayPos, rayDir);
  placement_.InsertingOrnamentOnMouseDown(sender, button, rayPos, rayDir);
  if (surfacePoint) placement_.InsertingSurfacePointOnMouseDown(sender, button, rayPos, rayDir);
}

void TObjectMouse::Select(TMouseKind kind, TZeControl3D& object, TControl3D& sender, TMouseButton button,
                          TShiftState shift, const TVector3D& rayPos, const TVector3D& rayDir) {
  TZeControl3D* target = &object;
  if (kind == TMouseKind::Cabinet) {
    // The clicked item stays the cabinet itself even when its group is selected below, and the
    // menu at the end opens for the cabinet.
    document_.SetAcousticPrjItemClicked(&object);
    host_->CenterCamerasOnSelection();
    // A cabinet of an array, cluster or column selects its group.
    if (TZeControl3D* group = GroupOf(document_.Project(), static_cast<TCabinet&>(object))) target = group;
  }
  selection_.SelectByClick(*target, button, shift);
  // Cabinets pass the press only to the cabinet and ornament placement tools.
  if (kind == TMouseKind::Cabinet) PlaceOn(sender, button, rayPos, rayDir, false, false);
  host_->Repaint();
  drag_.BeginDragSelection(SceneRayOf(sender, rayPos, rayDir));
  // Marks a press on an object until the matching release clears it.
  clicked_ = true;
  if (button == TMouseButton::mbRight && kind == TMouseKind::Cabinet) host_->PopupGlobalMenu(object);
}

void TObjectMouse::MouseDown(TMouseKind kind, TControl3D& sender, TMouseButton button, TShiftState shift, float x,
                             float y, const TVector3D& rayPos, const TVector3D& rayDir) {
  // Highlights go off even when the press is then ignored for a paste.
  document_.HighLightOFF();
  if (paste_.IsPasting()) return;
  // A press the ruler takes goes no further, not even to the camera.
  if (host_->RulerOnMouseDown(sender, shift, x, y, rayPos, rayDir)) return;
  host_->CameraMouseDown(x, y);
  TZeControl3D* object = Resolve(kind, sender);
  if (object == nullptr) return;
  const bool venue = kind == TMouseKind::Zone || kind == TMouseKind::Ornament;
  // Zones and ornaments take the focus before the Alt test and other kinds after it, so an Alt
  // press on a cabinet or group leaves the focus alone.
  if (venue) host_->FocusViewport();
  if (button == TMouseButton::mbLeft && Has(shift, TShift::ssAlt)) {
    // Alt with the left button only records the press point for AltDragDuplicate in MouseMove;
    // nothing is selected.
    altDupMouseDown_ = {x, y};
    return;
  }
  if (kind == TMouseKind::Cabinet) host_->ScrollToCabinetRow(static_cast<TCabinet&>(*object));
  if (!venue) host_->FocusViewport();
  if (kind == TMouseKind::ArrayElement) document_.SetArrayInEdition(static_cast<TCabArray*>(object));
  if (kind == TMouseKind::Cluster) document_.SetClusterInEdition(static_cast<TCluster*>(object));
  if (kind == TMouseKind::Beam) document_.SetBeamInEdition(static_cast<TBeamContainer*>(object));
  // A cabinet is set as clicked in Select instead.
  if (kind != TMouseKind::Cabinet) document_.SetAcousticPrjItemClicked(object);
  const TPlacementTool tool = placement_.Running();
  // Example: while the cabinet tool runs, a press on a zone does not select it, but PlaceOn below
  // still passes the press to that tool.
  const bool selects = kind == TMouseKind::Zone       ? tool == TPlacementTool::None
                       : kind == TMouseKind::Ornament ? tool == TPlacementTool::None || tool == TPlacementTool::Ornament
                                                      : true;
  const bool pressed = button == TMouseButton::mbLeft || button == TMouseButton::mbRight;
  if (pressed && selects) Select(kind, *object, sender, button, shift, rayPos, rayDir);
  if (venue) {
    if (button == TMouseButton::mbRight) host_->PopupGlobalMenu(*object);
    // Zones and ornaments pass the press to every placement tool, whatever the button.
    PlaceOn(sender, button, rayPos, rayDir, true, true);
    host_->ShowMemoryInfo();
  }
  const bool area = host_->IfSelectingArea(shift);
  // Groups get their menu on the right button unless area selection is on.
  if (IsGroup(kind) && !area && button == TMouseButton::mbRight) host_->PopupGlobalMenu(*object);
}

// --- move ------------------------------------------------------------------------------

bool TObjectMouse::Moving(TMouseKind kind, const TZeControl3D* object) const {
  // A zone's release does not look its zone up: the drag is remembered.
  if (kind == TMouseKind::Zone) return zoneMoved_;
  // Other kinds read the flag their object carries; a missing object counts as not moving.
  if (object == nullptr) return false;
  switch (kind) {
    case TMouseKind::Cabinet: return static_cast<const TCabinet*>(object)->IsMovingOBJ3D;
    case TMouseKind::Ornament: return static_cast<const TOrnament*>(object)->IsMovingOBJ3D;
    case TMouseKind::ArrayElement: return static_cast<const TCabArray*>(object)->IsMovingArrayOBJ3D();
    case TMouseKind::Cluster:
    case TMouseKind::Beam: return static_cast<const TCluster*>(object)->IsMovingOBJ3D();
    case TMouseKind::Zone: break;
  }
  return false;
}

void TObjectMouse::SetMoving(TMouseKind kind, TZeControl3D* object, bool value) {
  // The zone flag is set before the null test, since a zone's release passes no object.
  if (kind == TMouseKind::Zone) zoneMoved_ = value;
  if (object == nullptr) return;
  switch (kind) {
    case TMouseKind::Cabinet: static_cast<TCabinet*>(object)->IsMovingOBJ3D = value; break;
    case TMouseKind::Ornament: static_cast<TOrnament*>(object)->IsMovingOBJ3D = value; break;
    case TMouseKind::ArrayElement: static_cast<TCabArray*>(object)->SetIsMovingArrayOBJ3D(value); break;
    case TMouseKind::Cluster:
    case TMouseKind::Beam: static_cast<TCluster*>(object)->SetIsMovingOBJ3D(value); break;
    case TMouseKind::Zone: break;
  }
}

void TObjectMouse::MouseMove(TMouseKind kind, TControl3D& sender, TShiftState shift, float x, float y,
                             const TVector3D& rayPos, const TVector3D& rayDir) {
  host_->SetCursorForShift(sender, shift);
  host_->CameraMouseMove(shift, x, y);
  host_->RulerOnMouseMove(sender, x, y, rayPos, rayDir);
  // Zones run area selection at the end instead, after the drag.
  if (kind != TMouseKind::Zone) host_->SelectAreaOnMouseMove(shift, x, y);
  if (kind == TMouseKind::Cabinet || kind == TMouseKind::Zone || kind == TMouseKind::Ornament) {
    placement_.InsertingCabinetOnMouseMove(sender, rayPos, rayDir);
    placement_.InsertingOrnamentOnMouseMove(sender, rayPos, rayDir);
    placement_.InsertingMicOnMouseMove(sender, rayPos, rayDir);
    placement_.InsertingSurfacePointOnMouseMove(sender, rayPos, rayDir);
  }
  const TSceneRay ray = SceneRayOf(sender, rayPos, rayDir);
  // Duplication and paste tracking run on every move, from the Alt press point and the scene ray.
  drag_.AltDragDuplicate(shift, {x, y}, altDupMouseDown_, ray);
  drag_.TrackPastePosition(ray);
  auto* clicked = dynamic_cast<TZeControl3D*>(document_.AcousticPrjItemClicked());
  // Example: Shift with the left button drags the selection; adding Ctrl stops it.
  const bool drag = Has(shift, TShift::ssLeft) && Has(shift, TShift::ssShift) && !Has(shift, TShift::ssCtrl);
  if (drag && clicked != nullptr && IsSelected(*clicked)) {
    // A locked clicked object shows the forbidden cursor and nothing moves.
    if (IsLockedOrLayer(*clicked)) {
      host_->SetViewportCursor(crNo);
      TSmartCursor::Forbidden();
    } else {
      drag_.DragSelection(ray);
      // This mark tells the release that a drag took place.
      SetMoving(kind, clicked, true);
    }
  }
  if (kind == TMouseKind::Zone) host_->SelectAreaOnMouseMove(shift, x, y);
}

// --- release -----------------------------------------------------------------------------

void TObjectMouse::MouseUp(TMouseKind kind, TControl3D& sender, TMouseButton button, TShiftState shift, float x,
                           float y) {
  TZeControl3D* object = nullptr;
  // Clusters and columns use the clicked item, zones look nothing up, and the other kinds resolve
  // the sender.
  if (kind == TMouseKind::Cluster || kind == TMouseKind::Beam)
    object = dynamic_cast<TZeControl3D*>(document_.AcousticPrjItemClicked());
  else if (kind != TMouseKind::Zone)
    object = Resolve(kind, sender);
  // A release after a press on empty space finds no object: nothing to sync.
  const bool known = kind == TMouseKind::Zone || object != nullptr;
  // An array element with no object returns before the viewport's own release handling.
  if (kind == TMouseKind::ArrayElement && object == nullptr) return;
  if (known) {
    if (paste_.IsPasting()) {
      // The end of the paste writes the copies' places, once its flags
      // are back.
      drag_.EndMoveSelection();
    } else {
      // The frames are synced with whether the object was dragged.
      drag_.SyncSelectionFrames(Moving(kind, object));
    }
    clicked_ = false;
    // The press mark and moving flags are cleared only for a known release.
    SetMoving(kind, object, false);
  }
  // The viewport's release runs whether or not an object was found, apart from the array case
  // above.
  host_->ViewportMouseUp(button, shift, x, y);
  if (IsGroup(kind)) host_->Repaint();
}

// --- microphones ---------------------------------------------------------------------------

void TObjectMouse::MicMouseDown(TControl3D& sender, TMouseButton button, float x, float y, const TVector3D& rayPos,
                                const TVector3D& rayDir) {
  document_.HighLightOFF();
  // The camera and the frequency response tab react even when the sender gives no microphone.
  clickedMic_ = MicFromSender(sender);
  host_->CameraMouseDown(x, y);
  host_->ShowFreqRespTab();
  if (button != TMouseButton::mbLeft || clickedMic_ == nullptr) return;
  // The offset between the cone and the ray's reach keeps the grab point under the mouse in
  // MicMouseMove's last fallback.
  micOffset_ = sender.Position() - RayReach(rayPos, rayDir, host_->MoveMask());
}

void TObjectMouse::MicMouseMove(TControl3D& sender, TShiftState shift, const TVector3D& rayPos,
                                const TVector3D& rayDir) {
  // Moves need the left button held after a press on a microphone.
  if (!Has(shift, TShift::ssLeft) || clickedMic_ == nullptr) return;
  movingMic_ = true;
  sender.SetAutoCapture(true);
  const TSceneRay ray = SceneRayOf(sender, rayPos, rayDir);
  std::vector<TControl3D*> zones;
  // A zone without a surface adds a null node, which NearestAlongRay skips.
  for (const auto& zone : document_.Project().MappingZones) zones.push_back(ZoneSurface(*zone));
  std::optional<TPoint3D> at;
  // The place comes from the nearest zone surface hit, else from the top plane in the 3D view,
  // else from the press offset plus the ray's reach.
  if (const TNearestHit hit = NearestAlongRay(zones, ray); hit.Node != nullptr) {
    at = hit.Point;
  } else if (TControl3D* top = host_->TopPlaneIn3DView()) {
    const TLocalRay local = LocalRayOf(*top, ray);
    TPoint3D p;
    // A ray that misses the plane keeps the microphone where it is.
    if (top->RayCastIntersect(local.Pos.ToPoint3D(), local.Dir.ToPoint3D(), p)) at = p;
  } else {
    at = micOffset_ + RayReach(rayPos, rayDir, host_->MoveMask());
  }
  if (at) {
    // The cone goes half its height toward -Y from the point, which is up in scene axes, while the
    // microphone keeps the point itself.
    sender.SetPosition({at->X, at->Y - sender.Height() * 0.5f, at->Z});
    TMicPoint& mic = *clickedMic_;
    Commit(document_, &mic, FieldBit::Position, [&] { mic.SetPosition(*at); });
  }
  // movingMic_ stays set only while one move runs.
  movingMic_ = false;
}

void TObjectMouse::MicMouseUp() {
  // The release only deselects; clickedMic_ remains until the next press or the microphone's
  // removal.
  if (clickedMic_ == nullptr) return;
  clickedMic_->SetIsObjectSelected(false);
  host_->Repaint();
}

}  // namespace lumira
