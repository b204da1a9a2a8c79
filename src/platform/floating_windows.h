#pragma once
// The floating tool windows that stay on top of the main window (the
// response window, the DSP-process window), and the scope every modal
// dialog runs in: while a modal dialog is up they are normal windows, so
// none of them hides it, and every way out of the outermost scope puts them
// back on top. Interface thread only.

#include <cstddef>
#include <vector>

namespace lumira {

class IFloatingWindow {
public:
  virtual ~IFloatingWindow() = default;
  // Switches the window between stay-on-top and normal style; a hidden
  // window stays hidden. Must not throw (scopes call it on unwinding).
  virtual void SetStayOnTop(bool onTop) = 0;
};

class TFloatingWindows {
public:
  TFloatingWindows() = default;
  TFloatingWindows(const TFloatingWindows&) = delete;
  TFloatingWindows& operator=(const TFloatingWindows&) = delete;

  // A window registered while a modal dialog runs is made normal at once.
  // Registering twice changes nothing; unregister before the window goes.
  void Register(IFloatingWindow& window);
  void Unregister(IFloatingWindow& window);
  bool IsRegistered(const IFloatingWindow& window) const;
  std::size_t Count() const { return windows_.size(); }

  // Every registered window to stay-on-top (true) or normal style.
  void SetStayOnTop(bool onTop);
  // True while at least one modal scope is open.
  bool InModal() const { return modalDepth_ > 0; }

private:
  friend class TModalScope;
  void EnterModal();
  void LeaveModal();

  std::vector<IFloatingWindow*> windows_;
  int modalDepth_ = 0;
};

// Held for as long as a modal dialog is shown. Scopes nest (a question
// asked from inside a modal window): only the outermost one restores.
class TModalScope {
public:
  explicit TModalScope(TFloatingWindows& windows) : windows_(windows) { windows_.EnterModal(); }
  ~TModalScope() { windows_.LeaveModal(); }
  TModalScope(const TModalScope&) = delete;
  TModalScope& operator=(const TModalScope&) = delete;

private:
  TFloatingWindows& windows_;
};

}  // namespace lumira
