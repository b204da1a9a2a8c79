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
// and the others still run, and each row's memory is its own. Figures of
// one run, printed; only that each open built every object is asserted.
// It runs as the one test of the window tests' main, which makes the
// application.
//
// A kind of object is one entry of kKinds: its name, how n of them are
// added to a project record, and how many the open window holds.

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

#include "demo_documents.h"
#include "files/dsp_block.h"
#include "files/project_file.h"
#include "files/scene_records.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/point_records.h"
#include "projectio/project_commands.h"
#include "projectio/stored_ranges.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/paint_counter.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/repeated_objects.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// --- memory ------------------------------------------------------------------------------

// A figure of /proc/self/status ("VmHWM", "Threads"), or -1.
double StatusFigure(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word != key + ":") continue;
    double figure = -1;
    status >> figure;
    return figure;
  }
  return -1;
}

// A memory figure ("VmHWM", "VmRSS") in MB.
double StatusMB(const std::string& key) { return StatusFigure(key) / 1024; }

// The peak resident memory starts again from what the process holds now.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// --- the kinds of objects repeated ------------------------------------------------------------

using test::AddCabinets;
using test::AddLayers;
using test::AddMics;
using test::GridPlace;

// --- DSP processes and overlays ---------------------------------------------------------------

// n external processes as the program writes them (on the project's 48 kHz
// grid): a gain, a delay and a bank of five peaking bands, each named after
// its number.
void AddProcesses(rProjectFile& record, int n) {
  constexpr int kBands = 5;
  for (int i = 0; i < n; ++i) {
    rDSPProcessEntry entry;
    entry.ProcessActive = 1;
    TDspCabinet& block = entry.DSPProcess;
    block.Header.ProjectName.SetText("Process" + std::to_string(record.DSPProcess.size() + 1));
    block.Header.NOutputs.Set(1);
    block.Header.SampleRate.Set(static_cast<int32_t>(TSampleRate::sr48k));  // the processes' own grid
    block.HasOutputGain = 1;
    block.OutputGain.push_back(rGain{});
    block.HasOutputDelay = 1;
    block.OutputDelay.push_back(i % 100);
    rPeqs bank;
    bank.Active = 1;
    bank.NPeqs = kBands;
    for (int b = 0; b < kBands; ++b) {
      rPeq peq{};
      peq.Active = 1;
      peq.Freq.Set(100 << b);
      peq.GdB.Set(-3.0);
      peq.Q.Set(1.4);
      bank.Peqs.push_back(peq);
    }
    block.HasOutputPeq = 1;
    block.OutputPeq.push_back(bank);
    record.DSPProcess.push_back(std::move(entry));
  }
  record.GlobalStaticData.NDSPProcess.Set(static_cast<int32_t>(record.DSPProcess.size()));
}

// The most overlays a project file holds: its count is one byte.
constexpr int kMostOverlays = 255;

// n stored responses, each a falling magnitude and a flat phase on every
// point, in a colour of its own.
void AddOverlays(rProjectFile& record, int n) {
  for (int i = 0; i < n; ++i) {
    rPRJOverlay overlay{};
    overlay.IDnumber = static_cast<int32_t>(record.Overlays.size());
    overlay.Name.SetText("Overlay" + std::to_string(overlay.IDnumber));
    overlay.Visible = 1;
    overlay.Color = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu);
    overlay.NPointsSaved = static_cast<int32_t>(kOverlayPoints);
    for (std::size_t p = 0; p < kOverlayPoints; ++p) overlay.MagData[p].Set(90.0 - 0.01 * static_cast<double>(p));
    record.Overlays.push_back(overlay);
  }
  record.GlobalStaticData.NOverlays = static_cast<uint8_t>(record.Overlays.size());
  record.OverlaysSize = static_cast<int32_t>(record.Overlays.size() * 16136);
}

int ProcessesOf(TMainForm& form) { return form.AcousticProject().NDSPProcess(); }
int OverlaysOf(TMainForm& form) { return static_cast<int>(form.AcousticProject().Overlays.size()); }

