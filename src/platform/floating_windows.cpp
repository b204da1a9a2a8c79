/*
 * Keeps raw pointers to registered windows and a modal depth counter. Only the first EnterModal
 * and the matching last LeaveModal switch styles, so nested scopes change nothing between them.
 */
#include "platform/floating_windows.h"

#include <algorithm>

namespace lumira {

void TFloatingWindows::Register(IFloatingWindow& window) {
  if (IsRegistered(window)) return;
  windows_.push_back(&window);
  if (InModal()) window.SetStayOnTop(false);
}

void TFloatingWindows::Unregister(IFloatingWindow& window) {
  std::erase(windows_, &window);
}

bool TFloatingWindows::IsRegistered(const IFloatingWindow& window) const {
  return std::find(windows_.begin(), windows_.end(), &window) != windows_.end();
}

void TFloatingWindows::SetStayOnTop(bool onTop) {
  // A copy: a window may unregister another while it changes style.
  const std::vector<IFloatingWindow*> windows = windows_;
  for (IFloatingWindow* window : windows) {
    // The recheck skips a window that another one unregistered during this loop, so no removed
    // pointer is called.
    if (IsRegistered(*window)) window->SetStayOnTop(onTop);
  }
}

void TFloatingWindows::EnterModal() {
  if (modalDepth_ == 0) SetStayOnTop(false);
  ++modalDepth_;
}

void TFloatingWindows::LeaveModal() {
  if (--modalDepth_ == 0) SetStayOnTop(true);
}

}  // namespace lumira
