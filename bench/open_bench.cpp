// Opening projects of many objects as the user does it, in the program's
// own window (run under xvfb-run): File > Open on a project the program
// wrote from the "Demo Hall" template, with 1,000 and 10,000 objects of one
// kind repeated in its record, and with as many as a project may hold. For
// each: the time of the open (the command and the events it left), the
// peak memory meanwhile, the longest silence of the window's event loop
// during it (the longest gap between the ticks of a timer of a few
// milliseconds), how often the progress bar was painted, the threads
// after it, and the time and longest silence of File > New afterwards;
// then, per kind, the ratio of the times for 10x the objects and the
// targets met or missed. A mix of every kind is one more kind.
//
// Each row runs in a process of its own (this program again, told the row
// in LUMIRA_OPEN_BENCH_ROW), so that a row which passes the time limit
// (LUMIRA_OPEN_BENCH_LIMIT seconds, 120 by default) is stopped and marked
// and the others still run (LUMIRA_OPEN_BENCH_KINDS and _COUNTS choose
// rows: see row_choice.h), and each row's memory is its own. Figures of
// one run, printed; only that each open built every object is asserted.
// It runs as the one test of the window tests' main, which makes the
// application.
//
// The kinds, the window, the row's process and the event loop's watch are
// shared with the other window benches (repeated_kinds.h, bench_window.h,
// row_process.h, event_loop_watch.h).

#include <QProgressBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_window.h"
#include "document/object_bound.h"
#include "engine/map_bytes_ahead.h"
#include "event_loop_watch.h"
#include "mainwindow/window/main_project.h"
#include "projectio/project_commands.h"
#include "repeated_kinds.h"
#include "row_choice.h"
#include "row_process.h"
#include "window_targets.h"
#include "support_qt/paint_counter.h"