// --- zones, ornaments and a zone's outline ---------------------------------------------------

// n copies of a list's first record, each named by `prefix` and its
// number, placed on its own and `dressed`.
template <class Record, class Dress>
void AddCopies(std::vector<Record>& list, int n, const std::string& prefix, Dress dress) {
  const Record first = list.at(0);
  for (int i = 0; i < n; ++i) {
    Record copy = first;
    copy.Position = ToRecordPoint(GridPlace(i));
    copy.IsSelected = 0;
    dress(copy, prefix + std::to_string(i + 1));
    list.push_back(copy);
  }
}

// n copies of the template's first zone, small (their maps are not what is
// measured).
void AddZones(rProjectFile& record, int n) {
  AddCopies(record.MappingZones, n, "Zone", [](rPRJMappingZone& zone, const std::string& name) {
    zone.ZoneName.SetText(name);
    zone.Width = zone.Depth = 0.5;
  });
  record.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(record.MappingZones.size()));
}

// n copies of the template's first ornament.
void AddOrnaments(rProjectFile& record, int n) {
  AddCopies(record.Ornaments, n, "Ornament",
            [](rPRJOrnament& ornament, const std::string& name) { ornament.Name.SetText(name); });
  record.GlobalStaticData.NOrnaments.Set(static_cast<int32_t>(record.Ornaments.size()));
}

// One polygon zone more, its outline n points on a circle of 10 m.
void AddOutlinePoints(rProjectFile& record, int n) {
  rPRJMappingZone zone = record.MappingZones.at(0);
  zone.ZoneName.SetText("Outline");
  zone.ZoneType = ToFileEnum(TSurfaceType::zeaPolygon);
  zone.Width = zone.Depth = 20;
  zone.IsSelected = 0;
  zone.PolygonPoints.clear();
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * 3.14159265358979 * i / n;
    zone.PolygonPoints.push_back(ToRecordPoint(
        TPoint3D{static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle)), 0}));
  }
  zone.NPolygonPoints = n;
  record.MappingZones.push_back(zone);
  record.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(record.MappingZones.size()));
}

int ZonesOf(TMainForm& form) { return static_cast<int>(form.AcousticProject().MappingZones.size()); }
int OrnamentsOf(TMainForm& form) { return static_cast<int>(form.AcousticProject().Ornaments.size()); }
int OutlinePointsOf(TMainForm& form) {
  int points = 0;
  for (const auto& zone : form.AcousticProject().MappingZones) points += zone->NPolygonPoints();
  return points;
}

// --- sources: line arrays, clusters and beam-steering columns ----------------------------------

// One flown line array of `frames` rigging frames and then `cabinets`
// cabinets, each opening a little more than the one above.
void AddLineArray(rProjectFile& record, int frames, int cabinets) {
  rPRJCabArray array{};
  array.ClusterName.SetText("Line " + std::to_string(record.CabArrays.size() + 1));
  array.Position = ToRecordPoint(TPoint3D{0, -12, 0});
  array.Active = 1;
  array.NMotors = 1;
  for (int i = 0; i < frames; ++i) array.ItemList.push_back(demo::ArrayItem("TRiggingFrame", "LD-L10 Frame", 0));
  for (int i = 0; i < cabinets; ++i) {
    array.ItemList.push_back(demo::ArrayItem("TCabinet", "LD-L10", static_cast<float>(i % 3)));
  }
  array.NObjects = static_cast<int32_t>(array.ItemList.size());
  record.CabArrays.push_back(std::move(array));
  record.GlobalStaticData.NCabArrays.Set(static_cast<int32_t>(record.CabArrays.size()));
}

// n objects: the array, its frame and n - 2 cabinets under it.
void AddArrayCabinets(rProjectFile& record, int n) { AddLineArray(record, 1, n - 2); }
// n objects: the array, n - 2 frames and one cabinet.
void AddArrayFrames(rProjectFile& record, int n) { AddLineArray(record, n - 2, 1); }

