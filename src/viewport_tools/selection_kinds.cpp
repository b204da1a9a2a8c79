/*
 * Tells apart the kinds of selectable objects, reads and writes each kind's selected flag through
 * its own class, gives each kind's box in the scene, and sums what copies of a list of members
 * would add to the project. SetSelected pairs the per-kind write with one published change, sent
 * only when the flag really moved.
 */
#include "viewport_tools/selection_kinds.h"

#include "document/object_bound.h"
#include "document/project_document.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/zone_object.h"
#include "scene/ze_extruded_shape3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// An empty box when the object or its first child is missing; otherwise the first child's global
// box, the model mesh of a single cabinet or ornament.
TBoundingBox FirstChildBounds(const TControl3D* object) {
  const TControl3D* mesh = object != nullptr ? object->Child(0) : nullptr;
  return mesh != nullptr ? mesh->GlobalBounds() : TBoundingBox{};
}

}  // namespace

TSelKind SelKindOf(const TZeControl3D& object) { return SceneKindOf(object); }

bool IsSelected(const TZeControl3D& object) {
  // An array's flag is read through TCabArray's own accessor, not the base one.
  if (SelKindOf(object) == TSelKind::Array) return static_cast<const TCabArray&>(object).IsObjectSelected();
  return object.IsObjectSelected();
}

namespace {

// Clusters and beams share TCluster's setter; a zone also marks its outline shape when it has one.
void Flag(TZeControl3D& object, bool value) {
  switch (SelKindOf(object)) {
    case TSelKind::Array: static_cast<TCabArray&>(object).SetIsObjectSelected(value); return;
    case TSelKind::Cluster:
    case TSelKind::Beam: static_cast<TCluster&>(object).SetIsObjectSelected(value); return;
    case TSelKind::Zone:
      object.SetIsObjectSelected(value);
      if (TZeExtrudedShape3D* shape = ZoneShape(static_cast<TMappingZone&>(object))) shape->SetIsSelected(value);
      return;
    case TSelKind::SingleCabinet:
    case TSelKind::Ornament:
    case TSelKind::None: object.SetIsObjectSelected(value); return;
  }
}

}  // namespace

// The comparison runs before the write, so selecting an already selected object still calls its
// setter but publishes nothing.
void SetSelected(const TProjectDocument& document, TZeControl3D& object, bool value) {
  const bool changed = IsSelected(object) != value;
  Flag(object, value);
  if (changed) document.Publish({TChangeKind::Changed, &object, FieldBit::Selection});
}

// A member of no kind, or a zone without its shape, gives an empty box.
TBoundingBox SelectionBoundsOf(const TZeControl3D& object) {
  switch (SelKindOf(object)) {
    case TSelKind::SingleCabinet:
    case TSelKind::Ornament: return FirstChildBounds(GraphicalObjectOf(object));
    case TSelKind::Zone: {
      const TZeExtrudedShape3D* shape = ZoneShape(static_cast<const TMappingZone&>(object));
      return shape != nullptr ? shape->GlobalBounds() : TBoundingBox{};
    }
    case TSelKind::Array: return static_cast<const TCabArray&>(object).GlobalBounds();
    case TSelKind::Cluster:
    case TSelKind::Beam: return static_cast<const TCluster&>(object).CabinetsGlobalBounds();
    case TSelKind::None: break;
  }
  return {};
}

// For example, a polygon zone of 5 points and one beam add ObjectsOf for both, 5 outline points, 1
// column, and the beam's objects once more as column objects.
TAddition AdditionCopiedFrom(const std::vector<TZeControl3D*>& list) {
  TAddition sum;
  for (const TZeControl3D* member : list) {
    const TSelKind kind = SelKindOf(*member);
    if (kind == TSelKind::None) continue;
    sum.Objects += ObjectsOf(*member);
    const auto* zone = dynamic_cast<const TMappingZone*>(member);
    if (zone != nullptr && zone->SurfaceType == TSurfaceType::zeaPolygon) {
      sum.OutlinePoints += static_cast<int64_t>(zone->PolygonPoints.size());
    }
    if (kind != TSelKind::Beam) continue;
    ++sum.Columns;
    sum.ColumnObjects += ObjectsOf(*member);
  }
  return sum;
}


// An object with no layer is locked only by its own lock.
bool IsLockedOrLayer(const TZeControl3D& object) {
  return object.IsLocked() || (object.MyLayer() != nullptr && object.MyLayer()->IsLocked());
}

}  // namespace lumira
