#pragma once
// The window's side of a long load's progress (TLoadProgress): the
// window's own progress bar counts the objects built, and the window
// handles its waiting events without the user's input (which would act on
// a project half built). Its central part (the 3D view, the editors) is
// held still meanwhile: not painted, nor the scene drawn, until the load
// ends, so that a showing costs the bar's paint and the events, not a
// frame of a large scene, and can come often. When the load ends, the bar
// shows what it showed before, and the part held still is painted once.
//
// TWindowWorkProgress: the whole of a long load's or clear's progress in
// the window: that view, the count, and the pulse the loops inside one
// object beat, installed in the project while it lives.

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/work_pulse.h"
#include "projectio/load_progress.h"

namespace lumira {

class IProgressBar;

class TWindowLoadProgress final : public ILoadProgressView {
public:
  // `still`: the part of the window held still while the load shows.
  explicit TWindowLoadProgress(IProgressBar& bar, QWidget* still = nullptr) : bar_(bar), still_(still) {}

  void ShowLoad(int64_t done, int64_t total) override;
  void EndLoad() override;

private:
  struct TShown {
    int Max;
    int Value;
  };
  void HoldStill();
  void LetGo();

  IProgressBar& bar_;
  QPointer<QWidget> still_;
  bool held_ = false;
  std::optional<TShown> before_;
};

class TWindowWorkProgress final : public IWorkPulse {
public:
  // `objects`: those the work builds or frees in `window`, whose central
  // part is held still; `pulse`: the project's slot of the work's pulse.
  TWindowWorkProgress(IProgressBar& bar, QWidget& window, IWorkPulse*& pulse, int64_t objects)
      : view_(bar, CentralPartOf(window)), progress_(view_, objects, Now), scope_(pulse, *this) {}

  // `objects` more built or freed.
  void Step(int64_t objects = 1) { progress_.Step(objects); }
  // The beats that follow are inside the next `objects` (one call builds
  // a group and its cabinets).
  void Inside(int64_t objects) { inside_ = objects; }
  void Beat(int64_t part, int64_t parts) override { progress_.Within(part, parts, inside_); }

private:
  // The program's clock (a test's virtual one when it installs one).
  static std::chrono::steady_clock::time_point Now();
  static QWidget* CentralPartOf(QWidget& window);

  TWindowLoadProgress view_;
  TLoadProgress progress_;
  int64_t inside_ = 1;
  TPulseScope scope_;
};

}  // namespace lumira
