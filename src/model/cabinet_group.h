#pragma once
// Base of the objects that own cabinets (line arrays, clusters and
// beam-steering columns): what the project and the engine need of them,
// their activity and their cabinets in order.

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

  bool Active = true;
  std::vector<std::unique_ptr<TCabinet>> CabinetList;
};

}  // namespace lumira