// Groups of 1 + along x rows objects, at most `mostAlong` by `mostRows`
// cabinets each, that make n objects together.
std::vector<std::pair<int, int>> GroupShapes(int n, int mostAlong, int mostRows) {
  std::vector<std::pair<int, int>> shapes;
  for (int left = n; left >= 2;) {
    int cabinets = std::min(left - 1, mostAlong * mostRows);
    if (cabinets > mostAlong) cabinets -= cabinets % mostAlong;
    if (left - 1 - cabinets == 1) cabinets -= cabinets > mostAlong ? mostAlong : 1;  // no group of no cabinet
    const int along = std::min(cabinets, mostAlong);
    shapes.emplace_back(along, cabinets / along);
    left -= 1 + cabinets;
  }
  return shapes;
}

rPRJCluster GroupRecord(std::string_view model, const std::string& name, int h, int v, const TPoint3D& place) {
  rPRJCluster group{};
  group.ModelName.SetText(std::string(model));
  group.ClusterName.SetText(name);
  group.Position = ToRecordPoint(place);
  group.ClusterMounting = 4;  // a matrix
  group.Active = 1;
  group.QuantityH = h;
  group.QuantityV = v;
  group.LinearHSpace = 0.5f;
  group.LinearVSpace = 0.5f;
  group.NCabinets = h * v;
  group.CabinetList.assign(static_cast<std::size_t>(h) * v, demo::ArrayItem("TCabinet", model, 0));
  return group;
}

// n objects in clusters of up to 100 x 100 cabinets.
void AddClusters(rProjectFile& record, int n) {
  for (const auto& [h, v] : GroupShapes(n, 100, 100)) {
    const int number = static_cast<int>(record.Clusters.size());
    record.Clusters.push_back(
        GroupRecord("LD-P12", "Cluster " + std::to_string(number + 1), h, v, GridPlace(number * 40)));
  }
  record.GlobalStaticData.NClusters.Set(static_cast<int32_t>(record.Clusters.size()));
}

// n objects in columns of up to 100 cabinets, each with one beam.
void AddColumns(rProjectFile& record, int n) {
  for (const auto& [v, h] : GroupShapes(n, 100, 1)) {
    const int number = static_cast<int>(record.Beams.size());
    rPRJBeamSteering column{};
    column.Main = GroupRecord("LD-V8", "Column " + std::to_string(number + 1), h, v, GridPlace(number));
    column.Main.ClusterMounting = 3;  // stacked upright
    rPRJSingleBeam beam{};
    beam.Name.SetText("Beam 1");
    beam.Active = 1;
    column.SingleBeams.push_back(beam);
    column.NSingleBeams = 1;
    record.Beams.push_back(std::move(column));
  }
  record.GlobalStaticData.NBeams = static_cast<uint8_t>(record.Beams.size());
}

// The objects of groups: each group and each of its elements that `counts`.
template <class Counted>
int GroupObjectsOf(const std::vector<std::unique_ptr<TCabinetGroup>>& groups, Counted counts) {
  int objects = 0;
  for (const auto& group : groups) objects += 1 + counts(*group);
  return objects;
}
int GroupCabinets(const TCabinetGroup& group) { return static_cast<int>(group.CabinetList.size()); }

int ArrayObjectsOf(TMainForm& form) {
  return GroupObjectsOf(form.AcousticProject().CabArrays, [](const TCabinetGroup& group) {
    const auto& array = dynamic_cast<const TCabArray&>(group);
    int elements = 0;
    for (int k = 1; k <= array.NObjects(); ++k) {
      const std::string_view kind = array.Item(k)->ClassName();
      elements += kind == "TCabinet" || kind == "TRiggingFrame" ? 1 : 0;
    }
    return elements;
  });
}

int CabinetsOf(TMainForm& form) { return form.AcousticProject().NCabinets(); }

