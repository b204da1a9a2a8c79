#include "dspedit/dsp_fields.h"

#include <utility>

#include "document/editor_frame.h"
#include "model/generic_dsp_process.h"

namespace lumira {

TFieldSpec DspField(double min, double max, std::string pattern, double step, TGetValue get, TSetValue set) {
  TFieldSpec spec = NumberField(min, max, std::move(pattern), std::move(get), std::move(set));
  spec.StepSource = TStepSource::Fixed;
  spec.Step = step;
  spec.ShowStoredAfterWrite = true;
  return spec;
}

void RefreshProcessRow(const TGenericDSPProcess& process) {
  if (process.GraphicalInterface != nullptr) process.GraphicalInterface->UpdateValues();
}

}  // namespace lumira
