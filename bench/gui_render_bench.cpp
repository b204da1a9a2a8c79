// The render as the user meets it, in the program's own window (run under
// xvfb-run): map runs and announcements per render command, the longest
// time the interface thread is held during a render of 12, 48 and 96
// cabinets on a 0.1 m and a 0.05 m grid and during a change of render
// resolution, the time from a zone's last map to its picture on screen,
// the memory of the maps a change asks for written ahead (as a user's pause
// before the render allows), the first render on maps just sized against
// the next one (time and processor time), the render right after File >
// Open against the next one (the button clicked as soon as the open's own
// events are handled, and once the maps' memory is written ahead), and
// what a frame of the view costs. Figures of one run, printed; nothing is
// asserted. It runs as the one test of the window tests' main, which makes
// the application.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "cpu_clocks.h"
#include "document/commit.h"
#include "document/project_document.h"
#include "engine/map_bytes_ahead.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/render_button.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "model/zone_sum_listener.h"
#include "projectio/project_commands.h"
#include "platform/thread_component.h"
#include "results/render_button.h"
#include "results/results_presenter.h"
#include "viewport/viewport3d.h"

namespace lumira {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string FormatMs(Clock::duration d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", Ms(d));
  return text;
}

// What the interface thread began between two beats: the events it was
// handed, by receiver class and event type ("QWidgetWindow UpdateRequest"
// is a frame of the window, "QObject MetaCall" the queue of the workers'
// reports), counted.
class TBlockContents : public QObject {
public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Timer) {
      const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
      ++begun_[std::string(receiver->metaObject()->className()) + " " + (type != nullptr ? type : "?")];
    }
    return false;
  }
  // The events begun since the last beat, most frequent first; cleared.
  std::string Take() {
    std::vector<std::pair<int, std::string>> counted;
    for (const auto& [what, count] : begun_) counted.emplace_back(count, what);
    std::sort(counted.rbegin(), counted.rend());
    std::string text;
    for (size_t i = 0; i < std::min<size_t>(counted.size(), 4); ++i) {
      text += (i > 0 ? ", " : "") + counted[i].second + " x" + std::to_string(counted[i].first);
    }
    begun_.clear();
    return text.empty() ? "nothing handed to it" : text;
  }
  void Clear() { begun_.clear(); }

private:
  std::map<std::string, int> begun_;
};

// Hands the interface thread its events until `done` holds or `timeoutMs`
// passes, sleeping while it has none, as the application's event loop
// does. A thread that polls for events without sleeping takes a core from
// the render, and the scheduler makes it wait its turn behind the render's
// threads: the holds measured would be the bench's own.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QTimer look;  // `done` is looked at every millisecond at least
  look.setTimerType(Qt::PreciseTimer);
  look.start(1);
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return done();
}

void WaitFor(int ms) { WaitUntil([] { return false; }, ms); }


// The processor time the calling thread has used.
Clock::duration ThreadCpuTime() {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bench::ThreadCpuSeconds()));
}

// The longest gap between two beats of a 1 ms timer on the interface
// thread: how long the thread was held at most, what it began then, and
// the processor time it used meanwhile (far less than the gap: it waited,
// or the machine's load kept it off a processor).
class THeartbeat {
public:
  THeartbeat() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      const Clock::duration cpu = ThreadCpuTime();
      if (now - last_ > longest_) {
        longest_ = now - last_;
        longestContents_ = "cpu " + FormatMs(cpu - lastCpu_) + "; " + contents_.Take();
      } else {
        contents_.Clear();
      }
      last_ = now;
      lastCpu_ = cpu;
    });
    timer_.setTimerType(Qt::PreciseTimer);
  }
  void Start() {
    longest_ = {};
    longestContents_.clear();
    contents_.Clear();
    qApp->installEventFilter(&contents_);
    last_ = Clock::now();
    lastCpu_ = ThreadCpuTime();
    timer_.start(1);
  }
  double StopMs() {
    timer_.stop();
    qApp->removeEventFilter(&contents_);
    return Ms(longest_);
  }
  const std::string& LongestContents() const { return longestContents_; }

private:
  QTimer timer_;
  Clock::time_point last_;
  Clock::duration lastCpu_{};
  Clock::duration longest_{};
  TBlockContents contents_;
  std::string longestContents_;
};

