#pragma once
// Calls an optional hook (a std::function a caller may leave empty):
// nothing happens while it is empty.

#include <utility>

namespace lumira {

template <typename F, typename... A>
void CallHook(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

}  // namespace lumira
