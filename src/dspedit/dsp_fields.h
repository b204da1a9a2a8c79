#pragma once
// The numeric fields of the DSP editors: a range, a pattern and a fixed
// step for Up and Down; after a write the field shows the stored value,
// since the DSP setters round and limit further. Also the publication of
// a process's change, which its row (and whatever else shows it) follows.

#include <string>

#include "document/change.h"
#include "editing/field_spec.h"

namespace lumira {

class TGenericDSPProcess;
class TProjectDocument;

TFieldSpec DspField(double min, double max, std::string pattern, double step, TGetValue get, TSetValue set);

// Publishes that the process changed in `fields` (written by the caller).
void PublishProcessChange(const TProjectDocument& document, TGenericDSPProcess& process, TFieldBits fields);

}  // namespace lumira