// Notes when each zone's sum is ready (on the sum thread), then passes
// it on to the results.
class TSumClock : public IZoneSumListener {
public:
  TSumClock(IZoneSumListener& next, std::mutex& mutex, std::map<const void*, Clock::time_point>& summedAt)
      : next_(next), mutex_(mutex), summedAt_(summedAt) {}
  void ZoneSummed(const TZoneSum& sum) override {
    {
      const std::lock_guard lock(mutex_);
      summedAt_[sum.Zone] = Clock::now();
    }
    next_.ZoneSummed(sum);
  }

private:
  IZoneSumListener& next_;
  std::mutex& mutex_;
  std::map<const void*, Clock::time_point>& summedAt_;
};

// The demo window on the Demo Hall template, with counters of map runs,
// announcements and frames.
class TBenchWindow : public test::DemoWindowTest {
public:
  void TestBody() override {}

  bool Open() {
    SetUp();
    if (form == nullptr) return false;
    if (!form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj")) return false;
    TAcousticProject& project = form->AcousticProject();
    project.TestHooks.AfterMapRun = [this](TCabinet& cabinet) {
      const std::lock_guard lock(mutex_);
      ++runs_[&cabinet];
      lastMap_ = Clock::now();
    };
    sumClock_ = std::make_unique<TSumClock>(form->ResultsView().Results(), mutex_, summedAt_);
    project.SetZoneSumListener(sumClock_.get());
    heard_ = form->Document().Subscribe([this](const TChange& change) {
      if (change.Kind != TChangeKind::MapsReceived) return;
      ++announcements_;
    });
    // A zone's picture is swapped in after its summation (painted off the
    // interface thread, as soon as the zone is summed, before the render is
    // announced): the first frame begun after the swap shows it.
    // The scene is drawn off screen; the viewport's paint puts the frame
    // drawn on screen and says so once the window has shown it.
    frameShown_ = form->Viewport3D1().FrameShown().Subscribe([this] {
      const Clock::time_point now = Clock::now();
      const Clock::duration frame = paintAt_ > Clock::time_point{} ? now - paintAt_ : Clock::duration{};
      const std::uint64_t onScreen = form->Viewport3D1().FrameOnScreen();
      if (pictureAt_ > Clock::time_point{} && frameAt_ < pictureAt_ && onScreen > pictureFrames_) {
        frameAt_ = now;
        pictureFrame_ = frame;
        for (auto& [zone, shown] : shownAt_)
          if (shown.Swapped > Clock::time_point{} && shown.Frame < shown.Swapped && onScreen > shown.FramesBegun)
            shown.Frame = now;
      }
      longestFrame_ = std::max(longestFrame_, frame);
      paintAt_ = {};
    });
    form->Viewport3D1().installEventFilter(&paints_);
    WatchPictures();
    return true;
  }
  // Every zone's picture (the project's zones change with the template).
  void WatchPictures() {
    pictures_.clear();
    for (const auto& zone : form->AcousticProject().MappingZones) {
      pictures_.push_back(zone->MapBMP.Changes().Subscribe([this, key = static_cast<const void*>(zone.get())] {
        {
          const std::lock_guard lock(mutex_);
          if (!summedAt_.contains(key)) return;  // not this run's sum
        }
        pictureAt_ = Clock::now();
        pictureFrames_ = form->Viewport3D1().FramesBegun();
        shownAt_[key] = {pictureAt_, {}, pictureFrames_};
      }));
    }
  }
  void Close() {
    form->AcousticProject().TestHooks.AfterMapRun = nullptr;
    form->AcousticProject().SetZoneSumListener(&form->ResultsView().Results());
    sumClock_.reset();
    heard_ = {};
    frameShown_ = {};
    pictures_.clear();
    TearDown();
  }

  TMainForm& Form() { return *form; }
  std::filesystem::path Folder() const { return home_.Base().documents; }
  // File > New, the changes of the project open let go.
  bool NewProject() {
    if (form->Document().IsProjectModified()) dialogs_.ScriptAnswer(TModalResult::mrNo);
    return form->ProjectFiles().Commands().NewProject();
  }

  struct TRun {
    int MinRuns = 0, MaxRuns = 0;
    int Announcements = 0;
    double LongestBlockMs = 0;
    double CommandMs = 0;  // the command's own call on the interface thread
    double CpuMs = 0;      // the process's processor time from the command to its picture
    double NewMb = 0;      // the process's resident memory grown meanwhile
    double LongestFrameMs = 0;  // the viewport's paint to its frame shown
    double CommandToPictureMs = 0;
    double LastMapToPictureMs = 0;
    double SumToPictureMs = 0;  // the worst zone's, to the first frame begun after its picture's swap
    double SumToSwapMs = 0;     // the same zone's, to the swap alone
    double PictureFrameMs = 0;  // that frame's paint to its showing
    std::string LongestBlockRan;  // what the interface thread began in it
  };

  // One command to its painted maps and on until nothing runs or is queued.
  TRun Run(const std::function<void()>& command) {
    {
      const std::lock_guard lock(mutex_);
      runs_.clear();
      summedAt_.clear();
    }
    shownAt_.clear();
    announcements_ = 0;
    longestFrame_ = {};
    frameAt_ = {};
    pictureAt_ = {};
    pictureFrames_ = 0;
    pictureFrame_ = {};
    TRenderButton& button = form->ResultsView().RenderB();
    beat_.Start();
    const double cpu = bench::ProcessCpuSeconds();
    const double resident = bench::ResidentMb();
    const Clock::time_point start = Clock::now();
    command();
    const double commandMs = Ms(Clock::now() - start);
    const auto painted = [&] {
      return button.ImageIndex() == kCalculatedImage && CalculationQuiet() && announcements_ > 0 &&
             pictureAt_ > Clock::time_point{} && frameAt_ > pictureAt_;
    };
    WaitUntil(painted, 120000);
    TRun run;
    run.CpuMs = (bench::ProcessCpuSeconds() - cpu) * 1e3;
    run.NewMb = bench::ResidentMb() - resident;
    run.LongestBlockMs = beat_.StopMs();
    run.LongestBlockRan = beat_.LongestContents();
    run.CommandMs = commandMs;
    run.LongestFrameMs = Ms(longestFrame_);
    QTest::qWait(200);
    test::PumpUntil([&] { return CalculationQuiet(); }, 60000);
    const std::lock_guard lock(mutex_);
    run.MinRuns = runs_.empty() ? 0 : 1 << 30;
    for (TCabinet* cabinet : form->AcousticProject().AllCabinets()) {
      run.MinRuns = std::min(run.MinRuns, runs_[cabinet]);
      run.MaxRuns = std::max(run.MaxRuns, runs_[cabinet]);
    }
    run.Announcements = announcements_;
    run.CommandToPictureMs = Ms(frameAt_ - start);
    run.LastMapToPictureMs = Ms(frameAt_ - lastMap_);
    run.PictureFrameMs = Ms(pictureFrame_);
    for (const auto& [zone, summed] : summedAt_) {
      const auto shown = shownAt_.find(zone);
      if (shown == shownAt_.end() || shown->second.Frame <= shown->second.Swapped) continue;
      const double toFrame = Ms(shown->second.Frame - summed);
      if (toFrame < run.SumToPictureMs) continue;
      run.SumToPictureMs = toFrame;
      run.SumToSwapMs = Ms(shown->second.Swapped - summed);
    }
    return run;
  }

  // The longest block while a menu item is applied and its work settles.
  double BlockOf(const std::function<void()>& action) {
    beat_.Start();
    action();
    WaitFor(300);
    WaitUntil([&] { return CalculationQuiet(); }, 60000);
    return beat_.StopMs();
  }
  const std::string& LongestBlockRan() const { return beat_.LongestContents(); }

  // A command given while a render runs: the time its own call holds the
  // interface thread (what it waits for the calculation's threads), and the
  // longest block from it until the maps are painted and nothing runs.
  struct TInterruption {
    bool Reached = false;  // the render got to the moment asked for
    double CallMs = 0;
    double LongestBlockMs = 0;
    std::string LongestBlockRan;
    int MinRuns = 0, MaxRuns = 0;
    int Announcements = 0;  // from the first render's start
  };
  // Starts a render with `render`, waits (pumping) until `when` holds, then
  // gives `command`.
  TInterruption Interrupt(const std::function<void()>& render, const std::function<bool()>& when,
                          const std::function<void()>& command) {
    {
      const std::lock_guard lock(mutex_);
      runs_.clear();
    }
    announcements_ = 0;
    TInterruption out;
    render();
    out.Reached = WaitUntil(when, 60000);
    beat_.Start();
    const Clock::time_point start = Clock::now();
    command();
    out.CallMs = Ms(Clock::now() - start);
    const TRenderButton& button = form->ResultsView().RenderB();
    WaitUntil([&] { return button.ImageIndex() == kCalculatedImage && CalculationQuiet() && announcements_ > 0; },
              120000);
    out.LongestBlockMs = beat_.StopMs();
    out.LongestBlockRan = beat_.LongestContents();
    QTest::qWait(200);
    test::PumpUntil([&] { return CalculationQuiet(); }, 60000);
    out.Announcements = announcements_;
    const std::lock_guard lock(mutex_);
    out.MinRuns = runs_.empty() ? 0 : 1 << 30;
    for (TCabinet* cabinet : form->AcousticProject().AllCabinets()) {
      out.MinRuns = std::min(out.MinRuns, runs_[cabinet]);
      out.MaxRuns = std::max(out.MaxRuns, runs_[cabinet]);
    }
    return out;
  }

  // Adds demo cabinets on a grid before the stage until there are `count`.
  void CabinetsUpTo(int count) {
    TAcousticProject& project = form->AcousticProject();
    const std::shared_ptr<TCabModel> model = project.AllCabinets().front()->Model();
    for (int i = project.TotalCabinets(); i < count; ++i) {
      const TPoint3D at{static_cast<float>(-6 + (i % 12)), -3.0f - static_cast<float>(i / 12 % 4),
                        static_cast<float>(2 + i / 48)};
      auto cabinet = std::make_unique<TCabinet>(form->PhysicalSpace(), model, &project, at, TPoint3D{0, 0, 0}, false,
                                                model->DefaultPlacement, project.BypassProcess.get(), 1);
      project.InsertCabinet(std::move(cabinet))->SetActive(true);
    }
  }

private:
  THeartbeat beat_;
  std::mutex mutex_;
  std::map<const TCabinet*, int> runs_;
  Clock::time_point lastMap_;
  // Each zone's last sum of the run (sum thread), and its picture's swap
  // and the frame after it (interface thread).
  std::map<const void*, Clock::time_point> summedAt_;
  struct TShown {
    Clock::time_point Swapped;
    Clock::time_point Frame;
    std::uint64_t FramesBegun = 0;  // at the swap: a later frame shows it
  };
  std::map<const void*, TShown> shownAt_;
  std::unique_ptr<TSumClock> sumClock_;
  // The start of the viewport's paint (its frame, on the interface thread:
  // with a software renderer alone longer than a frame's time).
  class TPaintStart : public QObject {
  public:
    explicit TPaintStart(Clock::time_point& at) : at_(at) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) at_ = Clock::now();
      return false;
    }

