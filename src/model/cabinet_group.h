#pragma once
// Base of the objects that hold cabinets (line arrays, clusters and
// beam-steering columns): what the project and the engine need of them,
// their activity and their cabinets in order. The cabinets live in the
// scene under the group's own nodes, so the list does not own them.

#include <memory>
#include <string_view>
#include <vector>

#include "model/cabinet.h"

namespace lumira {

class TCabinetGroup {
public:
  virtual ~TCabinetGroup() = default;
  virtual std::string_view ClassName() const { return "TCabinetGroup"; }
  virtual void Reset() {}
  // Releases the group's cabinets; the project calls it for every group
  // before it destroys any (a group's release still reads the lists).
  virtual void FreeClass() {}
  // Every scene object the group frees with it (its cabinets, and the
  // other elements or beams it holds), announced before it goes.
  virtual std::vector<TControl3D*> FreedWithGroup() const { return {CabinetList.begin(), CabinetList.end()}; }

  bool Active = true;
  std::vector<TCabinet*> CabinetList;  // not owned
};

}  // namespace lumira
