// Whole projects on disk: a project saved and opened again, a save that
// fails or is refused leaving the old file and the project's name as they
// were, the save question before the commands, the recent list, and every
// prefix of a saved file refused cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>

#include "engine/zone_data.h"
#include "fake_commands_host.h"
#include "fake_file_builders.h"
#include "files/file_io.h"
#include "model/mapping_zone.h"
#include "model/user_preset.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/project_commands.h"
#include "projectio/project_opener.h"
#include "projectio/project_saver.h"
#include "sources/cabinet_world.h"
#include "temp_dir.h"

namespace lumira {
namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ProjectFiles : CabinetFixture {
  ProjectFiles() {
    host.identity = BuiltInIdentity();
    host.folders.LibraryFolders[5] = dir / "Templates";
    std::filesystem::create_directories(host.folders.TemplatesPath());
  }
  // Writes the project for real.
  struct TSavingHost final : test::TFakeCommandsHost {
    explicit TSavingHost(ProjectFiles& test) : test_(test) {}
    FileStatus WriteProject(const std::filesystem::path& file) override {
      ++writes;
      return SaveProject(*test_.project, test_.document.Layers(), test_.Request(file));
    }
    ProjectFiles& test_;
  };
  TSaveRequest Request(const std::filesystem::path& file) const {
    TSaveRequest request;
    request.File = file;
    request.SoftwareName = "Lumira3D";
    request.Brand = "Lumira";
    request.Version = {1, 4, 0, 0};
    request.Window = window;
    return request;
  }
  TProjectCommands& Commands() {
    if (!commands) commands = std::make_unique<TProjectCommands>(document, host, "(1.4)", commandsHost);
    return *commands;
  }

  test::TempDir dir;
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs fileDialogsScope{fileDialogs};
  TWindowSettings window;
  TSavingHost commandsHost{*this};
  std::unique_ptr<TProjectCommands> commands;
};

TEST_F(ProjectFiles, AProjectSavedOpensAgainWithItsObjects) {
  TGenericDSPProcess& process = *project->AddDSPProcess();
  process.Name = "Fill";
  TZeLayer& stage = ops.AddLayer();
  stage.SetName("Stage");
  TNewCabinet spec;
  spec.ModelName = "Alpha";
  spec.Layer = &stage;
  spec.InternalPreset = 1;
  spec.ExternalProcess = 1;
  spec.Position = {3, -1, 2};
  ASSERT_NE(cabinets.CreateCabinet(spec), nullptr);
  const auto file = dir / "Hall.L3DPrj";
  ASSERT_TRUE(SaveProject(*project, document.Layers(), Request(file)));

  rProjectFile record;
  ASSERT_TRUE(LoadProjectFile(file, record, "Lumira3D"));
  EXPECT_EQ(record.Header.MajorVersion, 1);
  EXPECT_EQ(record.Header.MinorVersion, 4);
  TCabinetWorld other;
  TWindowSettings read;
  test::TFakeFileBuilders open;
  open.cabinets = &other.cabinets;
  RebuildProject(record, file, *other.project, other.document.Layers(), read, open);
  ASSERT_EQ(other.project->NCabinets(), 1);
  ASSERT_EQ(other.project->NDSPProcess(), 1);
  const TCabinet& cabinet = *other.project->Cabinets[0];
  EXPECT_EQ(cabinet.Model()->ModelName(), "Alpha");
  EXPECT_EQ(cabinet.Position(), (TPoint3D{3, -1, 2}));
  EXPECT_EQ(cabinet.InternalDSPPreset()->Name, "Flat A");
  EXPECT_EQ(cabinet.ExternalDSPProcess(), other.project->DSPProcessList[0].get());
  EXPECT_EQ(other.project->DSPProcessList[0]->Name, "Fill");
  EXPECT_EQ(cabinet.MyLayer()->Name(), "Stage");
}

// A process stored at 96 kHz opens on the graphs' points at 96 kHz (its
// delay turns the phase by its samples at that rate) and is saved at it
// again; a rate the program does not know keeps the graphs' own.
TEST_F(ProjectFiles, AProcessKeepsItsStoredSampleRate) {
  TGenericDSPProcess& process = *project->AddDSPProcess();
  process.Delay->SetSamples(48);
  project->AddDSPProcess();
  rProjectFile record;
  ASSERT_TRUE(BuildProjectRecord(*project, document.Layers(), Request(dir / "a.L3DPrj"), record));
  EXPECT_EQ(record.DSPProcess[0].DSPProcess.Header.SampleRate.Get(), static_cast<int32_t>(TSampleRate::sr48k));
  record.DSPProcess[0].DSPProcess.Header.SampleRate.Set(static_cast<int32_t>(TSampleRate::sr96k));
  record.DSPProcess[1].DSPProcess.Header.SampleRate.Set(7);
  const auto file = dir / "Rates.L3DPrj";
  ASSERT_TRUE(SaveProjectFile(file, record));

  const auto openInto = [&](const std::filesystem::path& from, TCabinetWorld& into) {
    rProjectFile read;
    ASSERT_TRUE(LoadProjectFile(from, read, "Lumira3D"));
    TWindowSettings settings;
    test::TFakeFileBuilders builders;
    RebuildProject(read, from, *into.project, into.document.Layers(), settings, builders);
  };
  TCabinetWorld other;
  openInto(file, other);
  ASSERT_EQ(other.project->NDSPProcess(), 2);
  const TGenericDSPProcess& at96k = *other.project->DSPProcessList[0];
  EXPECT_EQ(at96k.DSPSpace->SampleRate(), TSampleRate::sr96k);
  EXPECT_EQ(at96k.Delay->Samples(), 48);
  EXPECT_EQ(at96k.DSPSpace->FreqDraw(), other.project->DSPSpaceForGraphs->FreqDraw());
  ASSERT_EQ(at96k.AllProcessResponsePh.size(), at96k.DSPSpace->FreqDraw().size());
  const std::size_t last = at96k.AllProcessResponsePh.size() - 1;
  const double f = at96k.DSPSpace->FreqDraw()[last];
  EXPECT_NEAR(at96k.AllProcessResponsePh[last], -2 * std::numbers::pi * f * 48 / 96000, 1e-6);
  EXPECT_EQ(other.project->DSPProcessList[1]->DSPSpace, other.project->DSPSpaceForGraphs.get());

  const auto again = dir / "Again.L3DPrj";
  ASSERT_TRUE(SaveProject(*other.project, other.document.Layers(), Request(again)));
  TCabinetWorld third;
  openInto(again, third);
  EXPECT_EQ(third.project->DSPProcessList[0]->DSPSpace->SampleRate(), TSampleRate::sr96k);
}

// A cabinet whose model the library lacks is left out; the next one still
// gets its own preset and process.
TEST_F(ProjectFiles, MissingModelsLeaveOutOnlyTheirCabinets) {
  project->AddDSPProcess();
  TNewCabinet spec;
  spec.ModelName = "Beta";
  spec.VariantName = "V2";
  ASSERT_NE(cabinets.CreateCabinet(spec), nullptr);
  spec = {};
  spec.ModelName = "Alpha";
  spec.InternalPreset = 1;
  spec.ExternalProcess = 1;
  ASSERT_NE(cabinets.CreateCabinet(spec), nullptr);
  rProjectFile record;
  ASSERT_TRUE(BuildProjectRecord(*project, document.Layers(), Request(dir / "a.L3DPrj"), record));
  record.Cabinets[0].ModelName.SetText("Gone");
  TCabinetWorld other;
  test::TFakeFileBuilders open;
  open.cabinets = &other.cabinets;
  open.lookup = &other.lookup;
  const auto reportsOfGone = [&other] {
    const std::vector<TDialogCall> calls = other.dialogs.Calls();
    return std::count_if(calls.begin(), calls.end(),
                         [](const TDialogCall& call) { return call.text.find("\"Gone ") != std::string::npos; });
  };
  RebuildProject(record, dir / "a.L3DPrj", *other.project, other.document.Layers(), window, open);
  ASSERT_EQ(other.project->NCabinets(), 1);
  EXPECT_EQ(other.project->Cabinets[0]->InternalDSPPreset()->Name, "Flat A");
  EXPECT_EQ(other.project->Cabinets[0]->ExternalDSPProcess(), other.project->DSPProcessList[0].get());
  EXPECT_EQ(reportsOfGone(), 1);
  // The next open reports the model again.
  RebuildProject(record, dir / "a.L3DPrj", *other.project, other.document.Layers(), window, open);
  EXPECT_EQ(reportsOfGone(), 2);
}

// Continuous mode computes the maps of an opened project at once; waits
// for the summed levels of its zones (a guard limit against a hang only).
std::vector<float> MapsAfterOpen(TCabinetWorld& world) {
  std::atomic<int> received{0};
  world.project->OnReceiveAllMaps = [&received](TAcousticProject&) { ++received; };
  world.project->SetContinuousRender(true);
  RecalculateAfterOpen(*world.project);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  const auto summed = [&world] {
    for (const auto& zone : world.project->MappingZones) {
      if (zone->MapState() != TCalcState::zeaIsSumed) return false;
    }
    return true;
  };
  while ((received == 0 || !summed()) && std::chrono::steady_clock::now() < limit) {
    world.ui.ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  world.project->SetContinuousRender(false);
  world.project->StopSumThreadAndWait();
  world.ui.ProcessMessages();
  world.project->OnReceiveAllMaps = nullptr;
  std::vector<float> levels;
  for (const auto& zone : world.project->MappingZones) {
    EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
    const TZoneData& map = *zone->MapSum;
    for (int x = 0; x < map.WidthPixels(); ++x) {
      for (int y = 0; y < map.DepthPixels(); ++y) levels.push_back(map.Real(0, x, y));
    }
  }
  return levels;
}

TMappingZone* AddZone(TAcousticProject& project, const TNewZone& spec) {
  return project.AddMappingZone(spec.Name, spec.Position, spec.Rotation, spec.Width, spec.Depth, spec.Height,
                                spec.IsSelected, spec.Type, spec.IsActive);
}

// A project of single cabinets and zones saved and opened again gives the
// maps it had, cell by cell.
TEST_F(ProjectFiles, AReopenedProjectGivesTheSameMaps) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  TGenericDSPProcess& process = *project->AddDSPProcess();
  process.Gain->SetdB(-6);
  process.CalculateProcess();
  TNewCabinet spec;
  spec.ModelName = "Alpha";
  spec.Position = {1, -2, 1};
  spec.Rotation = {0, 20, 0};
  spec.InternalPreset = 1;
  ASSERT_NE(cabinets.CreateCabinet(spec), nullptr);
  spec.Position = {4, -1.5f, 3};
  spec.Rotation = {0, -40, 10};
  spec.ExternalProcess = 1;
  ASSERT_NE(cabinets.CreateCabinet(spec), nullptr);
  TNewZone floor;
  floor.Name = "Floor";
  floor.Width = 6;
  floor.Depth = 4;
  floor.Height = 0.1;
  ASSERT_NE(AddZone(*project, floor), nullptr);
  floor.Name = "Balcony";
  floor.Position = {0, 3, 5};
  floor.Rotation = {10, 0, 0};
  ASSERT_NE(AddZone(*project, floor), nullptr);
  const auto file = dir / "Hall.L3DPrj";
  ASSERT_TRUE(SaveProject(*project, document.Layers(), Request(file)));
  const std::vector<float> before = MapsAfterOpen(*this);

  rProjectFile record;
  ASSERT_TRUE(LoadProjectFile(file, record, "Lumira3D"));
  TCabinetWorld other;
  TWindowSettings read;
  struct TZoneAdding final : test::TFakeFileBuilders {
    explicit TZoneAdding(TAcousticProject& project) : project_(project) {}
    TMappingZone* CreateZone(const TNewZone& s) override { return AddZone(project_, s); }
    TAcousticProject& project_;
  } open(*other.project);
  open.cabinets = &other.cabinets;
  RebuildProject(record, file, *other.project, other.document.Layers(), read, open);
  ASSERT_EQ(other.project->NMappingZones(), 2);
  const std::vector<float> after = MapsAfterOpen(other);
  ASSERT_EQ(after.size(), before.size());
  ASSERT_FALSE(before.empty());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-3) << i;
}