struct TRepeatedKind {
  const char* Name;
  // Adds n objects of the kind to a project record.
  std::function<void(rProjectFile& record, int n)> Add;
  // The objects of the kind the window's project holds.
  std::function<int(TMainForm& form)> Count;
  // n at the kind's bound; 0: as many as a project may hold beside the
  // template's objects.
  int Largest = 0;
  // The mix holds a share of this kind (not one whose n are not objects,
  // as an outline's points, nor one whose Count counts another kind's).
  bool Mixed = true;
};

// One block of entries for each part of the window that builds its kinds.
const TRepeatedKind kKinds[] = {
    {"single cabinets", AddCabinets, CabinetsOf},
    {"line array cabinets", AddArrayCabinets, ArrayObjectsOf},
    {"line array frames", AddArrayFrames, ArrayObjectsOf, 0, false},
    {"cluster cabinets", AddClusters,
     [](TMainForm& form) { return GroupObjectsOf(form.AcousticProject().Clusters, GroupCabinets); }},
    {"beam-steering columns", AddColumns,
     [](TMainForm& form) { return GroupObjectsOf(form.AcousticProject().Beams, GroupCabinets); },
     static_cast<int>(kMostColumnObjects)},
    {"microphones", AddMics, [](TMainForm& form) { return form.AcousticProject().NMics(); }},
    {"layers", AddLayers, [](TMainForm& form) { return static_cast<int>(form.Document().Layers().Count()); }},
    {"DSP processes", AddProcesses, ProcessesOf},
    {"overlays", AddOverlays, OverlaysOf, kMostOverlays, false},
    {"zones", AddZones, ZonesOf},
    {"ornaments", AddOrnaments, OrnamentsOf},
    {"outline points", AddOutlinePoints, OutlinePointsOf, static_cast<int>(kMostOutlinePoints), false},
};

// --- the mix: an equal share of each kind mixed --------------------------------------------

std::vector<const TRepeatedKind*> MixedKinds() {
  std::vector<const TRepeatedKind*> mixed;
  for (const TRepeatedKind& kind : kKinds) {
    if (kind.Mixed) mixed.push_back(&kind);
  }
  return mixed;
}

void AddMix(rProjectFile& record, int n) {
  const std::vector<const TRepeatedKind*> mixed = MixedKinds();
  const int shares = static_cast<int>(mixed.size());
  for (int i = 0; i < shares; ++i) mixed[i]->Add(record, n / shares + (i < n % shares ? 1 : 0));
}

int MixCount(TMainForm& form) {
  int count = 0;
  for (const TRepeatedKind* kind : MixedKinds()) count += kind->Count(form);
  return count;
}

const TRepeatedKind kMix{"mix of kinds", AddMix, MixCount};

std::vector<const TRepeatedKind*> AllKinds() {
  std::vector<const TRepeatedKind*> all;
  for (const TRepeatedKind& kind : kKinds) all.push_back(&kind);
  all.push_back(&kMix);
  return all;
}

const TRepeatedKind* KindNamed(std::string_view name) {
  for (const TRepeatedKind* kind : AllKinds()) {
    if (name == kind->Name) return kind;
  }
  return nullptr;
}

// LUMIRA_OPEN_BENCH_KINDS, when set, names the kinds to open (for a
// profile of one): those whose name it holds.
bool Chosen(const TRepeatedKind& kind) {
  const char* chosen = std::getenv("LUMIRA_OPEN_BENCH_KINDS");
  return chosen == nullptr || std::string_view(chosen).find(kind.Name) != std::string_view::npos;
}

// A row's n for the largest project allowed.
constexpr int kLargest = -1;

// The counts of objects added: 1,000 and 10,000, then the largest allowed;
// or, for a profile, those LUMIRA_OPEN_BENCH_COUNTS lists ("1000 3000"),
// and no more.
std::vector<int> Counts() {
  const char* listed = std::getenv("LUMIRA_OPEN_BENCH_COUNTS");
  if (listed == nullptr) return {1000, 10000, kLargest};
  std::vector<int> counts;
  std::istringstream words(listed);
  for (int n = 0; words >> n;) counts.push_back(n);
  return counts;
}

