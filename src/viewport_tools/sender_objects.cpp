/*
 * Finds the model object behind the 3D control that raised a mouse event. Each lookup first reads
 * the control's tag, accepted only under an exact class name. For cabinets and ornaments it also
 * walks the project's lists when the tag does not settle it. DropInfoOf uses these lookups to
 * describe what a drop lands on: a zone's surface, a cabinet's mesh with the base to stack on, an
 * ornament's mesh, or nothing.
 */
#include "viewport_tools/sender_objects.h"

#include <string_view>

#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cabinet.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/group_mesh.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"

namespace lumira {
namespace {

// A subclass whose class name differs gives null, not a cast.
template <typename T>
T* TagOf(const TControl3D& sender, std::string_view className) {
  TObject* tag = sender.TagObject();
  return tag != nullptr && tag->ClassName() == className ? static_cast<T*>(tag) : nullptr;
}

// The sender counts as shown by an object only when it is that object's first child.
bool ShownByFirstChild(const TControl3D* shown, const TControl3D& sender) {
  return shown != nullptr && shown->Child(0) == &sender;
}

}  // namespace

TCabinet* CabinetFromSender(const TAcousticProject& project, const TControl3D& sender) {
  // A single cabinet's mesh names its cabinet: no walk of thousands of them
  // for each one drawn.
  auto* tagged = TagOf<TCabinet>(sender, "TCabinet");
  // The tag alone is not enough: the tagged cabinet must also show this sender as its first child.
  if (tagged != nullptr && ShownByFirstChild(tagged->GraphicalObject, sender)) return tagged;
  // Nor a group's mesh, which names its cabinet's place in the group.
  const TGroupMeshName named = GroupMeshName(sender);
  if (named.Cabinet != nullptr) return named.Cabinet;
  // A mesh named for a group but not placed in it belongs to no cabinet, so the walk below is
  // skipped.
  if (named.Group != nullptr && !named.Placed) return nullptr;
  // The fallback walk: single cabinets, then arrays, then clusters and beams, first match
  // returned.
  for (const auto& cabinet : project.Cabinets)
    if (ShownByFirstChild(cabinet->GraphicalObject, sender)) return cabinet.get();
  for (const auto& array : project.CabArrays)
    for (TCabinet* cabinet : array->CabinetList)
      if (cabinet->GraphicalObject == &sender) return cabinet;
  for (const auto* groups : {&project.Clusters, &project.Beams})
    for (const auto& group : *groups)
      for (TCabinet* cabinet : group->CabinetList)
        if (ShownByFirstChild(cabinet->GraphicalObject, sender)) return cabinet;
  return nullptr;
}

TOrnament* OrnamentFromSender(const TAcousticProject& project, const TControl3D& sender) {
  // An ornament's model copy names its ornament, as a cabinet's mesh does.
  auto* tagged = TagOf<TOrnament>(sender, "TOrnament");
  if (tagged != nullptr && ShownByFirstChild(tagged->GraphicalObject, sender)) return tagged;
  for (const auto& ornament : project.Ornaments)
    if (ShownByFirstChild(ornament->GraphicalObject, sender)) return ornament.get();
  return nullptr;
}

TMappingZone* ZoneFromSender(const TControl3D& sender) { return TagOf<TMappingZone>(sender, "TMappingZone"); }
TCabArray* ArrayFromSender(const TControl3D& sender) { return TagOf<TCabArray>(sender, "TCabArray"); }
TCluster* ClusterFromSender(const TControl3D& sender) { return TagOf<TCluster>(sender, "TCluster"); }
TBeamContainer* BeamFromSender(const TControl3D& sender) { return TagOf<TBeamContainer>(sender, "TBeamContainer"); }
TMicPoint* MicFromSender(const TControl3D& sender) { return TagOf<TMicPoint>(sender, "TMicPoint"); }

// A zone is tried first, then a cabinet that has a model, then an ornament; otherwise the drop is
// returned as default-constructed.
TDropInfo DropInfoOf(const TAcousticProject& project, const TControl3D& sender) {
  TDropInfo drop;
  if (const TMappingZone* zone = ZoneFromSender(sender)) {
    drop.Target = TDropTarget::ZoneSurface;
    drop.ZoneListenLevel = zone->ListenLevel();
    drop.ZoneRotation = zone->RotationAngle();
  } else if (const TCabinet* cabinet = CabinetFromSender(project, sender); cabinet != nullptr && cabinet->Model()) {
    const TCabModel& model = *cabinet->Model();
    drop.Target = TDropTarget::CabinetMesh;
    // The base keeps the cabinet's position, its Y and Z turns, RotX, the model's size, and
    // whether its placement is the model's default.
    drop.Base = TStackBase{cabinet->Position(), cabinet->RotationAngle().Y, cabinet->RotationAngle().Z,
                           cabinet->RotX(), {model.Width, model.Height, model.Depth},
                           cabinet->PlacementType() == model.DefaultPlacement};
  } else if (OrnamentFromSender(project, sender) != nullptr) {
    drop.Target = TDropTarget::OrnamentMesh;
  }
  return drop;
}

}  // namespace lumira
