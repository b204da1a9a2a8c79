#pragma once
// The numeric fields of the DSP editors: a range, a pattern and a fixed
// step for Up and Down; after a write the field shows the stored value,
// since the DSP setters round and limit further. Also the refresh of a
// process's row, which every DSP editor asks for.

#include <string>

#include "editing/field_spec.h"

namespace lumira {

class TGenericDSPProcess;

TFieldSpec DspField(double min, double max, std::string pattern, double step, TGetValue get, TSetValue set);

// The process's row shows the process again (nothing without a row).
void RefreshProcessRow(const TGenericDSPProcess& process);

}  // namespace lumira
