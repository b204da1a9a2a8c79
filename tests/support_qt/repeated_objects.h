#pragma once
// Projects of many objects of one kind, as a file record: the demo
// template as the program saves it, grown by n objects of a kind, each at
// its own place. For the window's long loads (the open bench, the tests of
// a load's progress).

#include <filesystem>
#include <functional>

#include "files/project_file.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TMainForm;

namespace test {

// The "Demo Hall" template opened in `form` and saved in `folder`, read
// back into `record`; false when any of that failed.
bool SavedTemplateRecord(TMainForm& form, const std::filesystem::path& folder, rProjectFile& record);

// The i-th of many places on a grid in the hall: x across, y down the
// hall, z up.
TPoint3D GridPlace(int i);

// n copies of the record's first single cabinet.
void AddCabinets(rProjectFile& record, int n);
// n microphones, numbered after the record's.
void AddMics(rProjectFile& record, int n);
// n empty layers, each with a number of its own after the record's.
void AddLayers(rProjectFile& record, int n);
// The splay of a line array's cabinet, counted from the top one (0).
using TSplayOf = std::function<float(int cabinet)>;
// One flown line array of the demo line element at `place`: `frames`
// rigging frames and then `cabinets` cabinets, each splayed by `splay`
// (none when empty).
void AddLineArray(rProjectFile& record, int frames, int cabinets, const TPoint3D& place, const TSplayOf& splay = {});
// n flown line arrays of the demo line element, each a rigging frame and
// `cabinets` cabinets under it, at places of their own.
void AddLineArrays(rProjectFile& record, int n, int cabinets);

}  // namespace test
}  // namespace lumira
