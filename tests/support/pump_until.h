#pragma once
// Waits until a condition holds, delivering the interface queue's calls
// meanwhile or not: the core tests' way to wait for what the workers do
// and for what the calculation posts back.

#include <chrono>
#include <thread>

namespace lumira::test {

// Waits, delivering nothing, until `done` holds; false when `limit` passes
// first. The limit is a guard against a hang only, so it is generous.
template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Pumps `ui` (anything with ProcessMessages()) until `done` holds; false
// when `limit` passes first.
template <class Ui, class Done>
bool PumpUntil(Ui& ui, Done done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  return WaitUntil(
      [&] {
        if (done()) return true;
        ui.ProcessMessages();
        return false;
      },
      limit);
}

}  // namespace lumira::test