// --- the event loop's silence --------------------------------------------------------------

// The longest gap between the ticks of a timer of a few milliseconds while
// it watches: how long the window's event loop went without handling
// events (a paint, a click) at a time.
class TSilenceWatch {
public:
  TSilenceWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    last_ = Clock::now();
    longest_ = {};
    timer_.start();
  }
  // The longest silence since Start, in seconds.
  double Stop() {
    Tick();
    timer_.stop();
    return Seconds(longest_);
  }

private:
  void Tick() {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }

  QTimer timer_;
  Clock::time_point last_;
  Clock::duration longest_{};
};

// --- the window ------------------------------------------------------------------------------

class TOpenBench : public test::DemoWindowTest {
public:
  void TestBody() override {}

  bool Start() {
    SetUp();
    return form != nullptr;
  }
  void Stop() { TearDown(); }

  TMainForm& Form() { return *form; }
  fs::path Folder() const { return home_.Base().documents; }

  // The template as the program saves it.
  bool WriteTemplateRecord(rProjectFile& record) { return test::SavedTemplateRecord(*form, Folder(), record); }

  struct TOpen {
    double Seconds = 0;
    double PeakMB = 0;        // resident, during the open
    double HeldMB = 0;        // resident, after it
    int Objects = 0;          // of the kind, after it
    int Threads = 0;          // of the process, after it
    int BarPaints = 0;        // of the window's progress bar, during the open
    double Silence = 0;       // the event loop's longest, during the open
    double NewSeconds = 0;    // File > New afterwards: the project cleared
    double NewSilence = 0;    // the event loop's longest, during the New
  };
  // File > Open on `file` from a new project, to its events handled; then
  // File > New.
  TOpen Open(const fs::path& file, const TRepeatedKind& kind) {
    TProjectCommands& commands = form->ProjectFiles().Commands();
    fileDialogs_.ScriptOpen(std::vector<std::string>{file.string()});
    test::TPaintCounter barPaints;
    barPaints.Watch(*form->findChild<QProgressBar*>("ProgressBar"));
    TSilenceWatch silence;
    ResetPeakMemory();
    Clock::time_point start = Clock::now();
    silence.Start();
    form->Actions().Find("OpenProjectAction")->trigger();
    TOpen open;
    open.BarPaints = barPaints.Count;
    Settle(0);
    open.Silence = silence.Stop();
    open.Seconds = Seconds(Clock::now() - start);
    open.PeakMB = StatusMB("VmHWM");
    open.HeldMB = StatusMB("VmRSS");
    open.Objects = kind.Count(*form);
    open.Threads = static_cast<int>(StatusFigure("Threads"));
    start = Clock::now();
    silence.Start();
    commands.NewProject();
    Settle(0);
    open.NewSilence = silence.Stop();
    open.NewSeconds = Seconds(Clock::now() - start);
    Settle();
    return open;
  }

private:
  // The events left are handled for `ms` at least, as the application's
  // loop would, the widgets let go of deleted with them.
  static void Settle(int ms = 200) {
    test::PumpUntil([] { return false; }, ms);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  THeadlessFileDialogs fileDialogs_;
  TScopedFileDialogs scope_{fileDialogs_};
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
  std::snprintf(line, sizeof line, "%s%d %.3f %.0f %.0f %d %d %d %.3f %.3f %.3f %d\n", kRowMark, row.N, o.Seconds,
                o.PeakMB, o.HeldMB, o.Threads, o.BarPaints, o.Objects, o.Silence, o.NewSeconds, o.NewSilence,
                row.Built ? 1 : 0);
  return line;
}

std::optional<TRow> ParseRow(const std::string& output) {
  const std::size_t at = output.find(kRowMark);
  if (at == std::string::npos) return std::nullopt;
  TRow row;
  TOpenBench::TOpen& o = row.Open;
  int built = 0;
  const int read = std::sscanf(output.c_str() + at + std::strlen(kRowMark), "%d %lf %lf %lf %d %d %d %lf %lf %lf %d",
                               &row.N, &o.Seconds, &o.PeakMB, &o.HeldMB, &o.Threads, &o.BarPaints, &o.Objects,
                               &o.Silence, &o.NewSeconds, &o.NewSilence, &built);
  if (read != 11) return std::nullopt;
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
  rProjectFile base;
  if (!bench.Start() || !bench.WriteTemplateRecord(base)) return false;
  const int inTemplate = kind->Count(bench.Form());
  bench.Form().ProjectFiles().Commands().NewProject();
  TRow row;
  row.N = std::atoi(spec.c_str());
  if (row.N == kLargest) row.N = kind->Largest > 0 ? kind->Largest : static_cast<int>(kMostObjects - ObjectsIn(base));
  rProjectFile record = base;
  kind->Add(record, row.N);
  const fs::path file = bench.Folder() / (std::to_string(row.N) + ".L3DPrj");
  if (!SaveProjectFile(file, record)) return false;
  row.Open = bench.Open(file, *kind);
  fs::remove(file);
  row.Built = row.Open.Objects == inTemplate + row.N;
  bench.Stop();
  std::fputs(RowLine(row).c_str(), stdout);
  return row.Built;
}

// --- the rows, each run and stopped from here --------------------------------------------------

// The limit of one row, in seconds.
double RowLimit() {
  const char* limit = std::getenv("LUMIRA_OPEN_BENCH_LIMIT");
  return limit != nullptr ? std::atof(limit) : 120;
}

struct TRowRun {
  std::optional<TRow> Row;  // none: it failed or was stopped
  bool Stopped = false;     // at the limit
};

// This program again on one row, its output read until it ends or the
// limit passes (then it is killed).
TRowRun RunRowProcess(const TRepeatedKind& kind, int n) {
  TRowRun run;
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  variables.push_back(std::string(kRowVariable) + "=" + std::to_string(n) + "|" + kind.Name);
  std::vector<char*> env;
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=OpenBench.Figures";
  std::array<char*, 3> argv{self.data(), filter.data(), nullptr};
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(RowLimit()));
  while (spawned == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      kill(pid, SIGKILL);
      run.Stopped = true;
      break;
    }
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR) break;
    if (ready.revents == 0) continue;
    char chunk[4096];
    const ssize_t got = read(out[0], chunk, sizeof chunk);
    if (got <= 0) break;
    output.append(chunk, static_cast<std::size_t>(got));
  }
  close(out[0]);
  if (spawned == 0) waitpid(pid, nullptr, 0);
  if (!run.Stopped) run.Row = ParseRow(output);
  return run;
}

