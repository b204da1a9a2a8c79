#pragma once
// The items of the DSP selectors of the source rows. External process:
// item 0 is the project's bypass process, item n the n-th process of the
// project's list; a process shows as the item of its NumberID (the bypass
// process has 0). Internal preset: item i is entry i of the model's
// presets; a preset shows as the item of its NumberID minus 1.

#include <memory>

namespace lumira {

class TAcousticProject;
class TCabinet;
class TCabModel;
class TGenericDSPProcess;
class TUserPreset;

// nullptr for an item the project does not have.
TGenericDSPProcess* ExternalProcessOfItem(const TAcousticProject& project, int item);
// -1 without a process.
int ExternalProcessItem(const TGenericDSPProcess* process);

// nullptr for an item the model does not have.
std::shared_ptr<TUserPreset> InternalPresetOfItem(const TCabModel& model, int item);
// -1 while the cabinet has no preset.
int InternalPresetItem(const TCabinet& cabinet);

}  // namespace lumira
