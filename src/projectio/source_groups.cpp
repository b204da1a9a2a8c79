// Line arrays, clusters and columns between the project and file lists.
#include "projectio/source_groups.h"

#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "projectio/array_records.h"
#include "projectio/cluster_records.h"
#include "projectio/column_records.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

// Walks the groups in project order and appends one record for each group whose dynamic type is
// TObject, filled by `fill`. Groups of any other type are skipped, so the result can be shorter
// than `groups`, and it is empty when none match.
template <class TObject, class TRecord>
std::vector<TRecord> RecordsOf(const std::vector<std::unique_ptr<TCabinetGroup>>& groups,
                               void (*fill)(TRecord&, const TObject&)) {
  std::vector<TRecord> records;
  for (const auto& group : groups) {
    if (const auto* object = dynamic_cast<const TObject*>(group.get())) fill(records.emplace_back(), *object);
  }
  return records;
}

// These overloads let Rebuild read the stored layer number from any record kind. A column keeps
// its layer in its Main cluster record.
int32_t StoredLayer(const rPRJCabArray& record) { return record.LayerID; }
int32_t StoredLayer(const rPRJCluster& record) { return record.LayerID; }
int32_t StoredLayer(const rPRJBeamSteering& record) { return record.Main.LayerID; }

// Builds each record; a built group gets its interface on its layer.
template <class TObject, class TRecord, class TBuild>
std::vector<TZeControl3D*> Rebuild(const std::vector<TRecord>& records, const TGroupRebuild& rebuild, TBuild build,
                                   void (IGroupBuilder::*insert)(TObject&, TZeLayer&)) {
  std::vector<TZeControl3D*> built;
  // Without a model lookup nothing is built. The build lambdas below dereference GroupModels()
  // unchecked, so this return must come before any of them is called.
  if (rebuild.Builder.GroupModels() == nullptr) return built;
  for (const TRecord& record : records) {
    TObject* group = build(record);
    // A record the builder turns down gives null. It gets no layer lookup, no insert and no place
    // in the result, so `built` can be shorter than `records`.
    if (group == nullptr) continue;
    if (rebuild.Select) group->SetIsObjectSelected(true);
    (rebuild.Builder.*insert)(*group, rebuild.LayerOf(StoredLayer(record)));
    built.push_back(group);
  }
  return built;
}

}  // namespace

// When the builder has no model lookup, there is nothing to clear.
void ForgetModelsNotFound(IGroupBuilder& builder) {
  if (TModelLookup* models = builder.GroupModels()) models->ClearModelsNotFound();
}

std::vector<rPRJCabArray> ArrayRecordsOf(const TAcousticProject& project) {
  // The types are spelled out because `fill` is a plain function pointer and the group list is of
  // the base type; RecordsOf cannot deduce TObject from them.
  return RecordsOf<TCabArray, rPRJCabArray>(project.CabArrays, ArrayToProjectRecord);
}

std::vector<rPRJCluster> ClusterRecordsOf(const TAcousticProject& project) {
  return RecordsOf<TCluster, rPRJCluster>(project.Clusters, ClusterToProjectRecord);
}

std::vector<rPRJBeamSteering> BeamRecordsOf(const TAcousticProject& project) {
  return RecordsOf<TBeamContainer, rPRJBeamSteering>(project.Beams, BeamSteeringToProjectRecord);
}

std::vector<TZeControl3D*> RebuildArrays(const std::vector<rPRJCabArray>& records, const TGroupRebuild& rebuild) {
  const auto build = [&](const rPRJCabArray& record) -> TCabArray* {
    const TArrayFromRecord made =
        ArrayFromRecord(record, rebuild.Offset, rebuild.Project, *rebuild.Builder.GroupModels(), rebuild.Processes);
    // ArrayFromRecord can add an array to the project and still report it incomplete. Such an
    // array is removed from the project again, and null is returned so that Rebuild skips it. A
    // null array with no completeness flag is passed through as null.
    if (made.Array != nullptr && !made.Complete) {
      rebuild.Project.RemoveArray(made.Array);
      return nullptr;
    }
    return made.Array;
  };
  // Only the group type is given; the record type and the lambda's type are deduced from the
  // arguments.
  return Rebuild<TCabArray>(records, rebuild, build, &IGroupBuilder::InsertArray);
}

std::vector<TZeControl3D*> RebuildClusters(const std::vector<rPRJCluster>& records, const TGroupRebuild& rebuild) {
  const auto build = [&](const rPRJCluster& record) {
    return ClusterFromRecord(record, rebuild.Offset, rebuild.Project, *rebuild.Builder.GroupModels(),
                             rebuild.Processes);
  };
  return Rebuild<TCluster>(records, rebuild, build, &IGroupBuilder::InsertCluster);
}

std::vector<TZeControl3D*> RebuildBeams(const std::vector<rPRJBeamSteering>& records, const TGroupRebuild& rebuild) {
  const auto build = [&](const rPRJBeamSteering& record) {
    return BeamFromRecord(record, rebuild.Offset, rebuild.Project, *rebuild.Builder.GroupModels(), rebuild.Processes);
  };
  return Rebuild<TBeamContainer>(records, rebuild, build, &IGroupBuilder::InsertBeam);
}

}  // namespace lumira
