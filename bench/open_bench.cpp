// Opening projects of many objects as the user does it, in the program's
// own window (run under xvfb-run): File > Open on a project the program
// wrote from the "Demo Hall" template, with 100, 1,000 and 10,000 objects
// of one kind repeated in its record, and with as many as a project may
// hold. For each: the time of the open (the command and the events it
// left), the peak memory meanwhile, how often the window's progress bar
// was painted during it, the threads after it, the time of File > New
// afterwards, and the ratio of the times for 10x the objects. The kinds
// are single cabinets, microphones (each computes its response on a
// thread) and layers. Figures of one run, printed; only that each open
// built every object is asserted. It runs as the one test of the window
// tests' main, which makes the application.
//
// A kind of object is one entry of kKinds: its name, how n of them are
// added to a project record, and how many the open window holds.

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "demo_documents.h"
#include "files/project_file.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/point_records.h"
#include "projectio/project_commands.h"
#include "projectio/stored_ranges.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/paint_counter.h"
#include "support_qt/qt_test_environment.h"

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

// n objects at distinct places on a grid in the hall: x across, y down the
// hall, z up.
TPoint3D GridPlace(int i) {
  return {static_cast<float>(-10 + i % 21), static_cast<float>(-2 - i / 21 % 20), static_cast<float>(1 + i / 420)};
}

// n copies of the template's first single cabinet, each at its own place.
void AddCabinets(rProjectFile& record, int n) {
  const rPRJCabinet first = record.Cabinets.at(0);
  for (int i = 0; i < n; ++i) {
    rPRJCabinet copy = first;
    copy.Position = ToRecordPoint(GridPlace(i));
    copy.IsSelected = 0;
    record.Cabinets.push_back(copy);
  }
  auto& counts = record.GlobalStaticData;
  counts.NCabinets.Set(static_cast<int32_t>(record.Cabinets.size()));
  counts.NCabsInProject.Set(counts.NCabsInProject.Get() + n);
}

// n microphones, each at its own place, numbered after the template's.
void AddMics(rProjectFile& record, int n) {
  for (int i = 0; i < n; ++i) {
    rPRJMeasure mic{};
    mic.IDnumber = static_cast<int32_t>(record.Measures.size());
    mic.Name.SetText("Mic" + std::to_string(mic.IDnumber));
    mic.Visible = 1;
    mic.Position = ToRecordPoint(GridPlace(i));
    mic.Color = 0xFF00FF00u;
    record.Measures.push_back(mic);
  }
  record.GlobalStaticData.NMics.Set(static_cast<int32_t>(record.Measures.size()));
}

// n empty layers, each with a number of its own after the template's.
void AddLayers(rProjectFile& record, int n) {
  int32_t id = 0;
  for (const rPRJLayer& layer : record.Layers) id = std::max(id, layer.NumID);
  for (int i = 0; i < n; ++i) {
    rPRJLayer layer{};
    layer.NumID = ++id;
    layer.Name.SetText("Layer" + std::to_string(id));
    layer.Color = 0xFF808080u;
    layer.Visible = 1;
    record.Layers.push_back(layer);
  }
  record.GlobalStaticData.NLayers.Set(static_cast<int32_t>(record.Layers.size()));
}

int CabinetsOf(TMainForm& form) { return form.AcousticProject().NCabinets(); }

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

struct TRepeatedKind {
  const char* Name;
  // Adds n objects of the kind to a project record.
  std::function<void(rProjectFile& record, int n)> Add;
  // The objects of the kind the window's project holds.
  std::function<int(TMainForm& form)> Count;
};

const TRepeatedKind kKinds[] = {
    {"single cabinets", AddCabinets, CabinetsOf},
    {"line array cabinets", AddArrayCabinets, ArrayObjectsOf},
    {"line array frames", AddArrayFrames, ArrayObjectsOf},
    {"cluster cabinets", AddClusters,
     [](TMainForm& form) { return GroupObjectsOf(form.AcousticProject().Clusters, GroupCabinets); }},
    {"beam-steering columns", AddColumns,
     [](TMainForm& form) { return GroupObjectsOf(form.AcousticProject().Beams, GroupCabinets); }},
    {"microphones", AddMics, [](TMainForm& form) { return form.AcousticProject().NMics(); }},
    {"layers", AddLayers, [](TMainForm& form) { return static_cast<int>(form.Document().Layers().Count()); }},
};

// LUMIRA_OPEN_BENCH_KINDS, when set, names the kinds to open (for a
// profile of one): those whose name it holds.
bool Chosen(const TRepeatedKind& kind) {
  const char* chosen = std::getenv("LUMIRA_OPEN_BENCH_KINDS");
  return chosen == nullptr || std::string_view(chosen).find(kind.Name) != std::string_view::npos;
}

