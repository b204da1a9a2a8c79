/*
 * Maps a placed object to its kind by comparing its class name with a fixed set, then casts it to
 * that class to read links or switch it on or off. SceneKindOf is the single point of dispatch:
 * ReadLink and the other functions switch on its result. A class with any other name falls to
 * None, so these functions return null, empty or nothing for it. Cluster and Beam both go through
 * the TCluster view.
 */
#include "model/scene_kinds.h"

#include <string_view>

#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"

namespace lumira {
namespace {

// Reads one link of whichever of the kinds the object is.
template <typename Read>
auto ReadLink(const TZeControl3D& object, Read read) -> decltype(read(static_cast<const TCabinet&>(object))) {
  // The return type follows the lambda's result for a cabinet, so every case must yield that same
  // pointer type, and the None fallthrough's nullptr converts to it.
  switch (SceneKindOf(object)) {
    case TSceneKind::SingleCabinet: return read(static_cast<const TCabinet&>(object));
    case TSceneKind::Array: return read(static_cast<const TCabArray&>(object));
    case TSceneKind::Cluster:
    case TSceneKind::Beam: return read(static_cast<const TCluster&>(object));
    case TSceneKind::Zone: return read(static_cast<const TMappingZone&>(object));
    case TSceneKind::Ornament: return read(static_cast<const TOrnament&>(object));
    case TSceneKind::None: break;
  }
  return nullptr;
}

}  // namespace

TSceneKind SceneKindOf(const TObject& object) {
  const std::string_view name = object.ClassName();
  // Exact string matches only: a subclass reporting another class name is None here.
  if (name == "TCabinet") return TSceneKind::SingleCabinet;
  if (name == "TCabArray") return TSceneKind::Array;
  if (name == "TCluster") return TSceneKind::Cluster;
  if (name == "TBeamContainer") return TSceneKind::Beam;
  if (name == "TMappingZone") return TSceneKind::Zone;
  if (name == "TOrnament") return TSceneKind::Ornament;
  return TSceneKind::None;
}

bool IsCabinetGroup(TSceneKind kind) {
  return kind == TSceneKind::Array || kind == TSceneKind::Cluster || kind == TSceneKind::Beam;
}

IEditorFrame* EditorFrameOf(const TZeControl3D& object) {
  return ReadLink(object, [](const auto& o) -> IEditorFrame* { return o.GraphicalInterface; });
}

TControl3D* GraphicalObjectOf(const TZeControl3D& object) {
  return ReadLink(object, [](const auto& o) -> TControl3D* { return o.GraphicalObject; });
}

// Returned by value, so the caller gets its own list and can change the group while walking it.
std::vector<TCabinet*> MemberCabinetsOf(const TZeControl3D& object) {
  switch (SceneKindOf(object)) {
    case TSceneKind::Array: return static_cast<const TCabArray&>(object).CabinetList;
    case TSceneKind::Cluster:
    case TSceneKind::Beam: return static_cast<const TCluster&>(object).CabinetList;
    default: return {};
  }
}

void SetSourceActive(TZeControl3D& source, bool active) {
  switch (SceneKindOf(source)) {
    // A single cabinet has no members, so it returns here instead of reaching the loop below.
    case TSceneKind::SingleCabinet: static_cast<TCabinet&>(source).SetActive(active); return;
    case TSceneKind::Array: static_cast<TCabArray&>(source).SetActive(active); break;
    case TSceneKind::Cluster:
    case TSceneKind::Beam: static_cast<TCluster&>(source).SetActive(active); break;
    default: return;
  }
  // Reached only for groups, after the group itself is switched, so each member gets the same
  // state.
  for (TCabinet* cabinet : MemberCabinetsOf(source)) cabinet->SetActive(active);
}

}  // namespace lumira
