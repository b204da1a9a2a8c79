// Clusters and their records.
#include "projectio/cluster_records.h"

#include <memory>

#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/cluster.h"
#include "projectio/cabinet_records.h"
#include "projectio/point_records.h"
#include "projectio/record_checks.h"

namespace lumira {

// The record is reset first, so a cluster with no model stores empty model and variant names. The
// rotation is folded, so 270 is stored as -90.
void ClusterToProjectRecord(rPRJCluster& record, const TCluster& cluster) {
  record = rPRJCluster{};
  if (cluster.Model()) {
    record.ModelName.SetText(cluster.Model()->ModelName());
    record.VariantName.SetText(cluster.Model()->VariantName());
  }
  record.ClusterName.SetText(cluster.Name);
  record.Position = ToRecordPoint(cluster.Position());
  record.Rotation = ToFoldedRotation(cluster.RotationAngle());
  record.ClusterMounting = static_cast<uint8_t>(cluster.ClusterMounting());
  record.ClusterDistribution = static_cast<uint8_t>(cluster.ClusterDistribution());
  record.CabOrientation = static_cast<uint8_t>(cluster.Orientation());
  record.Active = cluster.Active() ? 1 : 0;
  record.IsSelected = cluster.IsObjectSelected() ? 1 : 0;
  record.IsLocked = cluster.IsLocked() ? 1 : 0;
  record.IsSubArrangement = cluster.IsSubArrangement() ? 1 : 0;
  record.SubArrangementType = static_cast<uint8_t>(cluster.SubArrangementType());
  // One item is written per cabinet, in list order, and ApplyGroupRecord later matches them to the
  // group's cabinets by index.
  record.NCabinets = cluster.NCabinets();
  for (const TCabinet* cabinet : cluster.CabinetList) {
    rPRJArrayItem& item = record.CabinetList.emplace_back();
    CabinetToItemRecord(item, *cabinet, 0);
  }
  record.AngularHAngle = cluster.AngularHAngle();
  record.AngularVAngle = cluster.AngularVAngle();
  record.AngularRadius = cluster.AngularRadius();
  record.LinearHSpace = cluster.LinearHSpace();
  record.LinearVSpace = cluster.LinearVSpace();
  record.QuantityH = cluster.QuantityH();
  record.QuantityV = cluster.QuantityV();
  record.LayerID = cluster.LayerNumber();
  record.IsInvDirection = cluster.IsInvDirection() ? 1 : 0;
}

namespace {

// A grid is usable only when its quantities multiply to exactly the cabinets stored, so 3 by 4
// needs 12 items. The product is taken in 64 bits so large quantities cannot overflow. Any
// quantity below 1 fails before the product is taken.
bool IsUsableGroupRecord(const rPRJCluster& r) {
  if (!IsFiniteRecordPoint(r.Position) || !IsFiniteRecordPoint(r.Rotation)) return false;
  if (!AllFinite({r.AngularHAngle, r.AngularVAngle, r.AngularRadius, r.LinearHSpace, r.LinearVSpace})) return false;
  if (r.QuantityH < 1 || r.QuantityV < 1) return false;
  return static_cast<int64_t>(r.QuantityH) * r.QuantityV == static_cast<int64_t>(r.CabinetList.size());
}

}  // namespace

// The record is checked before the lookup, so a damaged record is reported under `kind` and never
// reaches the lookup.
std::shared_ptr<TCabModel> GroupModelOfRecord(const rPRJCluster& record, std::string_view kind, TModelLookup& lookup) {
  if (!IsUsableGroupRecord(record)) {
    ReportDamaged(kind, record.ClusterName.Text());
    return nullptr;
  }
  return lookup.GetCabModelByName(record.ModelName.Text(), record.VariantName.Text());
}

// The X rotation is dropped and set to 0. Each enum byte goes through OrdinalOr with that enum's
// count and a fallback value.
void ApplyGroupRecord(const rPRJCluster& record, const TPoint3D& offset, TCluster& group,
                      const TAcousticProject& project, const TStoredProcesses& processes) {
  group.Name = record.ClusterName.Text();
  group.SetPosition(OffsetRecordPoint(record.Position, offset));
  group.SetRotationAngle({0, record.Rotation.Y.Get(), record.Rotation.Z.Get()});
  group.SetClusterMounting(OrdinalOr(record.ClusterMounting, 5, TArrayMounting::zeaMatrix));
  group.SetIsInvDirection(record.IsInvDirection != 0);
  group.SetClusterDistribution(OrdinalOr(record.ClusterDistribution, 4, TClusterDistribution::zeaLinear));
  group.SetOrientation(OrdinalOr(record.CabOrientation, 2, TCabPlacement::zeaVertical));
  group.SetActive(record.Active != 0);
  group.SetIsObjectSelected(record.IsSelected != 0);
  group.SetIsLocked(record.IsLocked != 0);
  group.SetIsSubArrangement(record.IsSubArrangement != 0);
  group.SetSubArrangementType(OrdinalOr(record.SubArrangementType, 5, TSubArrangementType::zeaBroadside));
  group.SetAngularHAngle(record.AngularHAngle);
  group.SetAngularVAngle(record.AngularVAngle);
  group.SetAngularRadius(record.AngularRadius);
  group.SetLinearHSpace(record.LinearHSpace);
  group.SetLinearVSpace(record.LinearVSpace);
  group.SetQuantityH(record.QuantityH);
  group.SetQuantityV(record.QuantityV);
  // The loop runs over the smaller list. Stored items past the group's cabinets are ignored, and
  // cabinets past the stored items keep their defaults. It comes after the quantities because they
  // fill group.CabinetList.
  const std::size_t n = std::min(record.CabinetList.size(), group.CabinetList.size());
  for (std::size_t i = 0; i < n; ++i) ApplyItemRecord(record.CabinetList[i], *group.CabinetList[i], project, processes);
}

TCluster* ClusterFromRecord(const rPRJCluster& record, const TPoint3D& offset, TAcousticProject& project,
                            TModelLookup& lookup, const TStoredProcesses& processes) {
  auto model = GroupModelOfRecord(record, "cluster", lookup);
  if (!model) return nullptr;
  // The placement is read before ApplyGroupRecord because the constructor needs it.
  const auto placement = OrdinalOr(record.CabOrientation, 2, TCabPlacement::zeaVertical);
  TCluster* cluster =
      project.AddCluster(std::make_unique<TCluster>(project.PhysicalSpace(), project, std::move(model), placement));
  // NClusters already counts the new cluster, so the third cluster added gets 3.
  cluster->NumberID = project.NClusters();
  ApplyGroupRecord(record, offset, *cluster, project, processes);
  return cluster;
}

}  // namespace lumira
