#pragma once
// The splash window's progress bars and label as the downloads and the
// library import see them.

#include "update/update_progress.h"

namespace lumira {

class TAboutForm;

class TSplashProgress final : public IUpdateProgress {
public:
  explicit TSplashProgress(TAboutForm& splash) : splash_(splash) {}

  void ShowProgress(bool visible) override;
  void ShowProgress2(bool visible) override;
  void SetLabel(const std::string& text) override;
  void SetProgressMax(std::int64_t max) override;
  void SetProgress(std::int64_t value) override;
  void SetProgress2Max(int max) override;
  void SetProgress2(int value) override;
  void ProcessMessages() override;

private:
  TAboutForm& splash_;
};

}  // namespace lumira