TEST_F(ProjectFiles, EveryPrefixOfASavedProjectIsRefused) {
  project->AddDSPProcess();
  ASSERT_NE(Make(), nullptr);
  rProjectFile record;
  ASSERT_TRUE(BuildProjectRecord(*project, document.Layers(), Request(dir / "a.L3DPrj"), record));
  ByteWriter out;
  ASSERT_TRUE(EncodeProjectFile(record, out));
  const std::vector<uint8_t>& bytes = out.Bytes();
  for (std::size_t n = 0; n + 4 < bytes.size(); ++n) {  // the last int32 is written, never read
    ByteReader in(std::span(bytes.data(), n));
    rProjectFile back;
    EXPECT_FALSE(DecodeProjectFile(in, back, "Lumira3D")) << n;
  }
}

TEST_F(ProjectFiles, AFailedOrRefusedSaveLeavesTheOldFileAndTheName) {
  document.SetActiveProjectFileName((dir / "Old.L3DPrj").string());
  const auto file = dir / "Hall.L3DPrj";
  ASSERT_TRUE(SaveProject(*project, document.Layers(), Request(file)));
  const auto before = Bytes(file);
  document.SetIsProjectModified(true);

  window.DistributionStepsdB = 300;  // does not fit its byte
  EXPECT_FALSE(Commands().SaveTo(file));
  std::filesystem::create_directories(dir / "Busy.L3DPrj");  // a folder where the file should go
  window.DistributionStepsdB = 3;
  EXPECT_FALSE(Commands().SaveTo(dir / "Busy.L3DPrj"));

  EXPECT_EQ(Bytes(file), before);
  EXPECT_EQ(document.ActiveProjectFileName(), (dir / "Old.L3DPrj").string());
  EXPECT_TRUE(document.IsProjectModified());
  EXPECT_EQ(commandsHost.recentChanges, 0);
  EXPECT_TRUE(commandsHost.shownVersion.empty());  // the caption was not redrawn for the new name
  ASSERT_EQ(dialogs.CallCount(), 2u);
  EXPECT_TRUE(dialogs.Calls()[0].text.starts_with(kNotSavedPrefix));

  EXPECT_TRUE(Commands().SaveTo(file));
  EXPECT_EQ(document.ActiveProjectFileName(), file.string());
  EXPECT_EQ(commandsHost.shownVersion, "(1.4)");
  EXPECT_FALSE(document.IsProjectModified());
  EXPECT_EQ(Commands().Recent().front(), file.string());
  EXPECT_EQ(host.actualFolder, dir.Path().string());
}

