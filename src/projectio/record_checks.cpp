// Checks on numbers that come from files.
#include "projectio/record_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/layer_list.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "platform/printable_text.h"

namespace lumira {

TZeLayer& LayerAtOrGlobal(const TLayerList& layers, int32_t index) {
  // A negative index or one at or past Count gives the global layer.
  return index >= 0 && index < layers.Count() ? layers.At(index) : layers.GlobalLayer();
}

TGenericDSPProcess* ProcessOrBypass(const TAcousticProject& project, int32_t number) {
  // For numbers 1..N the result is DSPProcessList[n-1]; 0, negatives and numbers past N give the
  // bypass process.
  if (number >= 1 && number <= project.NDSPProcess()) {
    return project.DSPProcessList[static_cast<std::size_t>(number - 1)].get();
  }
  return project.BypassProcess.get();
}

TGenericDSPProcess* StoredProcess(const TAcousticProject& project, const TStoredProcesses& stored, int32_t number) {
  // The sum is taken in 64 bits, so a large stored number cannot overflow. With Offset 3 and Count
  // 2, number 1 gives process 4 and number 3 gives the bypass process.
  const int64_t at = static_cast<int64_t>(stored.Offset) + number;
  if (number < 1 || number > stored.Count || at > project.NDSPProcess()) return project.BypassProcess.get();
  return ProcessOrBypass(project, static_cast<int32_t>(at));
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void ReportDamaged(std::string_view kind, std::string_view name) {
  ShowWarning("The " + std::string(kind) + " " + QuotedName(name) + " of the file is damaged and was left out.");
}

double ClampStored(double value, double low, double high) {
  // A NaN gives low; infinities are clamped to the nearest end.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

}  // namespace lumira