// --- the table ---------------------------------------------------------------------------------

// The targets of a kind at its bound.
constexpr double kOpenTarget = 30;      // s
constexpr double kPeakTarget = 2048;    // MB
constexpr double kNewTarget = 3;        // s
constexpr double kSilenceTarget = 1;    // s
constexpr double kTenfoldTarget = 12;   // the time of 10x the objects, x

const char* Mark(bool met) { return met ? "met" : "MISSED"; }

void PrintRow(const TRepeatedKind& kind, int n, const TRowRun& run) {
  if (!run.Row) {
    std::printf("  %-22s %7s | %s\n", kind.Name, n == kLargest ? "bound" : std::to_string(n).c_str(),
                run.Stopped ? "STOPPED at the row's limit" : "FAILED (no figures)");
    return;
  }
  const TRow& row = *run.Row;
  const TOpenBench::TOpen& o = row.Open;
  std::printf("  %-22s %7d | %7.2f s | %6.2f s | %7.0f | %7.0f | %7d | %5d | %7.2f s | %6.2f s%s%s\n", kind.Name,
              row.N, o.Seconds, o.Silence, o.PeakMB, o.HeldMB, o.Threads, o.BarPaints, o.NewSeconds, o.NewSilence,
              n == kLargest ? "  (the largest allowed)" : "", row.Built ? "" : "  (NOT ALL BUILT)");
}

