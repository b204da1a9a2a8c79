#include "library/model_relink.h"

#include <algorithm>
#include <set>

#include "model/array_element.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "model/project_operation.h"

namespace lumira {
namespace {

template <class Model>
std::shared_ptr<Model> Fresh(const TModelRegistry<Model>& registry, const std::shared_ptr<Model>& old) {
  return old ? registry.FindModel(old->ModelName(), old->VariantName()) : nullptr;
}

std::set<const TCabinet*> BeamCabinets(const TAcousticProject& project) {
  std::set<const TCabinet*> cabinets;
  for (const auto& beam : project.Beams) cabinets.insert(beam->CabinetList.begin(), beam->CabinetList.end());
  return cabinets;
}

void RelinkCabinets(TAcousticProject& project) {
  const auto skipped = BeamCabinets(project);
  for (TCabinet* cabinet : project.AllCabinets()) {
    if (skipped.count(cabinet) != 0) continue;
    if (auto fresh = Fresh(*project.ModelsDetected, cabinet->Model())) cabinet->RelinkModel(std::move(fresh));
  }
}

void RelinkClusters(TAcousticProject& project) {
  for (const auto& group : project.Clusters) {
    auto* cluster = dynamic_cast<TCluster*>(group.get());
    if (cluster == nullptr) continue;
    if (auto fresh = Fresh(*project.ModelsDetected, cluster->Model())) cluster->SetModel(std::move(fresh));
  }
}

void RelinkFrames(TAcousticProject& project) {
  for (const auto& group : project.CabArrays) {
    auto* array = dynamic_cast<TCabArray*>(group.get());
    if (array == nullptr) continue;
    for (TControl3D* element : array->ArrayList) {
      auto* frame = dynamic_cast<TRiggingFrame*>(element);
      if (frame == nullptr) continue;
      if (auto fresh = Fresh(*project.FramesDetected, frame->Model())) frame->RelinkModel(std::move(fresh));
    }
  }
}

bool HasPlacedObjects(const TAcousticProject& project) {
  return !project.Cabinets.empty() || !project.CabArrays.empty() || !project.Clusters.empty() ||
         !project.Ornaments.empty();
}

}  // namespace

void RelinkPlacedModels(TAcousticProject& project) {
  if (!HasPlacedObjects(project)) return;
  TProjectOperation operation(project, "", {.Busy = false, .Stop = true});
  RelinkCabinets(project);
  RelinkClusters(project);
  RelinkFrames(project);
  project.RelinkOrnamentModels();
}

}  // namespace lumira
