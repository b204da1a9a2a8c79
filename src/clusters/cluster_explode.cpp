// Clusters exploded into single cabinets: each cabinet of the cluster
// becomes a selected single cabinet where it stood, with its model,
// placement, horn, state, lock, layer, preset and process, and the cluster
// goes.

#include <vector>

#include "clusters/clusters.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/cluster.h"
#include "model/events_hold.h"
#include "model/generic_dsp_process.h"
#include "model/user_preset.h"
#include "platform/dialogs.h"
#include "platform/angles.h"

namespace lumira {
namespace {

TNewCabinet ExplodedFrom(const TCabinet& cabinet, const TCluster& cluster) {
  TNewCabinet spec;
  if (const TCabModel* model = cabinet.Model().get()) {
    spec.ModelName = model->ModelName();
    spec.VariantName = model->VariantName();
  }
  spec.Position = cabinet.AbsolutePosition();
  spec.Rotation = {static_cast<float>(cabinet.AbsoluteRotationRadX() * kRadToDeg),
                   static_cast<float>(cabinet.AbsoluteRotationRadY() * kRadToDeg),
                   static_cast<float>(cabinet.AbsoluteRotationRadZ() * kRadToDeg)};
  spec.PlacementType = cluster.Orientation();
  spec.HornRotationIndex = cabinet.HornRotationIndex();
  spec.IsActive = cabinet.Active();
  spec.IsLocked = cabinet.IsLocked();
  spec.Layer = cabinet.MyLayer();
  spec.InternalPreset = cabinet.InternalDSPPreset() != nullptr ? cabinet.InternalDSPPreset()->NumberID : 0;
  spec.ExternalProcess = cabinet.ExternalDSPProcess() != nullptr ? cabinet.ExternalDSPProcess()->NumberID : 0;
  return spec;
}

}  // namespace

// Locks do not keep a cluster from exploding. The selection's views hear
// the cabinets come and the clusters go once, when all have exploded.
void TClusters::ExplodeClusterActionExecute() {
  TProjectDocument& document = FContext.Document;
  if (document.SelectedObjList().Count() == 0) return;
  if (AskYesNo(kExplodeClustersQuestion) != TModalResult::mrYes) return;
  const TProjectDocument::TChangeHold hold = document.HoldChanges();
  const TEventsHold quiet(&FContext.Project);
  const std::vector<TZeControl3D*> selected = document.SelectedObjList().Snapshot();
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    if ((*it)->ClassName() == "TCluster") ExplodeCluster(static_cast<TCluster&>(**it));
  }
}

void TClusters::ExplodeCluster(TCluster& cluster) {
  TProjectDocument& document = FContext.Document;
  for (const TCabinet* cabinet : std::vector<TCabinet*>(cluster.CabinetList)) {
    TCabinet* single = FHost.CreateCabinet(ExplodedFrom(*cabinet, cluster));
    if (single == nullptr) continue;
    single->TZeControl3D::SetIsObjectSelected(true);
    document.SelectedObjList().Add(single);
  }
  FHost.ArrangeCabinetFrames();
  document.SelectedObjList().Remove(&cluster);
  RemoveCluster(&cluster);
}

}  // namespace lumira