  private:
    Clock::time_point& at_;
  };
  Clock::time_point paintAt_;
  Clock::duration longestFrame_{};
  TPaintStart paints_{paintAt_};
  int announcements_ = 0;
  Clock::time_point pictureAt_;
  std::uint64_t pictureFrames_ = 0;  // frames begun at the last swap
  Clock::time_point frameAt_;
  Clock::duration pictureFrame_{};
  TSubscription heard_;
  TSubscription frameShown_;
  std::vector<TSubscription> pictures_;
};

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// What one frame of the window holds the interface thread when only a
// small widget changed (were the window composed whole, the viewport's
// picture with it, no block in which anything is painted would be
// shorter). The median of a few paints at once.
double WindowFrameMs(QWidget& widget) {
  std::vector<double> frames;
  for (int i = 0; i < 9; ++i) {
    QTest::qWait(30);
    const Clock::time_point start = Clock::now();
    widget.repaint();
    frames.push_back(Ms(Clock::now() - start));
  }
  return Median(std::move(frames));
}

// What one frame of the view costs with the scene as it is: the time from
// asking for it to its showing, and the process's CPU time meanwhile (the
// rasterizer's threads with it), each the median of a few frames drawn one
// after another.
struct TFrameCost {
  double WallMs = 0;
  double CpuMs = 0;
};

