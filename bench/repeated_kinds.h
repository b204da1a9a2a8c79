#pragma once
// The kinds of objects the window benches repeat in a project: each adds n
// objects of its kind to the "Demo Hall" template's record and counts them
// in the window's project once opened. The kinds of the open, and the mix
// of an equal share of several kinds.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/project_file.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TMainForm;

namespace bench {

struct TRepeatedKind {
  std::string Name;
  // Adds n objects of the kind to a project record.
  std::function<void(rProjectFile& record, int n)> Add;
  // The objects of the kind the window's project holds.
  std::function<int(TMainForm& form)> Count;
  // n at the kind's bound; 0: as many as a project may hold beside the
  // template's objects.
  int Largest = 0;
  // The mix holds a share of this kind (not one whose n are not objects,
  // as an outline's points, nor one whose Count counts another kind's).
  bool Mixed = true;
};

// Every kind a project opens, one block for each part of the window that
// builds its kinds, then the mix of those marked Mixed ("mix of kinds").
const std::vector<TRepeatedKind>& OpenKinds();
// The kind of OpenKinds named `name`, or null.
const TRepeatedKind* KindNamed(std::string_view name);

// A kind named `name` holding an equal share of each of `kinds`.
TRepeatedKind MixOf(std::string name, std::vector<const TRepeatedKind*> kinds);

// One flown line array at `place` of `frames` rigging frames and then
// `cabinets` cabinets, each opening a little more than the one above.
void AddLineArray(rProjectFile& record, int frames, int cabinets, const TPoint3D& place = {0, -12, 0});
// The objects of the window's line arrays: each array and its cabinets and
// frames.
int ArrayObjectsOf(TMainForm& form);

}  // namespace bench
}  // namespace lumira
