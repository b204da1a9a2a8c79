/*
 * Gives a sound-system group its counts and bounds by scanning ObjectList at each call, so they
 * reflect the list as it stands. Most counts go by dynamic type, but clusters and beams match the
 * exact class name. Bounds merge each member's box, with line arrays and clusters boxed by their
 * elements and cabinets. The destructor runs FreeClass, which unlinks only the members that still
 * point back here.
 */
#include "model/sound_system.h"

#include <algorithm>

#include "model/bounds_union.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"

namespace lumira {

namespace {

// Counts members whose dynamic type is T or derives from it.
template <typename T>
int CountOf(const std::vector<TZeControl3D*>& list) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](const TZeControl3D* o) { return dynamic_cast<const T*>(o); }));
}

// Exact name match: a derived class that reports its own ClassName is left out, which keeps beams
// out of the cluster count.
int CountNamed(const std::vector<TZeControl3D*>& list, std::string_view className) {
  return static_cast<int>(std::count_if(list.begin(), list.end(),
                                         [className](const TZeControl3D* o) { return o->ClassName() == className; }));
}

// A member's box in the scene: a line array's or a cluster's own node has
// no size, their elements and cabinets do.
TBoundingBox MemberBounds(const TZeControl3D* member) {
  if (const auto* array = dynamic_cast<const TCabArray*>(member)) return array->GlobalBounds();
  if (const auto* cluster = dynamic_cast<const TCluster*>(member)) return cluster->CabinetsGlobalBounds();
  return member->GlobalBounds();
}

}  // namespace

TSystem::TSystem(TAcousticProject& owner) : TControl3D(nullptr), FMyAcousticProject(owner) {}

TSystem::~TSystem() { FreeClass(); }

void TSystem::FreeClass() {
  for (TZeControl3D* member : ObjectList) {
    // A member that already points to another group keeps that link.
    if (member->MySystem() == this) member->SetMySystem(nullptr);
  }
  ObjectList.clear();
}

int TSystem::NObjects() const { return static_cast<int>(ObjectList.size()); }
int TSystem::NCabinets() const { return CountOf<TCabinet>(ObjectList); }
int TSystem::NCabArrays() const { return CountOf<TCabArray>(ObjectList); }
int TSystem::NClusters() const { return CountNamed(ObjectList, "TCluster"); }
int TSystem::NBeams() const { return CountNamed(ObjectList, "TBeamContainer"); }
int TSystem::NMappingZones() const { return CountOf<TMappingZone>(ObjectList); }
int TSystem::NOrnaments() const { return CountOf<TOrnament>(ObjectList); }

TBoundingBox TSystem::GlobalBounds() const { return UnionOfBounds(ObjectList, MemberBounds); }

TBoundingBox TSystem::LocalBounds() const { return CentredLike(GlobalBounds()); }

}  // namespace lumira