double ProcessCpuMs() { return bench::ProcessCpuSeconds() * 1e3; }

TFrameCost ViewFrameCost(TViewport3D& view) {
  std::vector<double> walls, cpus;
  for (int i = 0; i < 15; ++i) {
    QTest::qWait(20);
    const std::uint64_t asked = view.FramesBegun();
    const double cpu = ProcessCpuMs();
    const Clock::time_point start = Clock::now();
    view.Repaint();
    test::PumpUntil([&] { return view.FrameOnScreen() > asked; }, 10000);
    walls.push_back(Ms(Clock::now() - start));
    cpus.push_back(ProcessCpuMs() - cpu);
  }
  return {Median(walls), Median(cpus)};
}

// From a change (new cabinets, another grid) until the memory of the maps
// it asks for is written ahead in the background, as a user's pause before
// the render allows: the time and the process's processor time.
class TWrittenAhead {
public:
  TWrittenAhead() : cpu_(ProcessCpuMs()), start_(Clock::now()), resident_(bench::ResidentMb()) {}
  // The figures, as a line of the table's row.
  std::string Wait() const {
    WaitForMapBytesAhead();
    char text[160];
    std::snprintf(text, sizeof text,
                  "                the change and the memory of its maps written ahead: %.0f ms, %.0f ms CPU, "
                  "%+.0f MB resident\n",
                  Ms(Clock::now() - start_), ProcessCpuMs() - cpu_, bench::ResidentMb() - resident_);
    return text;
  }

private:
  double cpu_;
  Clock::time_point start_;
  double resident_;
};

