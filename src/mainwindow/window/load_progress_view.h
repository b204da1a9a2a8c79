#pragma once
// The window's side of a long load's progress (TLoadProgress): the
// window's own progress bar counts the objects built, and the window
// handles its waiting events, paints among them, without the user's input
// (which would act on a project half built). When the load ends, the bar
// shows what it showed before.

#include <optional>

#include "projectio/load_progress.h"

namespace lumira {

class IProgressBar;

class TWindowLoadProgress final : public ILoadProgressView {
public:
  explicit TWindowLoadProgress(IProgressBar& bar) : bar_(bar) {}

  void ShowLoad(int64_t done, int64_t total) override;
  void EndLoad() override;

private:
  struct TShown {
    int Max;
    int Value;
  };
  IProgressBar& bar_;
  std::optional<TShown> before_;
};

}  // namespace lumira
