#pragma once
// The progress controls the downloads and the library import write into:
// the splash's two bars and the label above them. The update check and
// the library updates know them only through this.

#include <cstdint>
#include <string>

namespace lumira {

class IUpdateProgress {
public:
  virtual ~IUpdateProgress() = default;
  // UpdateProgress with its label, and the second bar under it.
  virtual void ShowProgress(bool visible) = 0;
  virtual void ShowProgress2(bool visible) = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetProgressMax(std::int64_t max) = 0;
  virtual void SetProgress(std::int64_t value) = 0;
  virtual void SetProgress2Max(int max) = 0;
  virtual void SetProgress2(int value) = 0;
  // Lets the windows repaint (and the user act) once.
  virtual void ProcessMessages() = 0;
};

// Progress that goes nowhere.
class TNoUpdateProgress final : public IUpdateProgress {
public:
  void ShowProgress(bool) override {}
  void ShowProgress2(bool) override {}
  void SetLabel(const std::string&) override {}
  void SetProgressMax(std::int64_t) override {}
  void SetProgress(std::int64_t) override {}
  void SetProgress2Max(int) override {}
  void SetProgress2(int) override {}
  void ProcessMessages() override {}
};

}  // namespace lumira