// What the interface thread began in the row's longest blocks.
void PrintLongestBlocks(const std::string& change, const std::string& render) {
  std::printf("                longest change block began: %s\n", change.c_str());
  std::printf("                longest render block began: %s\n", render.c_str());
}

void PrintCommand(const char* name, const TBenchWindow::TRun& run) {
  std::printf("  %-22s map runs per cabinet %d..%d, announcements %d, longest block %.1f ms, "
              "command to picture %.1f ms\n",
              name, run.MinRuns, run.MaxRuns, run.Announcements, run.LongestBlockMs, run.CommandToPictureMs);
  std::printf("                longest block began: %s\n", run.LongestBlockRan.c_str());
}

// A render on maps just sized (after a change of grid or of the cabinets)
// against the next one on the same maps: time from the command to the
// picture, and the process's processor time.
struct TFirstAndNext {
  double TimeRatio = 0;
  double CpuRatio = 0;
};

TFirstAndNext PrintFirstAndNext(const TBenchWindow::TRun& first, const TBenchWindow::TRun& next) {
  const TFirstAndNext ratio{first.CommandToPictureMs / next.CommandToPictureMs, first.CpuMs / next.CpuMs};
  std::printf("                first render %.0f ms, %.0f ms CPU, %+.0f MB resident; the next %.0f ms, %.0f ms CPU, "
              "%+.0f MB: x%.2f time, x%.2f CPU\n",
              first.CommandToPictureMs, first.CpuMs, first.NewMb, next.CommandToPictureMs, next.CpuMs, next.NewMb,
              ratio.TimeRatio, ratio.CpuRatio);
  return ratio;
}

void PrintRatioTarget(const char* what, double ratio) {
  constexpr double kMost = 1.5;
  std::printf("  %-52s   x%5.2f    %s\n", what, ratio, ratio <= kMost ? "met (<= x1.5)" : "MISSED (> x1.5)");
}

// The worst of each figure the targets name.
struct TWorst {
  double RenderBlockMs = 0;
  double ChangeBlockMs = 0;
  double SumToPictureMs = 0;
  double SumToSwapMs = 0;
  double FrameMs = 0;
  void Add(double change, const TBenchWindow::TRun& run) {
    ChangeBlockMs = std::max(ChangeBlockMs, change);
    RenderBlockMs = std::max(RenderBlockMs, run.LongestBlockMs);
    SumToPictureMs = std::max(SumToPictureMs, run.SumToPictureMs);
    SumToSwapMs = std::max(SumToSwapMs, run.SumToSwapMs);
    FrameMs = std::max(FrameMs, run.LongestFrameMs);
  }
};

void PrintTarget(const char* what, double ms) {
  constexpr double kFrameMs = 16;
  std::printf("  %-52s %7.1f ms  %s\n", what, ms, ms <= kFrameMs ? "met (<= 16 ms)" : "MISSED (> 16 ms)");
}

