// Checks on numbers that come from files.
#include "projectio/record_checks.h"

#include <algorithm>
#include <cmath>

#include "document/layer_list.h"
#include "model/acoustic_project.h"

namespace lumira {

TZeLayer& LayerAtOrGlobal(const TLayerList& layers, int32_t index) {
  return index >= 0 && index < layers.Count() ? layers.At(index) : layers.GlobalLayer();
}

TGenericDSPProcess* ProcessOrBypass(const TAcousticProject& project, int32_t number) {
  if (number >= 1 && number <= project.NDSPProcess()) {
    return project.DSPProcessList[static_cast<std::size_t>(number - 1)].get();
  }
  return project.BypassProcess.get();
}

double ClampStored(double value, double low, double high) {
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

}  // namespace lumira
