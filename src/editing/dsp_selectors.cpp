/*
 * Converts between selector item indexes and the DSP objects they select, checking bounds when an
 * item becomes an object.
 */
#include "editing/dsp_selectors.h"

#include "model/acoustic_project.h"
#include "model/cab_model.h"
#include "model/cabinet.h"
#include "model/generic_dsp_process.h"
#include "model/user_preset.h"

namespace lumira {

TGenericDSPProcess* ExternalProcessOfItem(const TAcousticProject& project, int item) {
  if (item == 0) return project.BypassProcess.get();
  // Item n is list entry n-1 because item 0 is the bypass; a negative item or one past NDSPProcess
  // gives nullptr.
  if (item < 1 || item > project.NDSPProcess()) return nullptr;
  return project.DSPProcessList[static_cast<std::size_t>(item - 1)].get();
}

int ExternalProcessItem(const TGenericDSPProcess* process) {
  // There is no range check: the item is the NumberID as stored.
  return process == nullptr ? -1 : process->NumberID;
}

std::shared_ptr<TUserPreset> InternalPresetOfItem(const TCabModel& model, int item) {
  if (item < 0 || item >= model.NDSPPresets()) return nullptr;
  return model.DSPPresets[static_cast<std::size_t>(item)];
}

int InternalPresetItem(const TCabinet& cabinet) {
  const std::shared_ptr<TUserPreset>& preset = cabinet.InternalDSPPreset();
  // NumberID counts from 1 and items count from 0, so NumberID 3 shows as item 2.
  return preset == nullptr ? -1 : preset->NumberID - 1;
}

}  // namespace lumira
