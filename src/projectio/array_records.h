#pragma once
// Line arrays and their records: the array's placement, mounting, tilt and
// cable data, then one element record per frame, cabinet and spacer of the
// chain. Building from a record makes the model's array (its interface is
// the window's); a cabinet model the library lacks leaves a spacer in its
// place and marks the array incomplete, for the caller to remove.

#include "files/source_records.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TAcousticProject;
class TCabArray;
class TModelLookup;
struct TStoredProcesses;

// Rotation folded into (-180, 180]; not stored as selected; cabinets
// without a preset store -1.
void ArrayToProjectRecord(rPRJCabArray& record, const TCabArray& array);

struct TArrayFromRecord {
  TCabArray* Array = nullptr;  // in the project, elements placed
  bool Complete = false;       // false: a model was missing (or nothing to build)
};

// The project's new last array at the stored position + `offset`, its
// cabinets with their stored presets and processes. A damaged record
// (numbers that are not numbers) builds nothing and says so.
TArrayFromRecord ArrayFromRecord(const rPRJCabArray& record, const TPoint3D& offset, TAcousticProject& project,
                                 TModelLookup& lookup, const TStoredProcesses& processes);

}  // namespace lumira
