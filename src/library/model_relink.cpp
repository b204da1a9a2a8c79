/*
 * Moves placed objects onto the models of the freshly scanned registries. Each kind of object has
 * its own pass and each pass records the objects whose model changed; cabinets, clusters, columns
 * and frames are matched by model and variant name, and an object whose name the registry no
 * longer has, or whose entry is the very model it already uses, is left alone. The passes run
 * inside one project operation, and nothing happens at all when nothing is placed. Cabinets of
 * beam-steering columns are skipped by the cabinet pass because the column pass moves them
 * together with their column.
 */
#include "library/model_relink.h"

#include <algorithm>
#include <set>

#include "model/array_element.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "model/project_operation.h"

namespace lumira {
namespace {

template <class Model>
std::shared_ptr<Model> Fresh(const TModelRegistry<Model>& registry, const std::shared_ptr<Model>& old) {
  // A null old model gives null, which Relink treats as nothing to do.
  return old ? registry.FindModel(old->ModelName(), old->VariantName()) : nullptr;
}

// Columns move their cabinets themselves, with their beams.
std::set<const TCabinet*> BeamCabinets(const TAcousticProject& project) {
  std::set<const TCabinet*> cabinets;
  // Every cabinet that any beam container lists.
  for (const auto& beam : project.Beams) cabinets.insert(beam->CabinetList.begin(), beam->CabinetList.end());
  return cabinets;
}

// Moves `object` onto the fresh model of its model's name, when the
// registry has another one.
template <class Object, class Model, class Move>
void Relink(Object& object, const TModelRegistry<Model>& registry, Move move, std::vector<TControl3D*>& moved) {
  auto fresh = Fresh(registry, object.Model());
  // Equal pointers mean the registry still holds the model the object uses, so the object is
  // neither touched nor added to moved.
  if (!fresh || fresh == object.Model()) return;
  move(object, std::move(fresh));
  moved.push_back(&object);
}

void RelinkCabinets(TAcousticProject& project, std::vector<TControl3D*>& moved) {
  const auto skipped = BeamCabinets(project);
  for (TCabinet* cabinet : project.AllCabinets()) {
    // Skipped here so only their column appears in moved and the move happens once, in
    // RelinkColumns.
    if (skipped.count(cabinet) != 0) continue;
    Relink(*cabinet, *project.ModelsDetected, [](TCabinet& c, auto m) { c.RelinkModel(std::move(m)); }, moved);
  }
}

void RelinkClusters(TAcousticProject& project, std::vector<TControl3D*>& moved) {
  for (const auto& group : project.Clusters) {
    // Entries of Clusters that are not TCluster are passed over.
    auto* cluster = dynamic_cast<TCluster*>(group.get());
    if (cluster == nullptr) continue;
    Relink(*cluster, *project.ModelsDetected, [](TCluster& c, auto m) { c.SetModel(std::move(m)); }, moved);
  }
}

// A column's cabinets rebuild their sources on the fresh model: its beams
// take the new sources at once and design their processes again.
void RelinkColumns(TAcousticProject& project, std::vector<TControl3D*>& moved) {
  for (const auto& group : project.Beams) {
    auto* column = dynamic_cast<TBeamContainer*>(group.get());
    if (column == nullptr) continue;
    // Order matters: the cabinets take the model before the column does, the beams are given
    // sources only after both, and each beam's process is computed last, from those sources.
    Relink(
        *column, *project.ModelsDetected,
        [](TBeamContainer& c, const std::shared_ptr<TCabModel>& m) {
          for (TCabinet* cabinet : c.CabinetList) cabinet->RelinkModel(m);
          c.SetModel(m);
          c.AssignSourcesOnBeams();
          for (TSingleBeam* beam : c.SingleBeams) beam->CalcBeamProcess();
        },
        moved);
  }
}

void RelinkFrames(TAcousticProject& project, std::vector<TControl3D*>& moved) {
  for (const auto& group : project.CabArrays) {
    auto* array = dynamic_cast<TCabArray*>(group.get());
    if (array == nullptr) continue;
    // Only the rigging frames among the array's elements are relinked in this pass; every other
    // element is skipped.
    for (TControl3D* element : array->ArrayList) {
      auto* frame = dynamic_cast<TRiggingFrame*>(element);
      if (frame == nullptr) continue;
      Relink(*frame, *project.FramesDetected, [](TRiggingFrame& f, auto m) { f.RelinkModel(std::move(m)); }, moved);
    }
  }
}

void RelinkOrnaments(TAcousticProject& project, std::vector<TControl3D*>& moved) {
  std::vector<const TOrnaModel*> before;
  // The model pointers are captured first because RelinkOrnamentModels does its own matching; an
  // ornament counts as moved when its model pointer differs afterwards, compared position by
  // position.
  for (const auto& o : project.Ornaments) before.push_back(o->Model().get());
  project.RelinkOrnamentModels();
  for (std::size_t i = 0; i < project.Ornaments.size(); ++i) {
    if (project.Ornaments[i]->Model().get() != before[i]) moved.push_back(project.Ornaments[i].get());
  }
}

bool HasPlacedObjects(const TAcousticProject& project) {
  return !project.Cabinets.empty() || !project.CabArrays.empty() || !project.Clusters.empty() ||
         !project.Beams.empty() || !project.Ornaments.empty();
}

}  // namespace

std::vector<TControl3D*> RelinkPlacedModels(TAcousticProject& project) {
  std::vector<TControl3D*> moved;
  // Returning early also avoids opening a project operation.
  if (!HasPlacedObjects(project)) return moved;
  // The operation lives until the function returns, so all five passes run while it is open.
  TProjectOperation operation(project, "", {.Busy = false, .Stop = true});
  RelinkCabinets(project, moved);
  RelinkClusters(project, moved);
  RelinkColumns(project, moved);
  RelinkFrames(project, moved);
  RelinkOrnaments(project, moved);
  return moved;
}

}  // namespace lumira
