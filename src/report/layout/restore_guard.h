#pragma once
// A scope guard that gives a live window back the state it had: the
// restoring call runs once, when the guard ends, on every way out of the
// scope (an exception included). A failure while restoring is swallowed:
// the guard may run while another exception unwinds.

#include <functional>
#include <utility>

namespace lumira {

class TRestoreGuard {
public:
  TRestoreGuard() = default;
  explicit TRestoreGuard(std::function<void()> restore) : restore_(std::move(restore)) {}
  TRestoreGuard(TRestoreGuard&& other) noexcept : restore_(std::exchange(other.restore_, nullptr)) {}
  TRestoreGuard& operator=(TRestoreGuard&& other) noexcept {
    if (this != &other) {
      Run();
      restore_ = std::exchange(other.restore_, nullptr);
    }
    return *this;
  }
  TRestoreGuard(const TRestoreGuard&) = delete;
  TRestoreGuard& operator=(const TRestoreGuard&) = delete;
  ~TRestoreGuard() { Run(); }

private:
  void Run() noexcept {
    auto restore = std::exchange(restore_, nullptr);
    if (!restore) return;
    try {
      restore();
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing more can be given back
    }
  }

  std::function<void()> restore_;
};

}  // namespace lumira
