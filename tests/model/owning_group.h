#pragma once
// A cabinet group for tests that owns its cabinets itself (real groups
// leave them to their scene nodes).

#include <memory>
#include <vector>

#include "model/cabinet_group.h"

namespace lumira::test_models {

struct TOwningGroup : TCabinetGroup {
  TCabinet* Add(std::unique_ptr<TCabinet> cabinet) {
    CabinetList.push_back(cabinet.get());
    Owned.push_back(std::move(cabinet));
    return CabinetList.back();
  }
  std::vector<std::unique_ptr<TCabinet>> Owned;
};

}  // namespace lumira::test_models
