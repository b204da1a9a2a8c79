#pragma once
// The project's registries of library models found on disk.
//
// A registry shares its models: a cabinet built on a model keeps its own
// std::shared_ptr, so a rebuilt registry never leaves it pointing at a
// freed model. FindModel re-links an object to the model of the same name
// in the new registry.

#include <memory>
#include <string_view>
#include <vector>

#include "model/cab_model.h"
#include "model/rig_frame_model.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

template <typename Model>
class TModelRegistry {
public:
  TModelRegistry(const TPhysicalSpace& physicalSpace, TAcousticProject* owner)
      : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {}

  int Count() const { return static_cast<int>(FModels.size()); }
  // The same count keeps every model; any other count releases them all and
  // fills every entry with a fresh default model (the library scan sets the
  // count once, then fills the models). Negative counts are ignored.
  void SetCount(int value) {
    if (value < 0 || value == Count()) return;
    FModels.clear();
    FModels.reserve(static_cast<size_t>(value));
    for (int i = 0; i < value; ++i) {
      FModels.push_back(std::make_shared<Model>(FPhysicalSpace, FMyAcousticProject));
    }
  }

  // Puts these models in place of the registry's (a library scan loads
  // fresh models, so none in use is written over).
  void Assign(std::vector<std::shared_ptr<Model>> models) { FModels = std::move(models); }

  // Checked access (std::out_of_range).
  const std::shared_ptr<Model>& At(int index) const { return FModels.at(static_cast<size_t>(index)); }
  const std::vector<std::shared_ptr<Model>>& Models() const { return FModels; }

  // The first model with this model and variant name, or null.
  std::shared_ptr<Model> FindModel(std::string_view modelName, std::string_view variantName) const {
    for (const auto& m : FModels) {
      if (m->ModelName() == modelName && m->VariantName() == variantName) return m;
    }
    return nullptr;
  }

  const TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  bool IsCalculating = false;

private:
  const TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  std::vector<std::shared_ptr<Model>> FModels;
};

class TModelsDetected : public TModelRegistry<TCabModel> {
public:
  using TModelRegistry::TModelRegistry;
  int NModelsDetected() const { return Count(); }
  void SetNModelsDetected(int value) { SetCount(value); }
  const std::shared_ptr<TCabModel>& CabModel(int index) const { return At(index); }
};

class TFramesDetected : public TModelRegistry<TRigFrameModel> {
public:
  using TModelRegistry::TModelRegistry;
  int NFramesDetected() const { return Count(); }
  void SetNFramesDetected(int value) { SetCount(value); }
  const std::shared_ptr<TRigFrameModel>& FrameModel(int index) const { return At(index); }
};

}  // namespace lumira
