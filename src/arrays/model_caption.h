#pragma once
// How the editors name a library cabinet model: its name, followed by
// " (" variant ")" when it has a variant.

#include <string>

#include "model/cab_model.h"

namespace lumira {

inline std::string ModelCaption(const TCabModel& model) {
  if (model.VariantName().empty()) return model.ModelName();
  return model.ModelName() + " (" + model.VariantName() + ")";
}

}  // namespace lumira
