// The bound on what a project holds.
#include "document/object_bound.h"

#include "document/layer_list.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/cabinet_group.h"
#include "platform/dialogs.h"

namespace lumira {
namespace {

// A group counts as itself and each of its elements.
int64_t GroupObjects(const std::vector<std::unique_ptr<TCabinetGroup>>& groups) {
  int64_t sum = 0;
  for (const auto& group : groups) sum += 1 + static_cast<int64_t>(group->CabinetList.size());
  return sum;
}

int64_t ArrayObjects(const std::vector<std::unique_ptr<TCabinetGroup>>& arrays) {
  int64_t sum = 0;
  for (const auto& array : arrays) sum += 1 + static_cast<const TCabArray&>(*array).NObjects();
  return sum;
}

bool Refused(const std::string& refusal) {
  if (refusal.empty()) return false;
  ShowWarning(refusal);
  return true;
}

}  // namespace

std::string TooManyObjectsText(int64_t objects, int64_t most) {
  return std::to_string(objects) + " objects are more than the " + std::to_string(most) + " a project may hold";
}

std::string TooManyOutlinePointsText(int64_t points) {
  return std::to_string(points) + " outline points are more than the " + std::to_string(kMostOutlinePoints) +
         " a zone may hold";
}

int64_t ObjectsIn(const TAcousticProject& p, const TLayerList& layers) {
  return int64_t{p.NCabinets()} + ArrayObjects(p.CabArrays) + GroupObjects(p.Clusters) + GroupObjects(p.Beams) +
         p.NMappingZones() + p.NOrnaments() + p.NMics() + layers.Count() + p.NDSPProcess() + p.NOverlays();
}

int64_t ObjectsIn(const TProjectDocument& document) { return ObjectsIn(document.Project(), document.Layers()); }

int64_t ObjectsOf(const TZeControl3D& object) {
  if (const auto* array = dynamic_cast<const TCabArray*>(&object)) return 1 + int64_t{array->NObjects()};
  if (const auto* group = dynamic_cast<const TCabinetGroup*>(&object)) {
    return 1 + static_cast<int64_t>(group->CabinetList.size());
  }
  return 1;
}

std::string RefusalToAdd(int64_t objects, int64_t added) {
  const int64_t total = objects + added;
  return added > 0 && total > kMostObjects ? TooManyObjectsText(total) : std::string();
}

bool RoomForObjects(const TProjectDocument& document, int64_t added) {
  return !Refused(RefusalToAdd(ObjectsIn(document), added));
}

bool RoomForOutlinePoints(int64_t points) {
  return !Refused(points > kMostOutlinePoints ? TooManyOutlinePointsText(points) : std::string());
}

}  // namespace lumira