// "Yes" to the save question, then Cancel in the save dialog: the command
// stops and the project stays.
TEST_F(ProjectFiles, YesThenCancelledSaveKeepsTheProject) {
  std::ofstream(dir / "x.L3DPrj") << "x";
  const std::vector<std::function<bool(TProjectCommands&)>> commandsToTry = {
      [](TProjectCommands& c) { return c.NewProject(); },
      [](TProjectCommands& c) { return c.OpenProject(); },
      [](TProjectCommands& c) { return c.OpenTemplate(); },
      [this](TProjectCommands& c) { return c.OpenRecent((dir / "x.L3DPrj").string()); },
  };
  document.SetActiveProjectFileName(Commands().NewProjectFileName());
  for (const auto& command : commandsToTry) {
    document.SetIsProjectModified(true);
    dialogs.ScriptAnswer(TModalResult::mrYes);
    fileDialogs.ScriptSave(std::nullopt);
    EXPECT_FALSE(command(Commands()));
    EXPECT_TRUE(document.IsProjectModified());
  }
  EXPECT_EQ(fileDialogs.SaveCalls().size(), 4u);
  EXPECT_TRUE(fileDialogs.OpenCalls().empty());
  EXPECT_EQ(commandsHost.clears + commandsHost.reads + commandsHost.writes, 0);

  // No lets the project go; an unmodified project is not asked about.
  dialogs.ScriptAnswer(TModalResult::mrNo);
  EXPECT_TRUE(Commands().NewProject());
  EXPECT_EQ(commandsHost.clears, 1);
  EXPECT_FALSE(document.IsProjectModified());
  // The new project shows the venue tab and its memory figures.
  EXPECT_EQ(host.tabsShown, std::vector<TMainTab>{TMainTab::VenueAndZones});
  EXPECT_EQ(host.memoryInfoCalls, 1);
  const std::size_t asked = dialogs.CallCount();
  EXPECT_TRUE(Commands().NewProject());
  EXPECT_EQ(dialogs.CallCount(), asked);
}

