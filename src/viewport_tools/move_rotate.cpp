/*
 * Moves and turns a selection as a rigid group and shows each moved member. MoveAndRotate finds
 * the centre from every member's scene point, then, inside one TMoveCommit, commits each unlocked
 * member's new position and angles and calls `placed` or ShowMovedObject to show it. Zones go
 * through ZoneToScene in both directions, which works because flipping Y twice restores it.
 */
#include "viewport_tools/move_rotate.h"

#include <cmath>

#include "document/commit.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/scene3d/matrix3d.h"
#include "viewport_tools/selection_kinds.h"

namespace lumira {
namespace {

// A zone's begin point keeps height as +Y; the scene keeps it as -Y.
TPoint3D ZoneToScene(const TPoint3D& p) { return {p.X, -p.Y, p.Z}; }

// The point of a member the group turn moves, in scene axes.
TPoint3D ScenePoint(const TZeControl3D& object) {
  if (SelKindOf(object) == TSelKind::Zone) return ZoneToScene(static_cast<const TMappingZone&>(object).XYZBegin());
  return object.Position();
}

// The members' own pivot: cabinets and ornaments turn about their
// rotation centre.
TPoint3D PivotOf(const TZeControl3D& object) {
  const TSelKind kind = SelKindOf(object);
  // Every other kind turns about its own position, so k is zero.
  return kind == TSelKind::SingleCabinet || kind == TSelKind::Ornament ? object.RotationCenter() : TPoint3D{};
}

// Adds the rotation offset to the stored angles per kind: a single cabinet's X starts from RotX()
// instead of its stored X angle, and zones and ornaments subtract some axes.
TPoint3D TurnedAngles(const TZeControl3D& object, const TPoint3D& q, const TPoint3D& r) {
  switch (SelKindOf(object)) {
    case TSelKind::SingleCabinet: {
      const auto rotX = static_cast<float>(static_cast<const TCabinet&>(object).RotX());
      return {rotX + r.X, q.Y + r.Y, q.Z + r.Z};
    }
    case TSelKind::Zone: return {q.X + r.X, q.Y - r.Y, q.Z - r.Z};
    case TSelKind::Ornament: return {q.X + r.X, q.Y - r.Y, q.Z + r.Z};
    default: return q + r;
  }
}

}  // namespace

void ShowMovedObject(TZeControl3D& object) {
  // A zone is placed again from its begin point, which its 3D object follows.
  if (SelKindOf(object) == TSelKind::Zone) {
    PlaceZoneObject(static_cast<TMappingZone&>(object));
    return;
  }
  if (TControl3D* shown = GraphicalObjectOf(object)) {
    shown->SetPosition(object.Position());
    shown->SetRotationAngle(object.RotationAngle());
  }
}

bool IsNoOffset(const TRigidOffsets& offsets) {
  const auto zero = [](const TPoint3D& p) {
    return std::fabs(p.X) <= 0.0001f && std::fabs(p.Y) <= 0.0001f && std::fabs(p.Z) <= 0.0001f;
  };
  return zero(offsets.Position) && zero(offsets.Rotation);
}

void MoveAndRotate(TProjectDocument& document, std::span<TZeControl3D* const> objects, const TRigidOffsets& offsets,
                   const std::function<void(TZeControl3D&)>& placed) {
  if (IsNoOffset(offsets) || objects.empty()) return;
  const TPoint3D start = ScenePoint(*objects.front());
  TBoundingBox box(start, start);
  for (const TZeControl3D* object : objects) box = box.Include(ScenePoint(*object));
  const TPoint3D c = box.CenterPoint();
  const TMatrix3D turn = CreateRotationFromAngles(offsets.Rotation);
  // The commit object lives to the end of the function, so every Commit in the loop joins it.
  const TMoveCommit command(document);
  for (TZeControl3D* object : objects) {
    if (IsLockedOrLayer(*object)) continue;
    const TPoint3D k = PivotOf(*object);
    // With no turn the pivot cancels out: members at (0,0,0) and (2,0,0) have centre (1,0,0), and
    // an offset (0,0,1) moves the second to (2,0,1).
    const TPoint3D moved = turn.TransformPoint(ScenePoint(*object) - c + k) + offsets.Position + c - k;
    const TPoint3D angles = TurnedAngles(*object, object->RotationAngle(), offsets.Rotation);
    Commit(document, object, FieldBit::Position | FieldBit::Rotation, [&] {
      if (SelKindOf(*object) == TSelKind::Zone)
        static_cast<TMappingZone&>(*object).SetXYZBegin(ZoneToScene(moved));
      else
        object->SetPosition(moved);
      object->SetRotationAngle(angles);
      // Showing happens inside the commit callback, after both the place and the angles are set.
      if (placed) placed(*object);
      else ShowMovedObject(*object);
    });
  }
}

}  // namespace lumira
