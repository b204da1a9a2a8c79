/*
 * Builds numeric editor fields with a fixed step that show the stored value again after each
 * write. Also publishes a Changed notice naming a DSP process and the fields that changed.
 */
#include "dspedit/dsp_fields.h"

#include <utility>

#include "document/project_document.h"

namespace lumira {

TFieldSpec DspField(double min, double max, std::string pattern, double step, TGetValue get, TSetValue set) {
  TFieldSpec spec = NumberField(min, max, std::move(pattern), std::move(get), std::move(set));
  spec.StepSource = TStepSource::Fixed;
  spec.Step = step;
  spec.ShowStoredAfterWrite = true;
  return spec;
}

void PublishProcessChange(const TProjectDocument& document, TGenericDSPProcess& process, TFieldBits fields) {
  document.Publish({TChangeKind::Changed, &process, fields});
}

}  // namespace lumira