namespace lumira::bench {
namespace {

namespace fs = std::filesystem;

const TRowChoice kChoice("LUMIRA_OPEN_BENCH");

// --- the window ------------------------------------------------------------------------------

class TOpenBench : public TBenchWindow {
public:
  struct TOpen {
    double Seconds = 0;
    double PeakMB = 0;      // resident, during the open
    double HeldMB = 0;      // resident, after it
    int Objects = 0;        // of the kind, after it
    int Threads = 0;        // of the process, after it
    int BarPaints = 0;      // of the window's progress bar, during the open
    double Silence = 0;     // the event loop's longest, during the open
    double NewSeconds = 0;  // File > New afterwards: the project cleared
    double NewSilence = 0;  // the event loop's longest, during the New
    double AheadMB = 0;     // the maps' memory the open wrote ahead before it ended
  };
  // File > Open on `file` from a new project, to its events handled; then
  // File > New.
  TOpen Open(const fs::path& file, const TRepeatedKind& kind) {
    TProjectCommands& commands = form->ProjectFiles().Commands();
    test::TPaintCounter barPaints;
    barPaints.Watch(*form->findChild<QProgressBar*>("ProgressBar"));
    TSilenceWatch silence;
    ResetPeakMemory();
    Clock::time_point start = Clock::now();
    silence.Start();
    TriggerOpen(file);
    TOpen open;
    open.BarPaints = barPaints.Count;
    Settle(0);
    open.Silence = silence.Stop();
    open.Seconds = Seconds(Clock::now() - start);
    open.PeakMB = StatusMB("VmHWM");
    open.HeldMB = StatusMB("VmRSS");
    open.Objects = kind.Count(*form);
    open.Threads = static_cast<int>(StatusFigure("Threads"));
    open.AheadMB = static_cast<double>(AnnouncedMapBytes()) / 1e6;
    start = Clock::now();
    silence.Start();
    commands.NewProject();
    Settle(0);
    open.NewSilence = silence.Stop();
    open.NewSeconds = Seconds(Clock::now() - start);
    Settle();
    return open;
  }
};

// --- one row, in a process of its own --------------------------------------------------------

constexpr const char* kRowVariable = "LUMIRA_OPEN_BENCH_ROW";
constexpr const char* kRowMark = "ROW ";

// A row's figures as its process prints them on one line after kRowMark.
struct TRow {
  int N = 0;
  TOpenBench::TOpen Open;
  bool Built = false;
};

std::string RowLine(const TRow& row) {
  const TOpenBench::TOpen& o = row.Open;
  char line[256];
  std::snprintf(line, sizeof line, "%s%d %.3f %.0f %.0f %d %d %d %.3f %.3f %.3f %.0f %d\n", kRowMark, row.N, o.Seconds,
                o.PeakMB, o.HeldMB, o.Threads, o.BarPaints, o.Objects, o.Silence, o.NewSeconds, o.NewSilence, o.AheadMB,
                row.Built ? 1 : 0);
  return line;
}

std::optional<TRow> ParseRow(const std::string& line) {
  if (!line.starts_with(kRowMark)) return std::nullopt;
  TRow row;
  TOpenBench::TOpen& o = row.Open;
  int built = 0;
  const int read = std::sscanf(line.c_str() + std::strlen(kRowMark), "%d %lf %lf %lf %d %d %d %lf %lf %lf %lf %d",
                               &row.N, &o.Seconds, &o.PeakMB, &o.HeldMB, &o.Threads, &o.BarPaints, &o.Objects,
                               &o.Silence, &o.NewSeconds, &o.NewSilence, &o.AheadMB, &built);
  if (read != 12) return std::nullopt;
  row.Built = built != 0;
  return row;
}

// The row `spec` ("n|kind"; n kLargest for the largest project allowed):
// the template with n objects of the kind added, opened and cleared; its
// line printed. False when it could not run or not every object was built.
bool RunOwnRow(const std::string& spec) {
  const std::size_t bar = spec.find('|');
  const TRepeatedKind* kind = bar == std::string::npos ? nullptr : KindNamed(spec.substr(bar + 1));
  if (kind == nullptr) return false;
  TOpenBench bench;
  if (!bench.Start()) return false;
  const std::optional<TBenchWindow::TRowProject> project = bench.WriteRowProject(*kind, std::atoi(spec.c_str()));
  if (!project) return false;
  TRow row;
  row.N = project->N;
  row.Open = bench.Open(project->File, *kind);
  fs::remove(project->File);
  row.Built = row.Open.Objects == project->InTemplate + row.N;
  bench.Stop();
  std::fputs(RowLine(row).c_str(), stdout);
  return row.Built;
}

// --- the rows, each run and stopped from here --------------------------------------------------

// The limit of one row, in seconds.
double RowLimit() { return kChoice.Seconds("LIMIT", 120); }

struct TRowRun {
  std::optional<TRow> Row;  // none: it failed or was stopped
  bool Stopped = false;     // at the limit
};

// This program again on one row, its output read until it ends or the
// limit passes (then it is killed).
TRowRun RunRowProcess(const TRepeatedKind& kind, int n) {
  TRowRun run;
  TRowProcess process("OpenBench.Figures", kRowVariable, std::to_string(n) + "|" + kind.Name);
  const Clock::time_point deadline = Deadline(RowLimit());
  while (const std::optional<std::string> line = process.NextLine(deadline)) {
    if (!run.Row) run.Row = ParseRow(*line);
  }
  run.Stopped = process.Late();
  if (run.Stopped) run.Row.reset();
  return run;
}

// --- the table ---------------------------------------------------------------------------------

// The targets of a kind at its bound.
constexpr double kPeakTarget = 2048;        // MB
constexpr double kNewTarget = kCommandTarget;  // s

void PrintRow(const TRepeatedKind& kind, int n, const TRowRun& run) {
  if (!run.Row) {
    std::printf("  %-22s %7s | %s\n", kind.Name.c_str(), n == kLargest ? "bound" : std::to_string(n).c_str(),
                run.Stopped ? "STOPPED at the row's limit" : "FAILED (no figures)");
    return;
  }
  const TRow& row = *run.Row;
  const TOpenBench::TOpen& o = row.Open;
  std::printf("  %-22s %7d | %7.2f s | %6.2f s | %7.0f | %7.0f | %7.0f | %7d | %5d | %7.2f s | %6.2f s%s%s\n",
              kind.Name.c_str(), row.N, o.Seconds, o.Silence, o.PeakMB, o.HeldMB, o.AheadMB, o.Threads, o.BarPaints,
              o.NewSeconds, o.NewSilence, n == kLargest ? "  (the largest allowed)" : "",
              row.Built ? "" : "  (NOT ALL BUILT)");
}

// The kind's 10x line and its targets at its bound. `runs` follow `counts`.
void PrintSummary(const TRepeatedKind& kind, const std::vector<int>& counts, const std::vector<TRowRun>& runs) {
  std::optional<double> tenfold;
  for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
    if (counts[i] <= 0 || counts[i + 1] != 10 * counts[i] || !runs[i].Row || !runs[i + 1].Row) continue;
    tenfold = runs[i + 1].Row->Open.Seconds / runs[i].Row->Open.Seconds;
    std::printf("  %-22s time of 10x the objects: %.1fx (%d to %d)\n", kind.Name.c_str(), *tenfold, counts[i],
                counts[i + 1]);
  }
  const auto largest = std::find(counts.begin(), counts.end(), kLargest);
  if (largest == counts.end()) return;
  const TRowRun& bound = runs[static_cast<std::size_t>(largest - counts.begin())];
  if (!bound.Row) {
    std::printf("  %-22s at its bound: %s: MISSED\n", kind.Name.c_str(), bound.Stopped ? "stopped" : "failed");
    return;
  }
  const TOpenBench::TOpen& o = bound.Row->Open;
  const double silence = std::max(o.Silence, o.NewSilence);
  std::printf("  %-22s at its bound (%d): open %.1f s %s, peak %.0f MB %s, New %.1f s %s, silence %.2f s %s",
              kind.Name.c_str(), bound.Row->N, o.Seconds, Mark(o.Seconds <= kOpenTarget), o.PeakMB,
              Mark(o.PeakMB <= kPeakTarget), o.NewSeconds, Mark(o.NewSeconds <= kNewTarget), silence,
              Mark(silence < kSilenceTarget));
  if (tenfold) std::printf(", 10x %.1fx %s", *tenfold, Mark(*tenfold <= kTenfoldTarget));
  std::printf("\n");
}

int RunBench() {
  std::printf(
      "File > Open of the Demo Hall template with n objects of one kind added (or of a mix of kinds), from\n"
      "a new project, and File > New after it; each row in a process of its own, stopped after %.0f s. A\n"
      "project may hold %lld objects. Memory resident, in MB; ahead: the maps' memory announced, which\n"
      "the open wrote ahead before it ended, in MB; silence: the event loop's longest, during the open\n"
      "and during the New; paints: the window's progress bar's during the open.\n",
      RowLimit(), static_cast<long long>(kMostObjects));
  std::printf("  %-22s %7s | %9s | %8s | %7s | %7s | %7s | %7s | %5s | %9s | %8s\n", "kind", "n", "open", "silence",
              "peak", "after", "ahead", "threads", "paint", "new", "silence");
  int faults = 0;
  for (const TRepeatedKind& kind : OpenKinds()) {
    if (!kChoice.Chosen(kind.Name)) continue;
    std::vector<int> counts = kChoice.Counts();
    // A kind bounded lower than a project is opened up to its bound only.
    std::erase_if(counts, [&kind](int n) { return kind.Largest > 0 && n > kind.Largest; });
    std::vector<TRowRun> runs;
    for (const int n : counts) {
      runs.push_back(RunRowProcess(kind, n));
      PrintRow(kind, n, runs.back());
      // A row stopped at its limit is marked, not a fault.
      const TRowRun& run = runs.back();
      faults += (run.Row && !run.Row->Built) || (!run.Row && !run.Stopped) ? 1 : 0;
    }
    PrintSummary(kind, counts, runs);
  }
  return faults;
}

TEST(OpenBench, Figures) { RunTableOrRow(kRowVariable, RunOwnRow, RunBench); }

}  // namespace
}  // namespace lumira::bench
