#pragma once
// The window's commands as the selection tools see them: each one, by its
// name, enabled or not, and the tag some of them keep.

#include <string_view>

namespace lumira {

class ICommandStates {
public:
  virtual ~ICommandStates() = default;
  virtual void Enable(std::string_view command, bool enabled) = 0;
  virtual void SetTag(std::string_view command, int tag) = 0;
};

}  // namespace lumira