// The counts of objects added: 100, 1,000 and 10,000, then as many as a
// project may hold; or, for a profile, those LUMIRA_OPEN_BENCH_COUNTS
// lists ("1000 3000"), and no more.
std::vector<int> Counts(bool& largest) {
  const char* listed = std::getenv("LUMIRA_OPEN_BENCH_COUNTS");
  largest = listed == nullptr;
  if (listed == nullptr) return {100, 1000, 10000};
  std::vector<int> counts;
  std::istringstream words(listed);
  for (int n = 0; words >> n;) counts.push_back(n);
  return counts;
}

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
  bool WriteTemplateRecord(rProjectFile& record) {
    TProjectCommands& commands = form->ProjectFiles().Commands();
    if (!commands.OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj")) return false;
    fs::create_directories(Folder());
    const fs::path saved = Folder() / "Template.L3DPrj";
    if (!commands.SaveTo(saved)) return false;
    return static_cast<bool>(LoadProjectFile(saved, record, form->Identity().SoftwareName));
  }

  struct TOpen {
    double Seconds = 0;
    double PeakMB = 0;       // resident, during the open
    double HeldMB = 0;       // resident, after it
    int Objects = 0;         // of the kind, after it
    int Threads = 0;         // of the process, after it
    int BarPaints = 0;       // of the window's progress bar, during the open
    double NewSeconds = 0;   // File > New afterwards: the project cleared
  };
  // File > Open on `file` from a new project, to its events handled; then
  // File > New.
  TOpen Open(const fs::path& file, const TRepeatedKind& kind) {
    TProjectCommands& commands = form->ProjectFiles().Commands();
    fileDialogs_.ScriptOpen(std::vector<std::string>{file.string()});
    test::TPaintCounter barPaints;
    barPaints.Watch(*form->findChild<QProgressBar*>("ProgressBar"));
    ResetPeakMemory();
    Clock::time_point start = Clock::now();
    form->Actions().Find("OpenProjectAction")->trigger();
    TOpen open;
    open.BarPaints = barPaints.Count;
    Settle(0);
    open.Seconds = Seconds(Clock::now() - start);
    open.PeakMB = StatusMB("VmHWM");
    open.HeldMB = StatusMB("VmRSS");
    open.Objects = kind.Count(*form);
    open.Threads = static_cast<int>(StatusFigure("Threads"));
    start = Clock::now();
    commands.NewProject();
    Settle(0);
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

// Opens the template with `n` objects of `kind` added; prints its row.
// False when not every object was built.
bool OpenRow(TOpenBench& bench, const rProjectFile& base, const TRepeatedKind& kind, int inTemplate, int n,
             const char* note, double& seconds) {
  rProjectFile record = base;
  kind.Add(record, n);
  const fs::path file = bench.Folder() / (std::to_string(n) + ".L3DPrj");
  if (!SaveProjectFile(file, record)) {
    std::printf("open_bench: %s was not written\n", file.c_str());
    return false;
  }
  const TOpenBench::TOpen open = bench.Open(file, kind);
  fs::remove(file);
  const bool built = open.Objects == inTemplate + n;
  std::printf("  %-18s %7d | %7.2f s | %9.0f | %9.0f | %7d | %10d | %7.2f s%s%s\n", kind.Name, n, open.Seconds,
              open.PeakMB, open.HeldMB, open.Threads, open.BarPaints, open.NewSeconds, note,
              built ? "" : "  (NOT ALL BUILT)");
  seconds = open.Seconds;
  return built;
}

int RunBench() {
  TOpenBench bench;
  if (!bench.Start()) {
    std::printf("open_bench: the demo window did not open\n");
    return 1;
  }
  rProjectFile base;
  if (!bench.WriteTemplateRecord(base)) {
    std::printf("open_bench: the template was not saved and read back\n");
    return 1;
  }
  std::vector<int> inTemplate;  // the template is open
  for (const TRepeatedKind& kind : kKinds) inTemplate.push_back(kind.Count(bench.Form()));
  bench.Form().ProjectFiles().Commands().NewProject();
  std::printf("File > Open of the Demo Hall template (%lld objects) with n objects of one kind added, from a new\n"
              "project, and File > New after it; memory resident, in MB (before the first open %.0f MB); the\n"
              "paints of the window's progress bar during the open. A project may hold %lld objects.\n",
              static_cast<long long>(ObjectsIn(base)), StatusMB("VmRSS"), static_cast<long long>(kMostObjects));
  std::printf("  %-18s %7s | %9s | %9s | %9s | %7s | %10s | %9s\n", "kind", "n", "open", "peak", "after", "threads",
              "bar paints", "new");
  int faults = 0;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    const TRepeatedKind& kind = kKinds[k];
    if (!Chosen(kind)) continue;
    bool largestToo = true;
    const std::vector<int> counts = Counts(largestToo);
    std::vector<double> times(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
      faults += OpenRow(bench, base, kind, inTemplate[k], counts[i], "", times[i]) ? 0 : 1;
    }
    if (counts.size() >= 2) {
      const std::size_t last = counts.size() - 1;
      std::printf("  %-18s time of %.0fx the objects: %.1fx (%d to %d)\n", kind.Name,
                  static_cast<double>(counts[last]) / counts[last - 1], times[last] / times[last - 1],
                  counts[last - 1], counts[last]);
    }
    if (!largestToo) continue;
    // The largest project allowed: the template and as many more as it may hold.
    double largest = 0;
    const int room = static_cast<int>(kMostObjects - ObjectsIn(base));
    faults += OpenRow(bench, base, kind, inTemplate[k], room, "  (the largest allowed)", largest) ? 0 : 1;
  }
  bench.Stop();
  return faults;
}

// One test, so that the window tests' main (which makes the application)
// runs it.
TEST(OpenBench, Figures) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  EXPECT_EQ(RunBench(), 0);
}

}  // namespace
}  // namespace lumira
