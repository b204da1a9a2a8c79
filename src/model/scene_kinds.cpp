#include "model/scene_kinds.h"

#include <string_view>

#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/zone_object.h"
#include "scene/ze_extruded_shape3d.h"

namespace lumira {
namespace {

// Reads one link of whichever of the kinds the object is.
template <typename Read>
auto ReadLink(const TZeControl3D& object, Read read) -> decltype(read(static_cast<const TCabinet&>(object))) {
  switch (SceneKindOf(object)) {
    case TSceneKind::Cabinet: return read(static_cast<const TCabinet&>(object));
    case TSceneKind::CabArray: return read(static_cast<const TCabArray&>(object));
    case TSceneKind::Cluster:
    case TSceneKind::BeamContainer: return read(static_cast<const TCluster&>(object));
    case TSceneKind::Zone: return read(static_cast<const TMappingZone&>(object));
    case TSceneKind::Ornament: return read(static_cast<const TOrnament&>(object));
    case TSceneKind::Other: break;
  }
  return nullptr;
}

}  // namespace

TSceneKind SceneKindOf(const TObject& object) {
  const std::string_view name = object.ClassName();
  if (name == "TCabinet") return TSceneKind::Cabinet;
  if (name == "TCabArray") return TSceneKind::CabArray;
  if (name == "TCluster") return TSceneKind::Cluster;
  if (name == "TBeamContainer") return TSceneKind::BeamContainer;
  if (name == "TMappingZone") return TSceneKind::Zone;
  if (name == "TOrnament") return TSceneKind::Ornament;
  return TSceneKind::Other;
}

bool IsCabinetGroup(TSceneKind kind) {
  return kind == TSceneKind::CabArray || kind == TSceneKind::Cluster || kind == TSceneKind::BeamContainer;
}

IEditorFrame* EditorFrameOf(const TZeControl3D& object) {
  return ReadLink(object, [](const auto& o) -> IEditorFrame* { return o.GraphicalInterface; });
}

TControl3D* GraphicalObjectOf(const TZeControl3D& object) {
  return ReadLink(object, [](const auto& o) -> TControl3D* { return o.GraphicalObject; });
}

std::vector<TCabinet*> MemberCabinetsOf(const TZeControl3D& object) {
  switch (SceneKindOf(object)) {
    case TSceneKind::CabArray: return static_cast<const TCabArray&>(object).CabinetList;
    case TSceneKind::Cluster:
    case TSceneKind::BeamContainer: return static_cast<const TCluster&>(object).CabinetList;
    default: return {};
  }
}

void SetSourceActive(TZeControl3D& source, bool active) {
  switch (SceneKindOf(source)) {
    case TSceneKind::Cabinet: static_cast<TCabinet&>(source).SetActive(active); return;
    case TSceneKind::CabArray: static_cast<TCabArray&>(source).SetActive(active); break;
    case TSceneKind::Cluster:
    case TSceneKind::BeamContainer: static_cast<TCluster&>(source).SetActive(active); break;
    default: return;
  }
  for (TCabinet* cabinet : MemberCabinetsOf(source)) cabinet->SetActive(active);
}

void SetSelectedFlag(TZeControl3D& object, bool selected) {
  switch (SceneKindOf(object)) {
    case TSceneKind::CabArray: static_cast<TCabArray&>(object).SetIsObjectSelected(selected); break;
    case TSceneKind::Cluster:
    case TSceneKind::BeamContainer: static_cast<TCluster&>(object).SetIsObjectSelected(selected); break;
    case TSceneKind::Zone:
      object.SetIsObjectSelected(selected);
      if (TZeExtrudedShape3D* shape = ZoneShape(static_cast<TMappingZone&>(object))) shape->SetIsSelected(selected);
      break;
    default: object.SetIsObjectSelected(selected); break;
  }
}

}  // namespace lumira
