#pragma once
// Checks on numbers that come from files: an ordinal outside its
// enumeration or an index outside its list falls back to a safe value
// instead of being used as it stands.

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace lumira {

class TAcousticProject;
class TGenericDSPProcess;
class TLayerList;
class TZeLayer;

// The stored byte as the enumeration when it is one of its first `count`
// values, else `fallback`.
template <class E>
E OrdinalOr(uint8_t stored, int count, E fallback) {
  return stored < count ? static_cast<E>(stored) : fallback;
}

// The layer at the stored index; the global layer for any other number.
TZeLayer& LayerAtOrGlobal(const TLayerList& layers, int32_t index);

// The stored process number: 0 the bypass process, n the n-th process of
// the project; the bypass process for a number the project lacks.
TGenericDSPProcess* ProcessOrBypass(const TAcousticProject& project, int32_t number);

// Where a file's process numbers point in the project: n in 1..Count is
// the project's process Offset + n (a sound system's processes follow the
// project's own); 0 and every other number the bypass process.
struct TStoredProcesses {
  int Offset = 0;
  int Count = INT_MAX;
};
TGenericDSPProcess* StoredProcess(const TAcousticProject& project, const TStoredProcesses& stored, int32_t number);

// True when every value is a finite number.
bool AllFinite(std::initializer_list<double> values);

// Tells the user that a record of the file could not be used: "The
// <kind> "<name>" of the file is damaged and was left out."
void ReportDamaged(std::string_view kind, std::string_view name);

// The value within [low, high] (a NaN gives `low`).
double ClampStored(double value, double low, double high);

}  // namespace lumira
