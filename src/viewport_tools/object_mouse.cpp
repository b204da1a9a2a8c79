#include "viewport_tools/object_mouse.h"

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

namespace lumira {
namespace {

template <typename F, typename... A>
void Call(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

template <typename T>
T* TagOf(const TControl3D& sender, std::string_view className) {
  TObject* tag = sender.TagObject();
  return tag != nullptr && tag->ClassName() == className ? static_cast<T*>(tag) : nullptr;
}

bool Has(TShiftState shift, TShiftState flag) { return (shift & flag) != 0; }

// The group (array, cluster, column) a cabinet belongs to, if any.
TZeControl3D* GroupOf(const TAcousticProject& project, const TCabinet& cabinet) {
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

TObjectMouse::TObjectMouse(TProjectDocument& document, TSelection& selection, TPlacementTools& placement)
    : document_(document), selection_(selection), placement_(placement) {
  // A microphone about to be freed is no longer the one pressed.
  removals_ = document_.SubscribeRemoving([this](const TObjectRef& object) {
    if (clickedMic_ != nullptr && object.Control() == clickedMic_) {
      clickedMic_ = nullptr;
      movingMic_ = false;
    }
  });
}

// --- resolvers ---------------------------------------------------------------------

TCabinet* TObjectMouse::CabinetFromSender(const TControl3D& sender) const {
  const TAcousticProject& p = document_.Project();
  const auto firstChild = [&sender](const TCabinet& c) {
    return c.GraphicalObject != nullptr && c.GraphicalObject->Child(0) == &sender;
  };
  for (const auto& cabinet : p.Cabinets)
    if (firstChild(*cabinet)) return cabinet.get();
  for (const auto& array : p.CabArrays)
    for (TCabinet* cabinet : array->CabinetList)
      if (cabinet->GraphicalObject == &sender) return cabinet;
  for (const auto* groups : {&p.Clusters, &p.Beams})
    for (const auto& group : *groups)
      for (TCabinet* cabinet : group->CabinetList)
        if (firstChild(*cabinet)) return cabinet;
  return nullptr;
}

TOrnament* TObjectMouse::OrnamentFromSender(const TControl3D& sender) const {
  for (const auto& ornament : document_.Project().Ornaments)
    if (ornament->GraphicalObject != nullptr && ornament->GraphicalObject->Child(0) == &sender) return ornament.get();
  return nullptr;
}

TMappingZone* TObjectMouse::ZoneFromSender(const TControl3D& sender) { return TagOf<TMappingZone>(sender, "TMappingZone"); }
TCabArray* TObjectMouse::ArrayFromSender(const TControl3D& sender) { return TagOf<TCabArray>(sender, "TCabArray"); }
TCluster* TObjectMouse::ClusterFromSender(const TControl3D& sender) { return TagOf<TCluster>(sender, "TCluster"); }
TBeamContainer* TObjectMouse::BeamFromSender(const TControl3D& sender) {
  return TagOf<TBeamContainer>(sender, "TBeamContainer");
}
TMicPoint* TObjectMouse::MicFromSender(const TControl3D& sender) { return TagOf<TMicPoint>(sender, "TMicPoint"); }

TDropInfo TObjectMouse::DropInfoOf(const TControl3D& sender) const {
  TDropInfo drop;
  if (const TMappingZone* zone = ZoneFromSender(sender)) {
    drop.Target = TDropTarget::ZoneSurface;
    drop.ZoneListenLevel = zone->ListenLevel();
    drop.ZoneRotation = zone->RotationAngle();
  } else if (const TCabinet* cabinet = CabinetFromSender(sender); cabinet != nullptr && cabinet->Model()) {
    const TCabModel& model = *cabinet->Model();
    drop.Target = TDropTarget::CabinetMesh;
    drop.Base = TStackBase{cabinet->Position(), cabinet->RotationAngle().Y, cabinet->RotationAngle().Z,
                           cabinet->RotX(), {model.Width, model.Height, model.Depth},
                           cabinet->PlacementType() == model.DefaultPlacement};
  } else if (OrnamentFromSender(sender) != nullptr) {
    drop.Target = TDropTarget::OrnamentMesh;
  }
  return drop;
}

TZeControl3D* TObjectMouse::Resolve(TMouseKind kind, const TControl3D& sender) const {
  switch (kind) {
    case TMouseKind::Cabinet: return CabinetFromSender(sender);
    case TMouseKind::ArrayElement: return ArrayFromSender(sender);
    case TMouseKind::Cluster: return ClusterFromSender(sender);
    case TMouseKind::Beam: return BeamFromSender(sender);
    case TMouseKind::Zone: return ZoneFromSender(sender);
    case TMouseKind::Ornament: return OrnamentFromSender(sender);
  }
  return nullptr;
}

// --- binding -------------------------------------------------------------------------

void TObjectMouse::Bind(TControl3D& carrier, TMouseKind kind) {
  carrier.OnMouseDown = [this, kind](TControl3D& s, TMouseButton b, TShiftState sh, float x, float y,
                                     const TVector3D& p, const TVector3D& d) { MouseDown(kind, s, b, sh, x, y, p, d); };
  carrier.OnMouseMove = [this, kind](TControl3D& s, TShiftState sh, float x, float y, const TVector3D& p,
                                     const TVector3D& d) { MouseMove(kind, s, sh, x, y, p, d); };
  carrier.OnMouseUp = [this, kind](TControl3D& s, TMouseButton b, TShiftState sh, float x, float y, const TVector3D&,
                                   const TVector3D&) { MouseUp(kind, s, b, sh, x, y); };
  carrier.SetHitTest(true);
  carrier.SetAutoCapture(true);
}

void TObjectMouse::BindMic(TControl3D& cone) {
  cone.OnMouseDown = [this](TControl3D& s, TMouseButton b, TShiftState, float x, float y, const TVector3D& p,
                            const TVector3D& d) { MicMouseDown(s, b, x, y, p, d); };
  cone.OnMouseMove = [this](TControl3D& s, TShiftState sh, float, float, const TVector3D& p, const TVector3D& d) {
    MicMouseMove(s, sh, p, d);
  };
  cone.OnMouseUp = [this](TControl3D&, TMouseButton, TShiftState, float, float, const TVector3D&,
                          const TVector3D&) { MicMouseUp(); };
  cone.SetHitTest(true);
}

// --- press -----------------------------------------------------------------------------

void TObjectMouse::PlaceOn(TControl3D& sender, TMouseButton button, const TVector3D& rayPos, const TVector3D& rayDir,
                           bool mic, bool surfacePoint) {
  if (mic) placement_.InsertingMicOnMouseDown(sender, button, rayPos, rayDir);
  placement_.InsertingCabinetOnMouseDown(sender, button, rayPos, rayDir);
  placement_.InsertingOrnamentOnMouseDown(sender, button, rayPos, rayDir);
  if (surfacePoint) placement_.InsertingSurfacePointOnMouseDown(sender, button, rayPos, rayDir);
}

void TObjectMouse::Select(TMouseKind kind, TZeControl3D& object, TControl3D& sender, TMouseButton button,
                          TShiftState shift, const TVector3D& rayPos, const TVector3D& rayDir) {
  TZeControl3D* target = &object;
  if (kind == TMouseKind::Cabinet) {
    document_.SetAcousticPrjItemClicked(&object);
    Call(hooks_.CenterCamerasOnSelection);
    // A cabinet of an array, cluster or column selects its group.
    if (TZeControl3D* group = GroupOf(document_.Project(), static_cast<TCabinet&>(object))) target = group;
  }
  addingOneObjToSel_ = selection_.SelectByClick(*target, button, shift) || addingOneObjToSel_;
  if (kind == TMouseKind::Cabinet) PlaceOn(sender, button, rayPos, rayDir, false, false);
  Call(hooks_.Repaint);
  Call(hooks_.BeginDragSelection, SceneRayOf(sender, rayPos, rayDir));
  clicked_ = true;
  if (button == TMouseButton::mbRight && (kind == TMouseKind::Cabinet)) Call(hooks_.PopupGlobalMenu, object);
}

void TObjectMouse::MouseDown(TMouseKind kind, TControl3D& sender, TMouseButton button, TShiftState shift, float x,
                             float y, const TVector3D& rayPos, const TVector3D& rayDir) {
  document_.HighLightOFF();
  if (hooks_.Pasting && hooks_.Pasting()) return;
  if (hooks_.RulerOnMouseDown && hooks_.RulerOnMouseDown(sender, button, shift, x, y, rayPos, rayDir)) return;
  Call(hooks_.CameraMouseDown, x, y);
  addingOneObjToSel_ = false;
  TZeControl3D* object = Resolve(kind, sender);
  if (object == nullptr) return;
  const bool venue = kind == TMouseKind::Zone || kind == TMouseKind::Ornament;
  if (venue) Call(hooks_.FocusViewport);
  if (button == TMouseButton::mbLeft && Has(shift, TShift::ssAlt)) {
    altDupMouseDown_ = {x, y};
    return;
  }
  if (kind == TMouseKind::Cabinet) Call(hooks_.ScrollToCabinetRow, static_cast<TCabinet&>(*object));
  if (!venue) Call(hooks_.FocusViewport);
  if (kind == TMouseKind::ArrayElement) document_.SetArrayInEdition(static_cast<TCabArray*>(object));
  if (kind == TMouseKind::Cluster) document_.SetClusterInEdition(static_cast<TCluster*>(object));
  if (kind == TMouseKind::Beam) document_.SetBeamInEdition(static_cast<TBeamContainer*>(object));
  if (kind != TMouseKind::Cabinet) document_.SetAcousticPrjItemClicked(object);
  const TPlacementTool tool = placement_.Running();
  const bool selects = kind == TMouseKind::Zone       ? tool == TPlacementTool::None
                       : kind == TMouseKind::Ornament ? tool == TPlacementTool::None || tool == TPlacementTool::Ornament
                                                      : true;
  const bool pressed = button == TMouseButton::mbLeft || button == TMouseButton::mbRight;
  if (pressed && selects) Select(kind, *object, sender, button, shift, rayPos, rayDir);
  if (venue) {
    if (button == TMouseButton::mbRight) Call(hooks_.PopupGlobalMenu, *object);
    PlaceOn(sender, button, rayPos, rayDir, true, true);
    Call(hooks_.ShowMemoryInfo);
  }
  const bool area = hooks_.IfSelectingArea && hooks_.IfSelectingArea(shift, x, y);
  if (IsGroup(kind) && !area && button == TMouseButton::mbRight) Call(hooks_.PopupGlobalMenu, *object);
}

// --- move ------------------------------------------------------------------------------

bool TObjectMouse::Moving(TMouseKind kind, const TZeControl3D* object) const {
  // A zone's release does not look its zone up: the drag is remembered.
  if (kind == TMouseKind::Zone) return zoneMoved_;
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
  Call(hooks_.SetCursorForShift, sender, shift);
  Call(hooks_.CameraMouseMove, shift, x, y);
  Call(hooks_.RulerOnMouseMove, sender, shift, x, y, rayPos, rayDir);
  if (kind != TMouseKind::Zone) Call(hooks_.SelectAreaOnMouseMove, shift, x, y);
  if (kind == TMouseKind::Cabinet || kind == TMouseKind::Zone || kind == TMouseKind::Ornament) {
    placement_.InsertingCabinetOnMouseMove(sender, rayPos, rayDir);
    placement_.InsertingOrnamentOnMouseMove(sender, rayPos, rayDir);
    placement_.InsertingMicOnMouseMove(sender, rayPos, rayDir);
    placement_.InsertingSurfacePointOnMouseMove(sender, rayPos, rayDir);
  }
  Call(hooks_.AltDragDuplicate, shift, x, y, SceneRayOf(sender, rayPos, rayDir));
  Call(hooks_.TrackPastePosition, sender, rayPos, rayDir);
  auto* clicked = dynamic_cast<TZeControl3D*>(document_.AcousticPrjItemClicked());
  const bool drag = Has(shift, TShift::ssLeft) && Has(shift, TShift::ssShift) && !Has(shift, TShift::ssCtrl);
  if (drag && clicked != nullptr && IsSelected(*clicked)) {
    if (IsLockedOrLayer(*clicked)) {
      Call(hooks_.SetViewportCursor, crNo);
      TSmartCursor::Forbidden();
    } else {
      Call(hooks_.DragSelection, SceneRayOf(sender, rayPos, rayDir));
      SetMoving(kind, clicked, true);
    }
  }
  if (kind == TMouseKind::Zone) Call(hooks_.SelectAreaOnMouseMove, shift, x, y);
}

// --- release -----------------------------------------------------------------------------

void TObjectMouse::MouseUp(TMouseKind kind, TControl3D& sender, TMouseButton button, TShiftState shift, float x,
                           float y) {
  TZeControl3D* object = nullptr;
  if (kind == TMouseKind::Cluster || kind == TMouseKind::Beam)
    object = dynamic_cast<TZeControl3D*>(document_.AcousticPrjItemClicked());
  else if (kind != TMouseKind::Zone)
    object = Resolve(kind, sender);
  // A release after a press on empty space finds no object: nothing to sync.
  const bool known = kind == TMouseKind::Zone || object != nullptr;
  if (kind == TMouseKind::ArrayElement && object == nullptr) return;
  if (known) {
    if (hooks_.Pasting && hooks_.Pasting()) {
      // The end of the paste writes the copies' places, once its flags
      // are back.
      Call(hooks_.EndPaste);
      Call(hooks_.SetInputAxesHitTest, false);
    } else {
      Call(hooks_.SyncSelectionFrames, Moving(kind, object));
    }
    clicked_ = false;
    SetMoving(kind, object, false);
  }
  Call(hooks_.ViewportMouseUp, button, shift, x, y);
  if (IsGroup(kind)) Call(hooks_.Repaint);
}

// --- microphones ---------------------------------------------------------------------------

void TObjectMouse::MicMouseDown(TControl3D& sender, TMouseButton button, float x, float y, const TVector3D& rayPos,
                                const TVector3D& rayDir) {
  document_.HighLightOFF();
  clickedMic_ = MicFromSender(sender);
  Call(hooks_.CameraMouseDown, x, y);
  Call(hooks_.ShowFreqRespTab);
  if (button != TMouseButton::mbLeft || clickedMic_ == nullptr) return;
  const TPoint3D mask = hooks_.MoveMask ? hooks_.MoveMask() : TPoint3D(1, 1, 1);
  micOffset_ = sender.Position() - RayReach(rayPos, rayDir, mask);
}

void TObjectMouse::MicMouseMove(TControl3D& sender, TShiftState shift, const TVector3D& rayPos,
                                const TVector3D& rayDir) {
  if (!Has(shift, TShift::ssLeft) || clickedMic_ == nullptr) return;
  movingMic_ = true;
  sender.SetAutoCapture(true);
  const TSceneRay ray = SceneRayOf(sender, rayPos, rayDir);
  std::vector<TControl3D*> zones;
  for (const auto& zone : document_.Project().MappingZones) zones.push_back(ZoneSurface(*zone));
  std::optional<TPoint3D> at;
  if (const TNearestHit hit = NearestAlongRay(zones, ray); hit.Node != nullptr) {
    at = hit.Point;
  } else if (TControl3D* top = hooks_.TopPlaneIn3DView ? hooks_.TopPlaneIn3DView() : nullptr) {
    const TLocalRay local = LocalRayOf(*top, ray);
    TPoint3D p;
    // A ray that misses the plane keeps the microphone where it is.
    if (top->RayCastIntersect(local.Pos.ToPoint3D(), local.Dir.ToPoint3D(), p)) at = p;
  } else {
    const TPoint3D mask = hooks_.MoveMask ? hooks_.MoveMask() : TPoint3D(1, 1, 1);
    at = micOffset_ + RayReach(rayPos, rayDir, mask);
  }
  if (at) {
    sender.SetPosition({at->X, at->Y - sender.Height() * 0.5f, at->Z});
    Call(hooks_.SetMic, *clickedMic_, *at);
  }
  movingMic_ = false;
}

void TObjectMouse::MicMouseUp() {
  if (clickedMic_ == nullptr) return;
  clickedMic_->SetIsObjectSelected(false);
  Call(hooks_.Repaint);
}

}  // namespace lumira
