#pragma once
// Single cabinets (and the cabinets of sound systems) and their records.

#include "files/source_records.h"
#include "sources/single_cabinets.h"

namespace lumira {

class TAcousticProject;
class TCabinet;
class TLayerList;

// The cabinet's record: model names, placement, flags, presets as numbers
// (-1 without an internal preset), process and layer as numbers.
void CabinetToSystemRecord(rPRJCabinet& record, const TCabinet& cabinet);

// What the single-cabinet builder makes of a record: the layer at the
// stored index (the global layer for any other number), the preset number
// as stored (the cabinet falls back to the model's default), the process
// number when the project has it, else the bypass process (0).
TNewCabinet CabinetSpecFromRecord(const rPRJCabinet& record, const TLayerList& layers,
                                  const TAcousticProject& project);

}  // namespace lumira
