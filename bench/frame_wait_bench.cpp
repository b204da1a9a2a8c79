// The window and a frame the rasterizer takes long over, in the program's
// own window (run under xvfb-run, whose OpenGL is a software rasterizer):
// the "Demo Hall" template with as many copies of its first zone as a
// project may hold, all in one place, every one of them selected, so that
// each frame of the 3D view lays thousands of surfaces over the whole view.
//
// - The frame: from its begin to its picture on screen.
// - File > Exit while such a frame is being rasterized: the time until the
//   window is gone, and until the process has ended (timed from outside,
//   from the Exit to the end of its output); the contexts the 3D view left
//   to the end of the process rather than wait for their frame.
// - The 3D view's warm-up (small scenes drawn and read back at once, after
//   its first frame is shown) while such a frame is being rasterized: the
//   longest silence of the window's event loop from the frame's begin to
//   the warm-up's end.
//
// Each row runs in a process of its own (this program again, told its row
// in LUMIRA_FRAME_WAIT_BENCH_ROW); a row that passes
// LUMIRA_FRAME_WAIT_BENCH_LIMIT seconds (600 by default) is stopped and
// marked. Figures of one run, printed; only that each open built every
// zone is asserted.

#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "bench_window.h"
#include "event_loop_watch.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "projectio/project_commands.h"
#include "repeated_kinds.h"
#include "row_choice.h"
#include "row_process.h"
#include "support_qt/widget_input.h"
#include "viewport/offscreen_renderer.h"
#include "viewport/viewport3d.h"
#include "window_targets.h"

namespace lumira::bench {
namespace {

namespace fs = std::filesystem;

const TRowChoice kChoice("LUMIRA_FRAME_WAIT_BENCH");
constexpr const char* kRowVariable = "LUMIRA_FRAME_WAIT_BENCH_ROW";

// n copies of the template's first zone, all where it lies.
void AddStackedZones(rProjectFile& record, int n) {
  const rPRJMappingZone first = record.MappingZones.at(0);
  for (int i = 0; i < n; ++i) {
    rPRJMappingZone copy = first;
    copy.ZoneName.SetText("Zone" + std::to_string(i + 1));
    copy.IsSelected = 0;
    record.MappingZones.push_back(copy);
  }
  record.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(record.MappingZones.size()));
}

const TRepeatedKind kStackedZones{"zones in one place", AddStackedZones, [](TMainForm& form) {
                                    return static_cast<int>(form.AcousticProject().MappingZones.size());
                                  }};

// --- the window ------------------------------------------------------------------------------

class TFrameWaitBench : public TBenchWindow {
public:
  TViewport3D& Viewport() { return form->Viewport3D1(); }
  bool FrameInFlight() { return Viewport().FramesBegun() > Viewport().FrameOnScreen(); }

  // The row's project opened; the zones it built, or none.
  std::optional<int> OpenStackedZones() {
    project_ = WriteRowProject(kStackedZones, kLargest);
    if (!project_) return std::nullopt;
    form->ProjectFiles().Commands().NewProject();
    Settle(0);
    TriggerOpen(project_->File);
    Settle(0);
    fs::remove(project_->File);
    const int zones = kStackedZones.Count(*form);
    if (zones != project_->InTemplate + project_->N) return std::nullopt;
    return zones;
  }
  void SelectAll() { form->Actions().Find("SelectAllAction")->trigger(); }
  void SelectNone() { test::LeftClick(Viewport(), QPointF(5, 5)); }

  // Waits for the frame begun after `begun` frames to be on screen; its
  // time from its begin, or none after `limit` seconds.
  std::optional<double> FrameAfter(std::uint64_t begun, double limit) {
    if (!WaitUntil([&] { return Viewport().FramesBegun() > begun; }, limit)) return std::nullopt;
    const std::uint64_t frame = Viewport().FramesBegun();
    const Clock::time_point start = Clock::now();
    if (!WaitUntil([&] { return Viewport().FrameOnScreen() >= frame; }, limit)) return std::nullopt;
    return Seconds(Clock::now() - start);
  }

