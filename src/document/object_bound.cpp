// The bound on what a project holds.
#include "document/object_bound.h"

#include "document/layer_list.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/cabinet_group.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"

namespace lumira {
namespace {

// A group counts as itself and each of its elements.
int64_t GroupObjects(const std::vector<std::unique_ptr<TCabinetGroup>>& groups) {
  int64_t sum = 0;
  // A cluster of 4 cabinets counts 5.
  for (const auto& group : groups) sum += 1 + static_cast<int64_t>(group->CabinetList.size());
  return sum;
}

int64_t ArrayObjects(const std::vector<std::unique_ptr<TCabinetGroup>>& arrays) {
  int64_t sum = 0;
  // Entries of CabArrays are static_cast to TCabArray, so each must be one. An array counts 1 plus
  // its NObjects().
  for (const auto& array : arrays) sum += 1 + static_cast<const TCabArray&>(*array).NObjects();
  return sum;
}

bool Refused(const std::string& refusal) {
  // An empty string means no refusal, and nothing is shown.
  if (refusal.empty()) return false;
  ShowWarning(refusal);
  return true;
}

std::string TooManyText(int64_t count, const char* kind, int64_t most) {
  return std::to_string(count) + " " + kind + " are more than the " + std::to_string(most) + " a project may hold";
}

// Empty when `added` more of a kind fit beside `held`; else the refusal
// `text` words for the count the project would reach.
template <class Text>
std::string RefusalOfKind(int64_t held, int64_t added, int64_t most, Text text) {
  const int64_t total = held + added;
  // Additions of zero or less never refuse, even in a project already past the bound. For example,
  // held 11990, added 14, most 12000 gives a total of 12004, worded as "12004 objects are more
  // than the 12000 a project may hold".
  return added > 0 && total > most ? text(total) : std::string();
}

}  // namespace

std::string TooManyObjectsText(int64_t objects, int64_t most) { return TooManyText(objects, "objects", most); }
std::string TooManyColumnsText(int64_t columns) { return TooManyText(columns, "beam-steering columns", kMostColumns); }
std::string TooManyOverlaysText(int64_t overlays) { return TooManyText(overlays, "overlays", kMostOverlays); }
std::string TooManyColumnObjectsText(int64_t objects) {
  return TooManyText(objects, "objects of beam-steering columns", kMostColumnObjects);
}

std::string TooManyOutlinePointsText(int64_t points) {
  return std::to_string(points) + " outline points are more than the " + std::to_string(kMostOutlinePoints) +
         " a zone may hold";
}

int64_t ObjectsIn(const TAcousticProject& p, const TLayerList& layers) {
  // Every layer counts, the global one included; clusters and columns count as in GroupObjects.
  return int64_t{p.NCabinets()} + ArrayObjects(p.CabArrays) + GroupObjects(p.Clusters) + GroupObjects(p.Beams) +
         p.NMappingZones() + p.NOrnaments() + p.NMics() + layers.Count() + p.NDSPProcess() + p.NOverlays();
}

int64_t ObjectsIn(const TProjectDocument& document) { return ObjectsIn(document.Project(), document.Layers()); }

int64_t ObjectsOf(const TZeControl3D& object) {
  // TCabArray is tested first: arrays are held as TCabinetGroup pointers, so testing the group
  // first would count an array by its CabinetList instead of NObjects().
  if (const auto* array = dynamic_cast<const TCabArray*>(&object)) return 1 + int64_t{array->NObjects()};
  if (const auto* group = dynamic_cast<const TCabinetGroup*>(&object)) {
    return 1 + static_cast<int64_t>(group->CabinetList.size());
  }
  return 1;
}

TAddition HeldIn(const TProjectDocument& document) {
  const TAcousticProject& project = document.Project();
  int64_t points = 0;
  // Summed over every zone, for the project-wide bound rather than one zone's.
  for (const auto& zone : project.MappingZones) points += static_cast<int64_t>(zone->PolygonPoints.size());
  // ColumnObjects is GroupObjects of Beams: each column plus its cabinets.
  return {ObjectsIn(document), int64_t{project.NBeamSteerings()}, int64_t{project.NOverlays()},
          GroupObjects(project.Beams), points};
}

std::string RefusalToAdd(int64_t objects, int64_t added) {
  return RefusalOfKind(objects, added, kMostObjects, [](int64_t n) { return TooManyObjectsText(n); });
}

std::string RefusalToAdd(const TAddition& held, const TAddition& added) {
  // All five refusals are built, then the first non-empty one is returned, so objects are reported
  // before columns, overlays, column objects and outline points.
  for (std::string refusal : {RefusalToAdd(held.Objects, added.Objects),
                              RefusalOfKind(held.Columns, added.Columns, kMostColumns, TooManyColumnsText),
                              RefusalOfKind(held.Overlays, added.Overlays, kMostOverlays, TooManyOverlaysText),
                              RefusalOfKind(held.ColumnObjects, added.ColumnObjects, kMostColumnObjects,
                                            TooManyColumnObjectsText),
                              RefusalOfKind(held.OutlinePoints, added.OutlinePoints, kMostProjectOutlinePoints,
                                            TooManyProjectOutlinePointsText)}) {
    if (!refusal.empty()) return refusal;
  }
  return {};
}

bool RoomFor(const TProjectDocument& document, const TAddition& added) {
  return !Refused(RefusalToAdd(HeldIn(document), added));
}

// Only Objects is set, so only the object bound can refuse.
bool RoomForObjects(const TProjectDocument& document, int64_t added) { return RoomFor(document, {.Objects = added}); }

bool RoomForOutlinePoints(int64_t points) {
  // One zone's outline checked alone; a count equal to the bound still fits.
  return !Refused(points > kMostOutlinePoints ? TooManyOutlinePointsText(points) : std::string());
}

std::string TooManyProjectOutlinePointsText(int64_t points) {
  return TooManyText(points, "outline points", kMostProjectOutlinePoints);
}


}  // namespace lumira
