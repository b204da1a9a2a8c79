/*
 * Moves the selected objects along the mouse ray, during a plain drag, a carried paste or an
 * Alt-drag that carries fresh duplicates, and writes their places into the model on release.
 * BeginDragSelection records each selected object's offset from the ray's reach point, and
 * DragSelection reapplies those offsets to the graphical objects only. The model changes only when
 * SyncSelectionFrames commits each place, rounded to the precision it is shown with.
 * EndMoveSelection ends a carry through the host's PlaceCopies, which runs PlaceCarriedCopies. The
 * offsets are shared between begin and drag and lose any object the document removes.
 */
#include "viewport_tools/selection_drag.h"

#include <cmath>
#include <numbers>

#include "document/commit.h"
#include "document/object_bound.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/number_text.h"
#include "platform/scene3d/matrix3d.h"
#include "viewport_tools/mouse_ray.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/selection_kinds.h"

namespace lumira {
namespace {

// Zones and cabinets keep three decimals; ornaments keep two.
constexpr const char* kMetres = "0.000";
constexpr const char* kOrnamentMetres = "0.00";

TPoint3D Reach(const TSceneRay& ray, const TPoint3D& mask) {
  return RayReach(TVector3D(ray.Pos, 1.0f), TVector3D(ray.Dir, 0.0f), mask);
}

// Rounds a coordinate to what its pattern shows, so the committed place matches the editor's text.
float Shown(float value, const char* pattern) { return static_cast<float>(AsShown(value, pattern)); }

// A polygon's vertices follow its zone: the move of the begin point turned
// into the zone's own frame (about Y, then Z, then X), height along the
// outline's Z, depth against its Y.
void ShiftPolygon(TMappingZone& zone, const TPoint3D& begin) {
  // The zone's angles are stored in degrees; the rotation matrices take radians.
  const TPoint3D a = zone.RotationAngle() * static_cast<float>(std::numbers::pi / 180.0);
  const TMatrix3D turn =
      TMatrix3D::CreateRotationY(a.Y) * TMatrix3D::CreateRotationZ(a.Z) * TMatrix3D::CreateRotationX(a.X);
  // Must run before SetXYZBegin: the move is the new begin minus the begin still stored.
  TPoint3D d = turn.TransformDirection(begin - zone.XYZBegin());
  // A vertical move under a millimetre is dropped so rounding noise leaves a level polygon level.
  if (std::fabs(d.Y) < 0.001f) d.Y = 0;
  for (TPoint3D& vertex : zone.PolygonPoints) vertex = vertex + TPoint3D{d.X, -d.Z, d.Y};
}

}  // namespace

double AsShown(double value, const char* pattern) {
  // If the formatted text fails to parse, the unrounded value is kept.
  return ParseNumber(FormatNumber(value, pattern)).value_or(value);
}

TSelectionDrag::TSelectionDrag(TProjectDocument& document, TSelection& selection, TPasteState& paste)
    : document_(document), selection_(selection), paste_(paste) {
  // A removed object leaves the offsets, so a later DragSelection never reaches it.
  removals_ = document_.SubscribeRemoving([this](const TObjectRef& object) {
    std::erase_if(offsets_, [&object](const auto& entry) { return entry.first == object.Control(); });
  });
}

// --- following the ray ---------------------------------------------------------------

void TSelectionDrag::BeginDragSelection(const TSceneRay& ray) {
  const TPoint3D reach = Reach(ray, host_->MoveMask());
  offsets_.clear();
  for (TZeControl3D* object : document_.SelectedObjList()) {
    if (SelKindOf(*object) == TSelKind::None) continue;
    // Objects of no selectable kind, or with no graphical object, are not carried. Keeping each
    // offset makes the group move rigidly with the reach point.
    if (const TControl3D* shown = GraphicalObjectOf(*object)) offsets_.emplace_back(object, shown->Position() - reach);
  }
}

void TSelectionDrag::DragSelection(const TSceneRay& ray) {
  const TPoint3D reach = Reach(ray, host_->MoveMask());
  for (const auto& [object, offset] : offsets_) {
    // The offsets were fixed at the press, so membership and locks are checked again on each move;
    // a member unselected or locked since then stays put.
    if (!document_.SelectedObjList().Contains(object) || IsLockedOrLayer(*object)) continue;
    if (TControl3D* shown = GraphicalObjectOf(*object)) shown->SetPosition(offset + reach);
  }
  host_->Repaint();
}

void TSelectionDrag::AimRayAtSelection(const TPoint3D& camera) {
  const TPoint3D toward = selection_.SelectionBounding().CenterPoint() - camera;
  // With the camera at the box centre there is no direction to normalise, so nothing is aimed.
  if (toward.Length() <= 0) return;
  BeginDragSelection({camera, toward.Normalize()});
}

void TSelectionDrag::MoveUnderMouse(const TPoint3D& camera) {
  // lastMove_ is set only by TrackPastePosition; before the first tracked move there is nothing to
  // follow.
  if (!lastMove_) return;
  const TPoint3D at =
      PositionFromMouseRay(TVector3D(lastMove_->Pos, 1.0f), TVector3D(lastMove_->Dir, 0.0f), camera, host_->MoveMask());
  const TPoint3D toward = at - camera;
  if (toward.Length() <= 0) return;
  DragSelection({camera, toward.Normalize()});
}

void TSelectionDrag::AltDragDuplicate(TShiftState shift, const TPointF& at, const TPointF& pressedAt,
                                      const TSceneRay& ray) {
  if (host_->CreatingDuplication() || paste_.IsPasting()) return;
  if ((shift & TShift::ssLeft) == 0 || (shift & TShift::ssAlt) == 0) return;
  // The duplication starts only once the pointer has left the press point; after that the flag
  // holds until EndMoveSelection, even if the pointer comes back.
  if (at != pressedAt) altDuplication_ = true;
  if (!altDuplication_) return;
  // Room is checked once, before the copies exist; if the copies would not fit, nothing is
  // created.
  if (!duplicationCreated_ && !RoomFor(document_, AdditionCopiedFrom(document_.SelectedObjList().Snapshot()))) {
    altDuplication_ = false;  // the originals stay where they are
    return;
  }
  // The hold is taken once per Alt-drag and released in PlaceCarriedCopies.
  if (!altHeld_) altHeld_.emplace(document_, CarriedCopiesFlags());
  host_->SetViewCursors(crMultiDrag);
  if (duplicationCreated_) {
    DragSelection(ray);
    return;
  }
  // The flag is set before the copies are made, so the next move only drags them.
  duplicationCreated_ = true;
  host_->CreateDuplicationObjects(document_.SelectedObjList().Snapshot());
  BeginDragSelection(ray);
}

void TSelectionDrag::TrackPastePosition(const TSceneRay& ray) {
  if (host_->CreatingDuplication()) return;
  // The ray is kept even when no paste is running, for MoveUnderMouse.
  lastMove_ = ray;
  if (!paste_.IsPasting()) return;
  host_->SetViewCursors(crMultiDrag);
  DragSelection(ray);
}

// --- the release -------------------------------------------------------------------------

void TSelectionDrag::CommitPlace(TZeControl3D& object) {
  const TControl3D* shown = GraphicalObjectOf(object);
  const TSelKind kind = SelKindOf(object);
  if (shown == nullptr || kind == TSelKind::None || IsLockedOrLayer(object)) return;
  const TPoint3D at = shown->Position();
  if (kind == TSelKind::Zone) {
    auto& zone = static_cast<TMappingZone&>(object);
    // A zone's begin is stored with Y negated from the scene's Y.
    const TPoint3D begin{Shown(at.X, kMetres), Shown(-at.Y, kMetres), Shown(at.Z, kMetres)};
    Commit(document_, &object, FieldBit::Position, [&] {
      if (zone.SurfaceType == TSurfaceType::zeaPolygon) ShiftPolygon(zone, begin);
      zone.SetXYZBegin(begin);
    });
  } else {
    const char* pattern = kind == TSelKind::Ornament ? kOrnamentMetres : kMetres;
    // Y is rounded in its shown sign and then negated back, so the scene's sign is kept while
    // rounding matches the shown value.
    const TPoint3D place{Shown(at.X, pattern), -Shown(-at.Y, pattern), Shown(at.Z, pattern)};
    Commit(document_, &object, FieldBit::Position, [&] { object.SetPosition(place); });
  }
}

void TSelectionDrag::SyncSelectionFrames(bool commit) {
  if (paste_.IsPasting()) host_->ShowIfActiveLayerInvisible();
  if (!commit) return;
  // One TMoveCommit spans every object's Commit; iterating a snapshot keeps the loop off the live
  // list while places are written.
  const TMoveCommit command(document_);
  for (TZeControl3D* object : document_.SelectedObjList().Snapshot()) CommitPlace(*object);
}

bool TSelectionDrag::Carrying() const { return altDuplication_ || paste_.IsPasting(); }

void TSelectionDrag::EndMoveSelection() {
  if (!Carrying()) return;
  host_->PlaceCopies([this] { PlaceCarriedCopies(); });
  host_->MoveEnded();
  // No key is sent after an Alt-drag: a late Enter would reach whatever
  // has the focus by then.
  altDuplication_ = false;
  duplicationCreated_ = false;
  host_->ShowIfActiveLayerInvisible();
}

void TSelectionDrag::PlaceCarriedCopies() {
  TAcousticProject& project = document_.Project();
  // The flags come back first, so the places are written with the
  // project's events on; then the hit points, maps and microphones.
  const auto place = [this, &project] {
    SyncSelectionFrames(true);
    // Without continuous rendering the zones' maps are not marked here.
    if (!project.ContinuousRender()) return;
    for (TZeControl3D* object : document_.SelectedObjList()) {
      if (SelKindOf(*object) != TSelKind::Zone) continue;
      // ForceCalculation is raised only around each zone's marking and lowered right after it.
      project.ForceCalculation = true;
      project.SetAllCabsNeedsCalculateMapsInZone(static_cast<TMappingZone*>(object)->ZoneIndexID);
      project.ForceCalculation = false;
    }
  };
  if (paste_.IsPasting()) {
    // A paste hands the placing to paste_.End; an Alt-drag releases its hold first, places the
    // copies, then recalculates once for the whole bulk edit.
    paste_.End(place);
    host_->SetInputAxesHitTest(false);
  } else {
    altHeld_.reset();
    place();
    RecalcAfterBulkEdit(project);
  }
}

}  // namespace lumira
