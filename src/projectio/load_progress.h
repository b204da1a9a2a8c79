#pragma once
// TLoadProgress: how far a long load (or clear) has come, shown while it
// runs. Each object built is counted, and now and then the count is handed
// to a view, which shows it and lets the window handle its events (a long
// open would leave the window blank and deaf otherwise). An object that
// takes long by itself reports how far it came inside (Within), so the
// count moves meanwhile too: the view gets kParts parts per object.
//
// The showing is paced: never sooner than kPace after the last one, nor
// sooner than nine times as long as the last one took, so that the load
// keeps nine tenths of the time at least; but never later than
// kLongestPause after it, so that the window answers at least that often
// however long a showing takes. A load that ends within kPace shows
// nothing.

#include <chrono>
#include <cstdint>
#include <functional>

namespace lumira {

class ILoadProgressView {
public:
  virtual ~ILoadProgressView() = default;
  // `done` of `total` parts built: shown, and the window's events handled.
  virtual void ShowLoad(int64_t done, int64_t total) = 0;
  // The load has ended: the view shows what it showed before it.
  virtual void EndLoad() = 0;
};

class TLoadProgress {
public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kPace{100};
  static constexpr std::chrono::milliseconds kLongestPause{250};
  // The parts of one object the view counts.
  static constexpr int64_t kParts = 100;

  // `total`: the objects the load builds (a count past it shows as it).
  TLoadProgress(ILoadProgressView& view, int64_t total, TClock clock = std::chrono::steady_clock::now);
  // Ends the view's showing, when there was one.
  ~TLoadProgress();
  TLoadProgress(const TLoadProgress&) = delete;
  TLoadProgress& operator=(const TLoadProgress&) = delete;

  // `objects` more built.
  void Step(int64_t objects = 1);
  // `part` of the `parts` of the next `objects` built (they are counted
  // by the Step that follows).
  void Within(int64_t part, int64_t parts, int64_t objects = 1);

private:
  // Shown when the pace allows: `done` parts.
  void Show(int64_t done);

  ILoadProgressView& view_;
  int64_t total_;
  int64_t done_ = 0;
  TClock clock_;
  std::chrono::steady_clock::time_point next_;
  bool shown_ = false;
};

}  // namespace lumira