// The waits of a command given during a render of 96 cabinets on the
// 0.05 m grid: a second render (the button again) and an edit through the
// commit path (a cabinet moved by 1 cm, as an arrow key does), each while
// the cabinets' maps run and while the zones are summed. Each case three
// times; the worst call and block are the figures. Returns the worst call.
double PrintInterruptions(TBenchWindow& bench, const std::function<void()>& clickRender) {
  TMainForm& form = bench.Form();
  TAcousticProject& project = form.AcousticProject();
  const auto mapsRunning = [&project] {
    const std::vector<TCabinet*> all = project.AllCabinets();
    return std::any_of(all.begin(), all.end(),
                       [](const TCabinet* c) { return c->MapState() == TCalcState::zeaCalculating; });
  };
  const auto zonesSumming = [&project] {
    return std::any_of(project.MappingZones.begin(), project.MappingZones.end(),
                       [](const auto& z) { return z->MapState() == TCalcState::zeaCalculating; });
  };
  TCabinet& moved = *project.AllCabinets().back();
  float step = 0.01f;
  const auto moveCabinet = [&] {
    Commit(form.Document(), &moved, FieldBit::Position,
           [&] { moved.SetPosition(moved.Position() + TPoint3D{step, 0, 0}); });
    step = -step;  // back again the next time
  };
  struct TCase {
    const char* Name;
    std::function<bool()> When;
    std::function<void()> Command;
  };
  const TCase cases[] = {{"render while maps run", mapsRunning, clickRender},
                         {"render while summing", zonesSumming, clickRender},
                         {"edit while maps run", mapsRunning, moveCabinet},
                         {"edit while summing", zonesSumming, moveCabinet}};
  std::printf("\nA command during a render of %d cabinets on the 0.05 m grid: its own call (three runs), the\n"
              "longest block from it to the painted maps (the worst run), map runs per cabinet, announcements:\n",
              project.TotalCabinets());
  double worstOfAll = 0;
  for (const TCase& c : cases) {
    std::string calls;
    double worstCall = 0;
    TBenchWindow::TInterruption worst;
    int reached = 0;
    for (int i = 0; i < 3; ++i) {
      const TBenchWindow::TInterruption run = bench.Interrupt(clickRender, c.When, c.Command);
      reached += run.Reached ? 1 : 0;
      char text[32];
      std::snprintf(text, sizeof text, "%s%.1f", i > 0 ? " " : "", run.CallMs);
      calls += text;
      worstCall = std::max(worstCall, run.CallMs);
      if (run.LongestBlockMs >= worst.LongestBlockMs) worst = run;
    }
    std::printf("  %-22s | call %-17s ms (worst %6.1f) | block %6.1f ms | runs %d..%d | ann %d%s\n", c.Name,
                calls.c_str(), worstCall, worst.LongestBlockMs, worst.MinRuns, worst.MaxRuns, worst.Announcements,
                reached == 3 ? "" : " (the moment was missed in some runs)");
    std::printf("                longest block began: %s\n", worst.LongestBlockRan.c_str());
    worstOfAll = std::max(worstOfAll, worstCall);
  }
  return worstOfAll;
}

// The render right after File > Open against the next one. Each open
// comes after File > New, which gives the maps' memory back to the system,
// as a program just started has none. The button is clicked once the
// open's own events are handled, or (as a user's pause before it allows)
// once the memory its maps will take is written ahead. The open itself
// ends once that memory is written (its time counts the writing), so the
// pause finds nothing left to wait for.
enum class TClick : std::uint8_t { AtOnce, AfterWrittenAhead };

struct TAfterOpen {
  double OpenMs = 0;
  double PauseMs = 0;      // the wait for the memory written ahead
  double AnnouncedMb = 0;  // the maps' memory announced when the open ended
  TBenchWindow::TRun First, Next;
};

TAfterOpen RenderAfterOpen(TBenchWindow& bench, const std::filesystem::path& file, TClick click) {
  TMainForm& form = bench.Form();
  const auto clickRender = [&form] { form.ResultsView().RenderB().click(); };
  bench.BlockOf([&] { bench.NewProject(); });
  // The memory File > New gave back returns to the host of a virtual
  // machine within about two seconds (free page reporting); the open
  // then finds none of it written, as after the program's start.
  WaitFor(3000);
  TAfterOpen out;
  const Clock::time_point start = Clock::now();
  form.ProjectFiles().Commands().OpenFile(file);
  bench.WatchPictures();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  out.OpenMs = Ms(Clock::now() - start);
  out.AnnouncedMb = static_cast<double>(AnnouncedMapBytes()) / 1e6;
  if (click == TClick::AfterWrittenAhead) {
    const Clock::time_point pause = Clock::now();
    WaitForMapBytesAhead();
    out.PauseMs = Ms(Clock::now() - pause);
  }
  out.First = bench.Run(clickRender);
  out.Next = bench.Run(clickRender);
  return out;
}

// The Demo Hall template with cabinets up to `cabinets` on the grid of the
// menu item `item`, saved, then opened and rendered three times for each
// way of clicking; each run printed, the worst ratios of each way kept.
struct TAfterOpenRatios {
  TFirstAndNext AtOnce, AfterWrittenAhead;
};

