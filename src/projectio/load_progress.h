#pragma once
// TLoadProgress: how far the building of a file's objects has come, shown
// while it runs. Each object built is counted, and now and then the count
// is handed to a view, which shows it and lets the window repaint (a long
// open would leave the window blank and still otherwise). The showing is
// kept cheap beside the load: never sooner than kPace after the last one,
// nor sooner than nine times as long as the last one took (a repaint of a
// large scene takes long), so that the load keeps nine tenths of the time
// at least. A load that ends within kPace shows nothing.

#include <chrono>
#include <cstdint>
#include <functional>

namespace lumira {

class ILoadProgressView {
public:
  virtual ~ILoadProgressView() = default;
  // `done` of `total` objects built: shown, and the window repainted.
  virtual void ShowLoad(int64_t done, int64_t total) = 0;
  // The load has ended: the view shows what it showed before it.
  virtual void EndLoad() = 0;
};

class TLoadProgress {
public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kPace{100};

  // `total`: the objects the load builds (a count past it shows as it).
  TLoadProgress(ILoadProgressView& view, int64_t total, TClock clock = std::chrono::steady_clock::now);
  // Ends the view's showing, when there was one.
  ~TLoadProgress();
  TLoadProgress(const TLoadProgress&) = delete;
  TLoadProgress& operator=(const TLoadProgress&) = delete;

  // `objects` more built.
  void Step(int64_t objects = 1);

private:
  ILoadProgressView& view_;
  int64_t total_;
  int64_t done_ = 0;
  TClock clock_;
  std::chrono::steady_clock::time_point next_;
  bool shown_ = false;
};

}  // namespace lumira
