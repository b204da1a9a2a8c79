/*
 * Implements the two fallback sources that do work: mechanics recomputed from the array itself,
 * and cabinet models looked up in the project's detected-models registry.
 */
#include "report/layout/default_report_sources.h"

#include "model/acoustic_project.h"
#include "model/cab_array.h"

namespace lumira {

TRestoreGuard TModelMechanics::ShowArray(TCabArray& array) {
  array_ = &array;
  array.RecalcMechanics();
  array.MechanicalData.ClusterWidth = array.GlobalBounds().Width();
  // Once the guard runs, array_ is null and CableIncluded returns false.
  return TRestoreGuard([this] { array_ = nullptr; });
}

bool TModelMechanics::CableIncluded() const {
  return array_ != nullptr && array_->MechanicalData.IncludeCableInCalculation;
}

std::shared_ptr<const TCabModel> TRegistryModels::CabModel(std::string_view modelName, std::string_view variantName) {
  // With no detected models, every lookup yields null.
  if (!project_.ModelsDetected) return nullptr;
  return project_.ModelsDetected->FindModel(modelName, variantName);
}

}  // namespace lumira