// The kind's 10x line and its targets at its bound. `runs` follow `counts`.
void PrintSummary(const TRepeatedKind& kind, const std::vector<int>& counts, const std::vector<TRowRun>& runs) {
  std::optional<double> tenfold;
  for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
    if (counts[i] <= 0 || counts[i + 1] != 10 * counts[i] || !runs[i].Row || !runs[i + 1].Row) continue;
    tenfold = runs[i + 1].Row->Open.Seconds / runs[i].Row->Open.Seconds;
    std::printf("  %-22s time of 10x the objects: %.1fx (%d to %d)\n", kind.Name, *tenfold, counts[i],
                counts[i + 1]);
  }
  const auto largest = std::find(counts.begin(), counts.end(), kLargest);
  if (largest == counts.end()) return;
  const TRowRun& bound = runs[static_cast<std::size_t>(largest - counts.begin())];
  if (!bound.Row) {
    std::printf("  %-22s at its bound: %s: MISSED\n", kind.Name, bound.Stopped ? "stopped" : "failed");
    return;
  }
  const TOpenBench::TOpen& o = bound.Row->Open;
  const double silence = std::max(o.Silence, o.NewSilence);
  std::printf("  %-22s at its bound (%d): open %.1f s %s, peak %.0f MB %s, New %.1f s %s, silence %.2f s %s",
              kind.Name, bound.Row->N, o.Seconds, Mark(o.Seconds <= kOpenTarget), o.PeakMB,
              Mark(o.PeakMB <= kPeakTarget), o.NewSeconds, Mark(o.NewSeconds <= kNewTarget), silence,
              Mark(silence < kSilenceTarget));
  if (tenfold) std::printf(", 10x %.1fx %s", *tenfold, Mark(*tenfold <= kTenfoldTarget));
  std::printf("\n");
}

int RunBench() {
  std::printf("File > Open of the Demo Hall template with n objects of one kind added (or of a mix of kinds), from\n"
              "a new project, and File > New after it; each row in a process of its own, stopped after %.0f s. A\n"
              "project may hold %lld objects. Memory resident, in MB; silence: the event loop's longest, during\n"
              "the open and during the New; paints: the window's progress bar's during the open.\n",
              RowLimit(), static_cast<long long>(kMostObjects));
  std::printf("  %-22s %7s | %9s | %8s | %7s | %7s | %7s | %5s | %9s | %8s\n", "kind", "n", "open", "silence",
              "peak", "after", "threads", "paint", "new", "silence");
  int faults = 0;
  for (const TRepeatedKind* kind : AllKinds()) {
    if (!Chosen(*kind)) continue;
    std::vector<int> counts = Counts();
    // A kind bounded lower than a project is opened up to its bound only.
    std::erase_if(counts, [kind](int n) { return kind->Largest > 0 && n > kind->Largest; });
    std::vector<TRowRun> runs;
    for (const int n : counts) {
      runs.push_back(RunRowProcess(*kind, n));
      PrintRow(*kind, n, runs.back());
      // A row stopped at its limit is marked, not a fault.
      const TRowRun& run = runs.back();
      faults += (run.Row && !run.Row->Built) || (!run.Row && !run.Stopped) ? 1 : 0;
    }
    PrintSummary(*kind, counts, runs);
  }
  return faults;
}

// One test, so that the window tests' main (which makes the application)
// runs it: the table, or one row of it in a process the table started.
TEST(OpenBench, Figures) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (const char* row = std::getenv(kRowVariable)) {
    EXPECT_TRUE(RunOwnRow(row));
    return;
  }
  EXPECT_EQ(RunBench(), 0);
}

}  // namespace
}  // namespace lumira
