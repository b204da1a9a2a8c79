#pragma once
// Single cabinets (and the cabinets of sound systems) and their records.

#include "files/source_records.h"
#include "sources/single_cabinets.h"

namespace lumira {

class TAcousticProject;
class TCabinet;
class TLayerList;
struct TStoredProcesses;

// The cabinet's record: model names, placement, flags, presets as numbers
// (-1 without an internal preset), process and layer as numbers.
void CabinetToSystemRecord(rPRJCabinet& record, const TCabinet& cabinet);

// The fields of a record as they stand: names, position, rotation,
// selection, placement, coverage, activity, lock, the preset and process
// numbers; the caller gives it its layer.
TNewCabinet CabinetSpecOfRecord(const rPRJCabinet& record);

// What the single-cabinet builder makes of a record: the layer at the
// stored index (the global layer for any other number), the preset number
// as stored (the cabinet falls back to the model's default), the process
// number when the project has it, else the bypass process (0).
TNewCabinet CabinetSpecFromRecord(const rPRJCabinet& record, const TLayerList& layers,
                                  const TAcousticProject& project);

// The element record of a cabinet of a line array, cluster or column:
// class name, state, preset number (`noPreset` without a preset: -1 in
// arrays, 0 in clusters), process number, direction and horn rotation.
void CabinetToItemRecord(rPRJArrayItem& item, const TCabinet& cabinet, int32_t noPreset);

// The element record's state, preset (the model's rules), process (by
// `processes`), direction and horn rotation on a group's cabinet.
void ApplyItemRecord(const rPRJArrayItem& item, TCabinet& cabinet, const TAcousticProject& project,
                     const TStoredProcesses& processes);

}  // namespace lumira