TAfterOpenRatios PrintRendersAfterOpen(TBenchWindow& bench, int cabinets, const char* grid, const char* item) {
  TMainForm& form = bench.Form();
  TProjectCommands& commands = form.ProjectFiles().Commands();
  commands.OpenFile(form.Folders().TemplatesPath() / "Demo Hall.L3DPrj");
  bench.WatchPictures();
  bench.CabinetsUpTo(cabinets);
  bench.BlockOf([&] { form.Actions().Find(item)->trigger(); });
  const std::filesystem::path file = bench.Folder() / "Render after open.L3DPrj";
  commands.SaveTo(file);
  TAfterOpenRatios worst;
  for (const TClick click : {TClick::AtOnce, TClick::AfterWrittenAhead}) {
    std::printf("  %d cabinets at %s, the button clicked %s:\n", cabinets, grid,
                click == TClick::AtOnce ? "at once" : "once the maps' memory is written ahead");
    TFirstAndNext& kept = click == TClick::AtOnce ? worst.AtOnce : worst.AfterWrittenAhead;
    for (int i = 0; i < 3; ++i) {
      const TAfterOpen run = RenderAfterOpen(bench, file, click);
      std::printf("    open %.0f ms, maps' memory announced %.0f MB, pause %.0f ms\n", run.OpenMs, run.AnnouncedMb,
                  run.PauseMs);
      const TFirstAndNext ratio = PrintFirstAndNext(run.First, run.Next);
      kept.TimeRatio = std::max(kept.TimeRatio, ratio.TimeRatio);
      kept.CpuRatio = std::max(kept.CpuRatio, ratio.CpuRatio);
    }
  }
  std::filesystem::remove(file);
  return worst;
}