  // The frames asked for so far all on screen, and those their events
  // asked for.
  bool Calm(double limit) {
    if (!WaitUntil([&] { return !FrameInFlight(); }, limit)) return false;
    Settle();
    return WaitUntil([&] { return !FrameInFlight(); }, limit);
  }

  // File > Exit: the window closed and gone.
  void Exit() {
    form->Actions().Find("ExitAction")->trigger();
    form.reset();
  }

private:
  std::optional<TRowProject> project_;
};

// --- the rows, each in a process of its own ----------------------------------------------------
//
// A row's process prints its figures one line each:
//   BENCH OPENED <zones>
//   BENCH FRAME <s>               a frame of every zone selected, begin to screen
//   BENCH EXIT                    File > Exit triggered, a frame in flight
//   BENCH CLOSED <s> <left>       the window gone; the contexts left behind
//   BENCH WARMUP <silence> <s> <in flight>

constexpr std::string_view kMark = "BENCH ";

void Say(const std::string& line) { std::printf("%s%s\n", std::string(kMark).c_str(), line.c_str()); }

double Limit() { return kChoice.Seconds("LIMIT", 600); }

// Opens the zones, selects them all and times one frame of them.
bool OpenAndTimeAFrame(TFrameWaitBench& bench) {
  const std::optional<int> zones = bench.OpenStackedZones();
  if (!zones) return false;
  Say("OPENED " + std::to_string(*zones));
  if (!bench.Calm(Limit())) return false;
  const std::uint64_t begun = bench.Viewport().FramesBegun();
  bench.SelectAll();
  const std::optional<double> frame = bench.FrameAfter(begun, Limit());
  if (!frame) return false;
  char line[64];
  std::snprintf(line, sizeof line, "FRAME %.3f", *frame);
  Say(line);
  return bench.Calm(Limit());
}

// File > Exit right after Select All has begun a frame of every zone; the
// process ends as the program's does after its window (or, when that
// returns, as the window tests' main does, ending the application).
bool RunExitRow(TFrameWaitBench& bench) {
  if (!OpenAndTimeAFrame(bench)) return false;
  bench.SelectNone();
  if (!bench.Calm(Limit())) return false;
  const std::uint64_t begun = bench.Viewport().FramesBegun();
  bench.SelectAll();
  if (!WaitUntil([&] { return bench.Viewport().FramesBegun() > begun; }, Limit()) || !bench.FrameInFlight()) {
    return false;
  }
  Say("EXIT");
  const Clock::time_point start = Clock::now();
  bench.Exit();
  char line[64];
  std::snprintf(line, sizeof line, "CLOSED %.3f %zu", Seconds(Clock::now() - start), TOffscreenRenderer::ContextsLeft());
  Say(line);
  bench.EndAsTheProgramDoes();
  return true;
}

// The 3D view hidden until the zones are open and all selected; shown, its
// first frame is of them all, and once that is on screen the user goes on
// (one more frame of them is begun) as the view's warm-up is due.
bool RunWarmUpRow(TFrameWaitBench& bench) {
  const std::optional<int> zones = bench.OpenStackedZones();
  if (!zones) return false;
  Say("OPENED " + std::to_string(*zones));
  bench.SelectAll();
  Settle();
  TViewport3D& view = bench.Viewport();
  TSilenceWatch silence;
  std::optional<Clock::time_point> start;
  bool inFlight = false;
  bool goneOn = false;
  const TSubscription shown = view.FrameShown().Subscribe([&] {
    if (std::exchange(goneOn, true)) return;
    // After the view's own events of that frame, ahead of its warm-up.
    QTimer::singleShot(0, [&] {
      view.Repaint();
      // After that frame's begin, still ahead of the warm-up.
      QTimer::singleShot(0, [&] {
        inFlight = bench.FrameInFlight();
        start = Clock::now();
        silence.Start();
      });
    });
  });
  view.show();
  if (!WaitUntil([&] { return start && view.WarmedUp() && !bench.FrameInFlight(); }, Limit())) return false;
  const double longest = silence.Stop();
  char line[96];
  std::snprintf(line, sizeof line, "WARMUP %.3f %.3f %d", longest, Seconds(Clock::now() - *start), inFlight ? 1 : 0);
  Say(line);
  return true;
}

bool RunOwnRow(const std::string& row) {
  TFrameWaitBench bench;
  if (row == "exit") return bench.Start() && RunExitRow(bench);
  return row == "warm-up" && bench.StartWithViewHidden() && RunWarmUpRow(bench);
}

// --- the table -----------------------------------------------------------------------------------

constexpr double kExitTarget = kCommandTarget;  // s, from the Exit to the process's end

struct TRowOutput {
  std::optional<double> Frame, Closed, Ended, Silence, WarmUp;
  std::size_t Left = 0;
  bool InFlight = false;
  bool Stopped = false;
};

std::optional<double> NumberFrom(std::istream& words) {
  double value = 0;
  if (words >> value) return value;
  return std::nullopt;
}

TRowOutput RunRowProcess(const std::string& row) {
  TRowOutput out;
  TRowProcess process("FrameWaitBench.Figures", kRowVariable, row);
  std::optional<Clock::time_point> exit;
  while (const std::optional<std::string> line = process.NextLine(Deadline(Limit()))) {
    if (!line->starts_with(kMark)) continue;
    std::istringstream words(line->substr(kMark.size()));
    std::string word;
    words >> word;
    if (word == "FRAME") out.Frame = NumberFrom(words);
    if (word == "EXIT") exit = Clock::now();
    if (word == "CLOSED") {
      out.Closed = NumberFrom(words);
      out.Left = static_cast<std::size_t>(NumberFrom(words).value_or(0));
    }
    if (word == "WARMUP") {
      out.Silence = NumberFrom(words);
      out.WarmUp = NumberFrom(words);
      out.InFlight = NumberFrom(words).value_or(0) != 0;
    }
  }
  out.Stopped = process.Late();
  // Its output ends with the process.
  if (exit && !out.Stopped) out.Ended = Seconds(Clock::now() - *exit);
  return out;
}

std::string Figure(const std::optional<double>& seconds) {
  if (!seconds) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", *seconds);
  return text;
}

int RunBench() {
  std::printf(
      "The Demo Hall template with as many copies of its first zone as a project may hold, all in one\n"
      "place, opened by File > Open and every zone selected; each row in a process of its own, stopped\n"
      "after %.0f s.\n",
      Limit());
  int faults = 0;
  const TRowOutput exit = RunRowProcess("exit");
  std::printf("  a frame of every zone selected, begin to screen: %s\n", Figure(exit.Frame).c_str());
  std::printf("  File > Exit with such a frame in flight: window gone %s, process ended %s after the Exit %s; "
              "contexts left to the end: %zu%s\n",
              Figure(exit.Closed).c_str(), Figure(exit.Ended).c_str(),
              Mark(exit.Ended && *exit.Ended <= kExitTarget), exit.Left, exit.Stopped ? " (STOPPED at the limit)" : "");
  faults += exit.Closed ? 0 : 1;
  const TRowOutput warmUp = RunRowProcess("warm-up");
  std::printf("  the 3D view's warm-up behind such a frame%s: longest silence %s %s, warm-up done %s after the "
              "frame's begin%s\n",
              warmUp.InFlight ? "" : " (NO FRAME WAS IN FLIGHT)", Figure(warmUp.Silence).c_str(),
              Mark(warmUp.Silence && *warmUp.Silence < kSilenceTarget), Figure(warmUp.WarmUp).c_str(),
              warmUp.Stopped ? " (STOPPED at the limit)" : "");
  faults += warmUp.Silence ? 0 : 1;
  return faults;
}

TEST(FrameWaitBench, Figures) { RunTableOrRow(kRowVariable, RunOwnRow, RunBench); }

}  // namespace
}  // namespace lumira::bench