// New, Open and a recent project first end a placement and close the tool
// windows; Open Template does not. Every file dialog of the commands runs
// with the stay-on-top windows lowered, and they are back on top after it.
TEST_F(ProjectFiles, ThePreambleAndTheLoweredFloatingWindows) {
  test::TLoweringNoted noted(commandsHost.floating);
  const TScopedFileDialogs scope(noted);
  const auto recent = dir / "r.L3DPrj";
  std::ofstream(recent) << "x";
  struct Case {
    const char* name;
    std::function<bool(TProjectCommands&)> run;
    int preambles;
  };
  const std::vector<Case> cases = {
      {"new", [](TProjectCommands& c) { return c.NewProject(); }, 1},
      {"open", [](TProjectCommands& c) { return c.OpenProject(); }, 2},
      {"recent", [&](TProjectCommands& c) { return c.OpenRecent(recent.string()); }, 3},
      {"template", [](TProjectCommands& c) { return c.OpenTemplate(); }, 3},
      {"save as", [](TProjectCommands& c) { return c.SaveAs(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(Commands());
    EXPECT_EQ(commandsHost.preambles, c.preambles);
    EXPECT_FALSE(commandsHost.floating.InModal());
  }
  EXPECT_EQ(noted.lowered, (std::vector<bool>{true, true, true}));
}

TEST_F(ProjectFiles, TheRecentListPutsTheLastFileFirstAndKeepsTen) {
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) {
    files.push_back((dir / ("p" + std::to_string(i) + ".L3DPrj")).string());
    std::ofstream(files.back()) << "x";
    ASSERT_TRUE(Commands().OpenRecent(files.back()));
  }
  ASSERT_TRUE(Commands().OpenRecent(files[5]));
  const auto& recent = Commands().Recent();
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent[0], files[5]);
  EXPECT_EQ(recent[1], files[11]);
  EXPECT_EQ(std::count(recent.begin(), recent.end(), files[5]), 1);
  EXPECT_EQ(std::count(recent.begin(), recent.end(), files[1]), 0);

  // A project that is gone is said at once: the modified project is not
  // asked about, nor saved, and the list stays.
  const auto before = recent;
  document.SetIsProjectModified(true);
  const std::size_t said = dialogs.CallCount();
  EXPECT_FALSE(Commands().OpenRecent((dir / "gone.L3DPrj").string()));
  ASSERT_EQ(dialogs.CallCount(), said + 1);
  const TDialogCall call = dialogs.Calls().back();
  EXPECT_EQ(call.text, "File not found : " + (dir / "gone.L3DPrj").string());
  EXPECT_EQ(call.type, TMsgDlgType::mtInformation);
  EXPECT_EQ(call.buttons, TMsgDlgButtons::mbOK);
  EXPECT_EQ(Commands().Recent(), before);
  EXPECT_TRUE(document.IsProjectModified());
  EXPECT_EQ(commandsHost.writes, 0);
}

TEST_F(ProjectFiles, SaveOfANewProjectOrATemplateAsksForAName) {
  document.SetActiveProjectFileName(Commands().NewProjectFileName());
  fileDialogs.ScriptSave((dir / "plan").string());
  EXPECT_TRUE(Commands().Save());
  EXPECT_EQ(document.ActiveProjectFileName(), (dir / "plan.L3DPrj").string());
  document.SetActiveProjectFileName((host.folders.TemplatesPath() / "Demo Hall.L3DPrj").string());
  fileDialogs.ScriptSave(std::nullopt);
  EXPECT_FALSE(Commands().Save());
  ASSERT_EQ(fileDialogs.SaveCalls().size(), 2u);
  // A new project proposes no name; a template its own.
  EXPECT_EQ(fileDialogs.SaveCalls()[0].FileName, "");
  EXPECT_EQ(fileDialogs.SaveCalls()[1].FileName, "Demo Hall.L3DPrj");
  // Any file may be chosen; the name still gets the project extension.
  EXPECT_EQ(fileDialogs.SaveCalls()[0].Filter, host.identity.ProjectFileFilter + "|All|*.*");
}

}  // namespace
}  // namespace lumira