int RunBench() {
  TBenchWindow bench;
  if (!bench.Open()) {
    std::printf("gui_render_bench: the demo window did not open\n");
    return 1;
  }
  TMainForm& form = bench.Form();
  const auto triggerItem = [&form](const char* item) { form.Actions().Find(item)->trigger(); };
  const auto clickRender = [&form] { form.ResultsView().RenderB().click(); };
  std::printf("Render commands on the Demo Hall template (%d cabinets):\n", form.AcousticProject().TotalCabinets());
  // R as the platform queues it: press and release posted to the window.
  const auto pressR = [&form] {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QCoreApplication::postEvent(form.windowHandle(), new QKeyEvent(type, Qt::Key_R, Qt::NoModifier, "r"));
    }
  };
  // What opening the template left to do (its first frame, the window's
  // paint) is its own block, not the first R's.
  const double opened = bench.BlockOf([] {});
  std::printf("  template opened        first frame and paint, longest block %.1f ms (%s)\n", opened,
              bench.LongestBlockRan().c_str());
  PrintCommand("R through the window", bench.Run(pressR));
  PrintCommand("render button", bench.Run(clickRender));
  std::printf("  (no menu item starts a render; the resolution items only mark the maps out of date)\n");
  std::printf("  one frame of the window for a small widget's paint: %.1f ms (the floor of any block that paints)\n",
              WindowFrameMs(form.ResultsView().RenderB()));

  std::printf("\nRenders by the button, each the first after a change and then once more (the figures of the\n"
              "table are the first's); blocks are the interface thread's longest, \"sum to picture\" runs from\n"
              "the zone's last summation to the first frame begun after its picture's swap on screen (the worst\n"
              "zone), \"sum to swap\" to the swap alone, \"its frame\" is that frame's paint to its showing; the\n"
              "longest frame is the viewport's longest paint to its frame shown:\n");
  std::printf("  cab grid    | change block | render block (its call) | longest frame | runs  ann | "
              "map to picture | sum to picture | sum to swap | its frame | command to picture\n");
  struct TGrid {
    const char* Name;
    const char* Item;
    const char* Shot;
  };
  const TGrid grids[] = {{"0.1 m", "HighItem", "render_96_01.png"}, {"0.05 m", "VeryHighItem", "render_96_005.png"}};
  TWorst worst96;
  struct TFirstRow {
    int Cabinets;
    const char* Grid;
    TFirstAndNext Ratio;
  };
  std::vector<TFirstRow> firstAndNext;
  for (const int cabinets : {12, 48, 96}) {
    // The first grid's change also counts the cabinets added.
    TWrittenAhead ahead;
    bench.CabinetsUpTo(cabinets);
    for (const auto& [grid, item, shot] : grids) {
      const double change = bench.BlockOf([&] { triggerItem(item); });
      const std::string changeRan = bench.LongestBlockRan();
      const std::string writtenAhead = ahead.Wait();
      const TBenchWindow::TRun run = bench.Run(clickRender);
      const TBenchWindow::TRun next = bench.Run(clickRender);
      std::printf("  %3d %-6s | %9.1f ms | %9.1f ms (%6.1f ms) | %10.1f ms | %d..%d  %d  | %11.1f ms | "
                  "%11.1f ms | %8.1f ms | %6.1f ms | %11.1f ms\n",
                  cabinets, grid, change, run.LongestBlockMs, run.CommandMs, run.LongestFrameMs, run.MinRuns,
                  run.MaxRuns, run.Announcements, run.LastMapToPictureMs, run.SumToPictureMs, run.SumToSwapMs,
                  run.PictureFrameMs, run.CommandToPictureMs);
      PrintLongestBlocks(changeRan, run.LongestBlockRan);
      std::fputs(writtenAhead.c_str(), stdout);
      const TFirstAndNext ratio = PrintFirstAndNext(run, next);
      if ((cabinets == 96 && grid == grids[1].Name) || (cabinets == 48 && grid == grids[0].Name)) {
        firstAndNext.push_back({cabinets, grid, ratio});
      }
      const TFrameCost frame = ViewFrameCost(form.Viewport3D1());
      std::printf("                a frame of the view: %.1f ms asked to shown, %.1f ms CPU (medians of 15)\n",
                  frame.WallMs, frame.CpuMs);
      if (cabinets == 96) {
        worst96.Add(change, run);
        // With LUMIRA_SCREENSHOT_DIR set: what the render left on screen.
        test::Screenshot(form, shot);
      }
      ahead = TWrittenAhead();  // from the next grid's change
    }
    // Back to the coarse grid, so the next count starts from the same one.
    const double back = bench.BlockOf([&] { triggerItem("HighItem"); });
    if (cabinets == 96) worst96.ChangeBlockMs = std::max(worst96.ChangeBlockMs, back);
  }
  bench.BlockOf([&] { triggerItem("VeryHighItem"); });
  const double interruptionMs = PrintInterruptions(bench, clickRender);
  bench.BlockOf([&] { triggerItem("HighItem"); });
  std::printf("\nTargets with 96 cabinets (0.1 m and 0.05 m grids):\n");
  PrintTarget("longest interface-thread block during a render", worst96.RenderBlockMs);
  PrintTarget("longest interface-thread block by a resolution change", worst96.ChangeBlockMs);
  PrintTarget("zone's last summation to its picture on screen", worst96.SumToPictureMs);
  PrintTarget("  of which to its picture swapped in", worst96.SumToSwapMs);
  PrintTarget("longest viewport frame (paint to frame shown)", worst96.FrameMs);
  PrintTarget("longest call of a render or an edit during a render", interruptionMs);
  std::printf("\nThe first render on maps just sized against the next one:\n");
  for (const TFirstRow& row : firstAndNext) {
    const std::string what = std::to_string(row.Cabinets) + " cabinets at " + row.Grid;
    PrintRatioTarget((what + ", time").c_str(), row.Ratio.TimeRatio);
    PrintRatioTarget((what + ", CPU").c_str(), row.Ratio.CpuRatio);
  }
  std::printf(
      "\nThe render right after File > Open (from File > New) against the next one, three runs each;\n"
      "the worst ratios:\n");
  const TAfterOpenRatios afterOpen = PrintRendersAfterOpen(bench, 48, "0.1 m", "HighItem");
  PrintRatioTarget("48 cabinets at 0.1 m, clicked at once, time", afterOpen.AtOnce.TimeRatio);
  PrintRatioTarget("48 cabinets at 0.1 m, clicked at once, CPU", afterOpen.AtOnce.CpuRatio);
  PrintRatioTarget("48 cabinets at 0.1 m, after written ahead, time", afterOpen.AfterWrittenAhead.TimeRatio);
  PrintRatioTarget("48 cabinets at 0.1 m, after written ahead, CPU", afterOpen.AfterWrittenAhead.CpuRatio);
  bench.Close();
  return 0;
}

// One test, so that the window tests' main (which makes the application)
// runs it.
TEST(GuiRenderBench, Figures) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  EXPECT_EQ(RunBench(), 0);
}

}  // namespace
}  // namespace lumira

