#pragma once
// Delivers the interface queue's calls while the workers run, until a
// condition holds: the core tests' way to wait for what the calculation
// posts back.

#include <chrono>
#include <thread>

namespace lumira::test {

// Pumps `ui` (anything with ProcessMessages()) until `done` holds; false
// when `limit` passes first. The limit is a guard against a hang only, so
// it is generous.
template <class Ui, class Done>
bool PumpUntil(Ui& ui, Done done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    ui.ProcessMessages();
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace lumira::test
