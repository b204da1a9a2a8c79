// Projects in a real window: the demo library's "Demo Hall" template
// opened with its zones, sources and ornament, saved with a microphone
// under a name of its own and opened again from the recent list.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMenu>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <fstream>
#include <iterator>

#include "arrays/line_arrays.h"
#include "clusters/clusters.h"
#include "dialogs/input_query_form.h"
#include "dialogs/options_form.h"
#include "engine/mic_point.h"
#include "files/system_files.h"
#include "support_qt/demo_window_fixture.h"
#include "viewport/viewport3d.h"
#include "dialogs/layer/layer_frame.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "mainwindow/result_views/results_view.h"
#include "views/camera_rig.h"
#include "views/view_controller.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/viewport_input.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "dialogs/measure_forms/floating_panel_window.h"
#include "measure/microphones.h"
#include "measure/overlays.h"
#include "mainwindow/window/main_layers.h"
#include "layers/layer_operations.h"
#include "engine/physical_space.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "platform/floating_windows.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/fake_commands_host.h"
#include "projectio/sound_system_records.h"
#include "projectio/venue_records.h"
#include "results/results_presenter.h"
#include "viewport_tools/selection.h"
#include "model/cabinet.h"
#include "scene/view_projection.h"

namespace lumira {
namespace {

using test::DemoWindowTest;
using test::Screenshot;
using test::WithModal;

class ProjectWindowTest : public DemoWindowTest {
protected:
  // Counts of what the project holds: single cabinets, zones, layers,
  // ornaments, microphones.
  std::array<int, 5> Counts() const {
    const TAcousticProject& project = form->AcousticProject();
    return {project.NCabinets(), project.NMappingZones(), form->Document().Layers().Count(), project.NOrnaments(),
            project.NMics()};
  }
  // The project's render quality changed where the render items do not
  // hear it (as a memory check changes it).
  void SetQualityUnseen(TRenderQuality quality) {
    form->AcousticProject().SetRenderQuality(quality);
    ASSERT_FALSE(RenderItemsShowTheQuality());
  }
  // The demo template opened and its venue exported; the venue file.
  std::filesystem::path ExportedDemoVenue(THeadlessFileDialogs& fileDialogs) {
    EXPECT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    const auto venue = home_.Base().documents / "hall";
    std::filesystem::create_directories(venue.parent_path());
    fileDialogs.ScriptSave(venue.string());
    form->Actions().Find("ExportVenueAction")->trigger();
    return venue.string() + ".venue";
  }
  bool RenderItemsShowTheQuality() const {
    static constexpr std::array<const char*, 5> items = {"VeryLowItem", "LowItem", "MidItem", "HighItem",
                                                         "VeryHighItem"};
    const QAction* item = form->Actions().Find(items[static_cast<std::size_t>(form->AcousticProject().RenderQuality())]);
    return item != nullptr && item->isChecked();
  }
};

TEST_F(ProjectWindowTest, TheDemoTemplateOpensSavesAndOpensAgain) {
  TProjectCommands& commands = form->ProjectFiles().Commands();
  const auto demoHall = form->Folders().TemplatesPath() / "Demo Hall.L3DPrj";
  ASSERT_TRUE(commands.OpenFile(demoHall));
  EXPECT_EQ(Counts(), (std::array<int, 5>{2, 1, 1, 1, 0}));
  EXPECT_EQ(form->AcousticProject().MappingZones[0]->Name, "Floor");
  EXPECT_EQ(form->AcousticProject().InstallationName, "Demo Hall");
  EXPECT_EQ(form->ResultsView().Results().ColorMapStepsdB(), 3);
  EXPECT_FALSE(form->Document().IsProjectModified());
  EXPECT_TRUE(form->windowTitle().contains("Demo Hall.L3DPrj"));
  Screenshot(*form, "project_demo_hall_opened.png");

  TNewMic mic;
  mic.Position = {2, -1.2f, 6};
  mic.Name = "FOH";
  ASSERT_NE(form->VenueObjects().Microphones().CreateMeasurePoint(mic), nullptr);
  TCamera& side = form->Views().Rig().Camera(TRigCamera::CameraSide);
  side.SetPosition({1.5f, 2, -60});
  const auto saved = home_.Base().documents / "Hall.L3DPrj";
  std::filesystem::create_directories(saved.parent_path());
  ASSERT_TRUE(commands.SaveTo(saved));
  EXPECT_TRUE(form->windowTitle().contains("Hall.L3DPrj"));
  EXPECT_EQ(form->MRU().front(), saved.string());
  QMenu* recent = form->Menus().Menu("ReOpenItem");
  ASSERT_NE(recent, nullptr);
  ASSERT_FALSE(recent->actions().isEmpty());
  EXPECT_TRUE(recent->menuAction()->isEnabled());
  EXPECT_EQ(recent->actions().front()->text().toStdString(), saved.string());

  ASSERT_TRUE(commands.NewProject());
  EXPECT_EQ(Counts(), (std::array<int, 5>{0, 0, 1, 0, 0}));
  EXPECT_EQ(form->OptionsForm().Presenter().State().Text("InstallNameEdit"), "New Project");
  side.SetPosition({0, 0, -10});
  recent->actions().front()->trigger();
  EXPECT_EQ(Counts(), (std::array<int, 5>{2, 1, 1, 1, 1}));
  EXPECT_EQ(form->AcousticProject().Mics[0]->Name, "FOH");
  EXPECT_EQ(form->AcousticProject().Ornaments[0]->Model()->ModelName, "Demo Stage");
  EXPECT_EQ(form->OptionsForm().Presenter().State().Text("InstallNameEdit"), "Demo Hall");
  EXPECT_EQ(side.Position(), (TPoint3D{1.5f, 2, -60}));
  EXPECT_EQ(form->Document().ActiveProjectFileName(), saved.string());
  EXPECT_EQ(form->ResultsView().Results().ColorMapStepsdB(), 3);
  EXPECT_EQ(form->AcousticProject().InstallationName, "Demo Hall");
  Screenshot(*form, "project_hall_reopened.png");
}

TEST_F(ProjectWindowTest, AVenueExportedIsImportedIntoAnotherProject) {
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  const auto venue = ExportedDemoVenue(fileDialogs);
  ASSERT_TRUE(std::filesystem::exists(venue));
  EXPECT_FALSE(form->Document().IsProjectModified());

  ASSERT_TRUE(form->ProjectFiles().Commands().NewProject());
  SetQualityUnseen(TRenderQuality::zeaLow);
  fileDialogs.ScriptOpen(std::vector<std::string>{venue.string()});
  form->Actions().Find("ImportVenueAction")->trigger();
  EXPECT_EQ(Counts(), (std::array<int, 5>{0, 1, 2, 1, 0}));
  EXPECT_TRUE(RenderItemsShowTheQuality());
  EXPECT_EQ(form->AcousticProject().Ornaments[0]->MyLayer(), &form->Document().Layers().At(1));
  EXPECT_EQ(form->AcousticProject().MappingZones[0]->MyLayer(), &form->Document().Layers().At(1));
  Screenshot(*form, "project_venue_imported.png");

  // A file the reader refuses says why and adds nothing.
  const auto notes = home_.Base().documents / "notes.venue";
  std::ofstream(notes) << "not a venue, but longer than a file header is: " << std::string(200, '.');
  fileDialogs.ScriptOpen(std::vector<std::string>{notes.string()});
  const std::size_t said = dialogs_.CallCount();
  form->Actions().Find("ImportVenueAction")->trigger();
  ASSERT_EQ(dialogs_.CallCount(), said + 1);
  EXPECT_EQ(dialogs_.Calls().back().text, std::string(kVenueNotImportedPrefix) +
                                              "The file is damaged or incomplete (at byte 0): it does not carry the "
                                              "signature of Lumira3D files.");
  EXPECT_EQ(Counts(), (std::array<int, 5>{0, 1, 2, 1, 0}));
}

// After New, the template's global layer takes the place of the new
// project's (one item, showing the stored name), the screenshot proposes
// the opened installation, Save as proposes the template's name (none for
// a new project), and objects stored as selected come with their
// selection's commands and counts.
TEST_F(ProjectWindowTest, AnOpenedTemplateReplacesTheLayersNameAndSelection) {
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.NewProject());
  fileDialogs.ScriptOpen(std::vector<std::string>{(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj").string()});
  form->Actions().Find("OpenTemplateItem")->trigger();
  ASSERT_EQ(form->AcousticProject().InstallationName, "Demo Hall");

  const TLayerList& layers = form->Document().Layers();
  ASSERT_EQ(layers.Count(), 1);
  const std::string stored = layers.GlobalLayer().Name();
  EXPECT_NE(stored, std::string(GlobalLayerName));
  const auto shownNames = [&] {
    std::vector<std::string> names;
    for (QFrame* frame : form->findChildren<QFrame*>()) {
      auto* item = dynamic_cast<TLayerFr*>(frame);
      if (item != nullptr && item->AsignedLayer() != nullptr) {
        names.push_back(item->Presenter().State().Text("LayerNameLabel"));
      }
    }
    return names;
  };
  // The list item and the top item.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{stored, stored}));
  // The name a save dialog proposes (the dialog cancelled).
  const auto proposedBy = [&](const std::function<void()>& save) {
    fileDialogs.ScriptSave(std::nullopt);
    const std::size_t before = fileDialogs.SaveCalls().size();
    save();
    return fileDialogs.SaveCalls().size() == before ? std::string("(no dialog)") : fileDialogs.SaveCalls().back().FileName;
  };
  const auto proposedScreenshot = [&] {
    return proposedBy([&] { form->findChild<QToolButton*>("ScreenShotButton")->click(); });
  };
  const auto proposedProject = [&] { return proposedBy([&] { form->Actions().Find("SaveAsProjectAction")->trigger(); }); };
  EXPECT_TRUE(proposedScreenshot().starts_with("Demo Hall @ "));
  EXPECT_EQ(proposedProject(), "Demo Hall.L3DPrj");
  ASSERT_TRUE(commands.NewProject());
  EXPECT_EQ(shownNames(), (std::vector<std::string>(2, std::string(GlobalLayerName))));
  EXPECT_TRUE(proposedScreenshot().starts_with("New Project @ "));
  // A new project has no name to propose.
  EXPECT_EQ(proposedProject(), "");
  ASSERT_TRUE(commands.OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  EXPECT_TRUE(proposedScreenshot().starts_with("Demo Hall @ "));

  form->Selection().SelectAllAction();
  const auto saved = home_.Base().documents / "Selected.L3DPrj";
  std::filesystem::create_directories(saved.parent_path());
  ASSERT_TRUE(commands.SaveTo(saved));
  ASSERT_TRUE(commands.NewProject());
  EXPECT_FALSE(form->Actions().Find("DeleteAction")->isEnabled());
  ASSERT_TRUE(commands.OpenFile(saved));
  EXPECT_EQ(form->Document().SelectedObjList().Count(), 4);
  EXPECT_EQ(form->Selection().NCabinetsSelected(), 2);
  EXPECT_EQ(form->Selection().NZonesSelected(), 1);
  EXPECT_TRUE(form->Actions().Find("DeleteAction")->isEnabled());
  EXPECT_TRUE(form->Actions().Find("CopyAction")->isEnabled());
  const std::string status = form->findChild<QLabel*>("StatusLabel")->text().toStdString();
  EXPECT_NE(status.find("4 Objects Selected"), std::string::npos) << status;
}

// The demo system's line arrays wait for their builder; its single
// cabinets come in, selected, centred on the origin in plan, and the
// status bar sums up the sources selected.
TEST_F(ProjectWindowTest, ASoundSystemLoadedFromAFileAddsItsCabinets) {
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  // A start shows the stored Low: one the items do not show.
  SetQualityUnseen(TRenderQuality::zeaHigh);
  fileDialogs.ScriptOpen(std::vector<std::string>{(form->Folders().SoundSystemsPath() / "Demo LR Line.system").string()});
  form->Actions().Find("OpenFileSoundSystemAction")->trigger();
  ASSERT_EQ(form->AcousticProject().NCabinets(), 2);
  EXPECT_TRUE(RenderItemsShowTheQuality());
  EXPECT_TRUE(form->AcousticProject().Cabinets[0]->IsObjectSelected());
  EXPECT_FLOAT_EQ(form->AcousticProject().Cabinets[0]->Position().Z, -3);
  EXPECT_EQ(form->AcousticProject().Cabinets[0]->Model()->ModelName(), "LD-S18");
  EXPECT_EQ(form->findChild<QLabel*>("StatusLabel")->text().toStdString(), "4 Objects Selected, 2 Cabinets, 2 Arrays");

  // The selected cabinets saved as a sound system of their own.
  const auto saved = home_.Base().documents / "Subs.system";
  std::filesystem::create_directories(saved.parent_path());
  dialogs_.ScriptAnswer(TModalResult::mrNo);  // no picture
  fileDialogs.ScriptSave(saved.string());
  WithModal<TZEInputQueryForm>([&] { form->Actions().Find("SaveSoundSystemAction")->trigger(); },
                               [](TZEInputQueryForm& query) {
                                 EXPECT_EQ(query.windowTitle().toStdString(), "Set Sound System Info");
                                 query.Edit1().setText("Subs");
                                 query.Edit3().setText("two");
                                 query.accept();
                               });
  rSystemFile record;
  ASSERT_TRUE(LoadSystemFile(saved, record));
  EXPECT_EQ(record.Header.Name.Text(), "Subs");
  EXPECT_EQ(record.Header.UpdateVersion, 1);
  EXPECT_EQ(record.Cabinets.size(), 2u);
}

// New, Open, a recent project and "Load Sound System from File" first end
// a pending placement (the next click would place into the new project)
// and close the response and DSP windows; Open Template does not. The
// project commands' file dialogs, Save as's too, run with the floating
// windows lowered.
TEST_F(ProjectWindowTest, TheProjectCommandsEndAPlacementAndLowerTheFloatingWindows) {
  test::TLoweringNoted noted(form->Floating());
  const TScopedFileDialogs scope(noted);
  TProjectCommands& commands = form->ProjectFiles().Commands();
  const auto demoHall = (form->Folders().TemplatesPath() / "Demo Hall.L3DPrj").string();
  struct Case {
    const char* name;
    std::function<void()> run;
    bool preamble;
  };
  const std::vector<Case> cases = {
      {"new", [&] { commands.NewProject(); }, true},
      {"open", [&] { commands.OpenProject(); }, true},
      {"recent", [&] { commands.OpenRecent(demoHall); }, true},
      {"load sound system",
       [&] {
         THeadlessFileDialogs cancelled;
         const TScopedFileDialogs own(cancelled);
         form->Actions().Find("OpenFileSoundSystemAction")->trigger();
       },
       true},
      {"template", [&] { commands.OpenTemplate(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->Actions().Find("AddMeasurePointAction")->trigger();
    form->VenueObjects().FreqMeasForm().Undock();
    form->DSPPanel().ProcessForm().show();
    ASSERT_TRUE(form->ViewportInput().Placement().IsInsertigInViewPort3D());
    c.run();
    EXPECT_EQ(form->ViewportInput().Placement().IsInsertigInViewPort3D(), !c.preamble);
    EXPECT_EQ(form->VenueObjects().FreqMeasForm().isVisible(), !c.preamble);
    EXPECT_EQ(form->DSPPanel().ProcessForm().isVisible(), !c.preamble);
  }
  form->ViewportInput().Placement().EndInsertionInViewPort3D();
  commands.SaveAs();
  // Open, Open Template and Save as.
  EXPECT_EQ(noted.lowered, std::vector<bool>(3, true));
  EXPECT_FALSE(form->Floating().InModal());
}

// A line array (as the wizard leaves it) and a cluster saved, a new
// project, the file opened again: both stand in the scene with their tabs
// and rows; then both travel as a sound system into the empty project.
TEST_F(ProjectWindowTest, ArraysAndClustersSaveOpenAndTravelAsASoundSystem) {
  TAcousticProject& project = form->AcousticProject();
  auto line = test::ModelNamed(*project.ModelsDetected, "LD-L10");
  auto frame = test::ModelNamed(*project.FramesDetected, "LD-L10 Frame");
  auto point = test::ModelNamed(*project.ModelsDetected, "LD-P12");
  ASSERT_TRUE(line && frame && point);
  test::InsertFourCabinetArray(*form, line, frame);
  TCluster* cluster = form->ClusterTabs().Clusters().NewCluster(point->ModelID);
  ASSERT_NE(cluster, nullptr);
  cluster->SetQuantityV(2);

  const auto saved = home_.Base().documents / "Groups.L3DPrj";
  std::filesystem::create_directories(saved.parent_path());
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.SaveTo(saved));
  ASSERT_TRUE(commands.NewProject());
  EXPECT_EQ(project.NCabArrays() + project.NClusters(), 0);
  EXPECT_EQ(form->LineArrays().LineArrayTabControl().count(), 0);

  ASSERT_TRUE(commands.OpenFile(saved));
  ASSERT_EQ(project.NCabArrays(), 1);
  ASSERT_EQ(project.NClusters(), 1);
  auto& again = static_cast<TCabArray&>(*project.CabArrays[0]);
  auto& cluster2 = static_cast<TCluster&>(*project.Clusters[0]);
  EXPECT_EQ(again.NCabinets(), 4);
  EXPECT_EQ(again.Position(), (TPoint3D{-3, -6, 1}));
  EXPECT_EQ(cluster2.NCabinets(), 4);
  TGroupTabControl& tabs = form->LineArrays().LineArrayTabControl();
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(0).toStdString(), "Array 1");
  EXPECT_EQ(tabs.tabText(1).toStdString(), "Cluster 1");
  ASSERT_NE(again.GraphicalObject, nullptr);
  EXPECT_TRUE(form->Viewport3D1().Root().IsAncestorOf(again.GraphicalObject));
  ASSERT_NE(cluster2.GraphicalObject, nullptr);
  EXPECT_TRUE(form->Viewport3D1().Root().IsAncestorOf(cluster2.GraphicalObject));
  for (const TCabinet* cabinet : cluster2.CabinetList) EXPECT_NE(cabinet->GraphicalInterface, nullptr);
  EXPECT_FALSE(form->Document().IsProjectModified());
  Screenshot(*form, "project_groups_reopened.png");

  // Both as a sound system, added to a new project.
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  // One group alone is a sound system; only a cluster explodes.
  QAction* saveSystem = form->Actions().Find("SaveSoundSystemAction");
  QAction* explode = form->Actions().Find("ExplodeClusterAction");
  for (TZeControl3D* group : {static_cast<TZeControl3D*>(&again), static_cast<TZeControl3D*>(&cluster2)}) {
    form->Selection().UnSelectAllObjects();
    EXPECT_FALSE(saveSystem->isEnabled());
    form->Selection().Append(*group);
    EXPECT_TRUE(saveSystem->isEnabled());
    EXPECT_EQ(explode->isEnabled(), group == &cluster2);
  }
  form->Selection().UnSelectAllObjects();
  for (TZeControl3D* group : {static_cast<TZeControl3D*>(&again), static_cast<TZeControl3D*>(&cluster2)}) {
    group->SetIsObjectSelected(true);
    form->Document().SelectedObjList().Add(group);
  }
  form->Selection().UpdateAllSelection();
  const auto system = home_.Base().documents / "Groups.system";
  dialogs_.ScriptAnswer(TModalResult::mrNo);  // no picture
  fileDialogs.ScriptSave(system.string());
  WithModal<TZEInputQueryForm>([&] { form->Actions().Find("SaveSoundSystemAction")->trigger(); },
                               [](TZEInputQueryForm& query) { query.accept(); });
  ASSERT_TRUE(std::filesystem::exists(system));
  EXPECT_TRUE(explode->isEnabled());
  ASSERT_TRUE(commands.NewProject());
  // Nothing is left to explode or save.
  EXPECT_FALSE(explode->isEnabled());
  EXPECT_FALSE(saveSystem->isEnabled());
  fileDialogs.ScriptOpen(std::vector<std::string>{system.string()});
  form->Actions().Find("OpenFileSoundSystemAction")->trigger();
  EXPECT_EQ(project.NCabArrays(), 1);
  EXPECT_EQ(project.NClusters(), 1);
  EXPECT_EQ(form->Document().SelectedObjList().Count(), 2);
  EXPECT_EQ(tabs.count(), 2);
}


std::vector<char> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the two are the same bytes; else their sizes and the first
// few bytes where they differ.
std::string Difference(const std::vector<char>& a, const std::vector<char>& b) {
  std::string at;
  int shown = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()) && shown < 24; ++i) {
    if (a[i] != b[i]) at += " " + std::to_string(i) + (++shown, "");
  }
  if (a.size() == b.size() && at.empty()) return {};
  return std::to_string(a.size()) + " and " + std::to_string(b.size()) + " bytes, differing at" + at;
}

// A project of every kind of object and venue sizes of its own, saved,
// opened and saved again: the same bytes. The venue's length and width
// and a line array's origin once moved on the way.
TEST_F(ProjectWindowTest, AProjectOfEveryKindOfObjectIsTheSameAfterOpeningAndSaving) {
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  TAcousticProject& project = form->AcousticProject();
  form->Views().RecalculateVenueLength(44);
  form->Views().RecalculateVenueHeight(21);
  form->Views().RecalculateVenueWidth(33);
  TZeLayer& stage = form->LayerPanel().Operations().AddLayer();
  form->LayerPanel().AddInterfaceToLayer(stage);
  form->Actions().Find("AddDSPProcessAction")->trigger();
  TNewMic mic;
  mic.Position = {2, -1.2f, 6};
  mic.Name = "FOH";
  ASSERT_NE(form->VenueObjects().Microphones().CreateMeasurePoint(mic), nullptr);
  std::vector<double> mag(1001), phase(1001);
  for (std::size_t i = 0; i < mag.size(); ++i) {
    mag[i] = 90.0 - 0.01 * static_cast<double>(i);
    phase[i] = std::fmod(7.0 * static_cast<double>(i), 360.0) - 180.0;
  }
  ASSERT_NE(form->VenueObjects().Overlays().AddOverlay(mag, phase, 0xFF00FF00u, false, "Measured", true, false),
            nullptr);
  test::InsertOneGroupOfEachKind(*form);
  ASSERT_EQ(project.NCabArrays() + project.NClusters() + project.NBeamSteerings(), 3);
  ASSERT_EQ(project.NDSPProcess(), 1);
  ASSERT_EQ(project.NOverlays(), 1);

  const auto first = home_.Base().documents / "Every.L3DPrj";
  const auto second = home_.Base().documents / "Every again.L3DPrj";
  std::filesystem::create_directories(first.parent_path());
  ASSERT_TRUE(commands.SaveTo(first));
  ASSERT_TRUE(commands.NewProject());
  // The view keeps the sizes of the project before.
  form->Views().RecalculateVenueLength(300);
  form->Views().RecalculateVenueHeight(50);
  form->Views().RecalculateVenueWidth(150);
  ASSERT_TRUE(commands.OpenFile(first));
  EXPECT_EQ(form->PhysicalSpace().VenueLength(), 44);
  EXPECT_EQ(form->PhysicalSpace().VenueWidthHor(), 33);
  ASSERT_TRUE(commands.SaveTo(second));
  ASSERT_FALSE(FileBytes(first).empty());
  EXPECT_EQ(Difference(FileBytes(first), FileBytes(second)), "");
}

// The template as the program would write it: opened and saved, only the
// writer's version differs.
TEST_F(ProjectWindowTest, TheDemoTemplateIsWhatTheProgramWrites) {
  TProjectCommands& commands = form->ProjectFiles().Commands();
  const auto demoHall = form->Folders().TemplatesPath() / "Demo Hall.L3DPrj";
  ASSERT_TRUE(commands.OpenFile(demoHall));
  const auto saved = home_.Base().documents / "Hall.L3DPrj";
  std::filesystem::create_directories(saved.parent_path());
  ASSERT_TRUE(commands.SaveTo(saved));
  std::vector<char> shipped = FileBytes(demoHall);
  std::vector<char> written = FileBytes(saved);
  // The four version bytes of the header.
  constexpr std::size_t kVersionAt = 36;
  ASSERT_GT(std::min(shipped.size(), written.size()), kVersionAt + 4);
  std::fill_n(shipped.begin() + kVersionAt, 4, 0);
  std::fill_n(written.begin() + kVersionAt, 4, 0);
  EXPECT_EQ(Difference(shipped, written), "");
}

// The template opens in the 3D view from above and behind the stage, the
// floor and both cabinets in the picture at once and the floor filling a
// good part of it; its top view frames the floor as well.
TEST_F(ProjectWindowTest, TheDemoTemplateOpensOnItsFloorAndCabinets) {
  ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  const TAcousticProject& project = form->AcousticProject();
  EXPECT_EQ(form->Views().ViewType(), TViewType::zeaThreeDView);
  ASSERT_EQ(project.NMappingZones(), 1);
  const TMappingZone& floor = *project.MappingZones[0];
  std::vector<TPoint3D> floorCorners;
  for (const double along : {0.0, double(floor.Width())}) {
    for (const double across : {-double(floor.Depth()) / 2, double(floor.Depth()) / 2}) {
      floorCorners.push_back(TPoint3D(static_cast<float>(floor.XBegin() + along), static_cast<float>(floor.YBegin()),
                                      static_cast<float>(floor.ZBegin() + across)));
    }
  }
  std::vector<TPoint3D> cabinets;
  for (const TCabinet* cabinet : project.AllCabinets()) cabinets.push_back(cabinet->AbsolutePosition());
  ASSERT_EQ(cabinets.size(), 2u);
  const int width = form->Viewport3D1().width(), height = form->Viewport3D1().height();
  // The share of the picture's width the points span, or 0 when one lies
  // outside the picture.
  const auto span = [&](TRigCamera which, const std::vector<TPoint3D>& points) {
    const TViewProjection view(form->Views().Rig().Camera(which), width, height);
    float left = float(width), right = 0;
    for (const TPoint3D& p : points) {
      const TPoint3D at = view.WorldToScreen(p);
      if (!(at.Z > 0) || at.X < 0 || at.X > float(width) || at.Y < 0 || at.Y > float(height)) return 0.0f;
      left = std::min(left, at.X);
      right = std::max(right, at.X);
    }
    return (right - left) / float(width);
  };
  std::vector<TPoint3D> all = floorCorners;
  all.insert(all.end(), cabinets.begin(), cabinets.end());
  EXPECT_GT(span(TRigCamera::Camera3D, all), 0.4f);
  EXPECT_GT(span(TRigCamera::CameraTop, floorCorners), 0.3f);
  const TPoint3D eye = form->Views().Rig().Camera(TRigCamera::Camera3D).AbsolutePosition();
  EXPECT_LT(eye.Y, -5.0f);  // heights count downward
  for (const TPoint3D& cabinet : cabinets) EXPECT_LT(eye.X, cabinet.X);  // behind the stage
}

// The file keeps the count of columns in one byte: a sound system whose
// column would be the 256th is refused whole, with the count and the bound.
TEST_F(ProjectWindowTest, ASoundSystemPastTheColumnBoundIsRefusedWhole) {
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  TAcousticProject& project = form->AcousticProject();
  const auto model = form->Library().Lookup().GetCabModelByName("LD-V8", "");
  ASSERT_NE(model, nullptr);
  ASSERT_NE(form->ClusterTabs().Clusters().CreateBeamSteering(model->ModelID), nullptr);  // selected alone
  const auto saved = home_.Base().documents / "Column.system";
  std::filesystem::create_directories(saved.parent_path());
  dialogs_.ScriptAnswer(TModalResult::mrNo);  // no picture
  fileDialogs.ScriptSave(saved.string());
  WithModal<TZEInputQueryForm>([&] { form->Actions().Find("SaveSoundSystemAction")->trigger(); },
                               [](TZEInputQueryForm& query) { query.accept(); });
  ASSERT_TRUE(std::filesystem::exists(saved));
  // Bare columns of the model alone: nothing of the window follows them.
  while (project.NBeamSteerings() < kMostColumns) {
    project.AddBeamSteering(
        std::make_unique<TBeamContainer>(form->PhysicalSpace(), project, model, TCabPlacement::zeaVertical));
  }
  const int64_t objects = ObjectsIn(form->Document());
  const std::size_t said = dialogs_.CallCount();
  fileDialogs.ScriptOpen(std::vector<std::string>{saved.string()});
  form->Actions().Find("OpenFileSoundSystemAction")->trigger();
  ASSERT_EQ(dialogs_.CallCount(), said + 1);
  EXPECT_EQ(dialogs_.Calls().back().text, "256 beam-steering columns are more than the 255 a project may hold");
  EXPECT_EQ(project.NBeamSteerings(), kMostColumns);
  EXPECT_EQ(ObjectsIn(form->Document()), objects);
}

// "Load Sound System from File" on a file cut inside or after its header,
// or on one that is gone, says what is wrong and adds nothing.
TEST_F(ProjectWindowTest, ASoundSystemFileThatCannotBeReadSaysWhyAndAddsNothing) {
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  const std::vector<char> bytes = FileBytes(form->Folders().SoundSystemsPath() / "Demo LR Line.system");
  ASSERT_GT(bytes.size(), 500u);
  const std::size_t size = bytes.size();
  const std::string damaged = std::string(kSystemNotLoadedPrefix) + "The file is damaged or incomplete (at byte ";
  const std::string inHeader = damaged + "0): unexpected end of file.";
  const struct {
    std::size_t size;
    std::string message;
  } cuts[] = {
      {0, inHeader},
      {20, inHeader},
      {100, inHeader},
      {sizeof(rSysHeaderFile) - 1, inHeader},
      {sizeof(rSysHeaderFile), damaged + "292): unexpected end of file."},
      {400, damaged + "292): unexpected end of file."},
      // Named at the count of the list its last bytes belong to.
      {size - 1, damaged + std::to_string(sizeof(rSysHeaderFile) + offsetof(rSystemStaticDataFile, SizeSystemImage)) +
                     "): 3 bytes follow the last of the picture bytes where 4 should close the file."},
  };
  const auto documents = home_.Base().documents;
  std::filesystem::create_directories(documents);
  const int64_t objects = ObjectsIn(form->Document());
  const std::array<int, 5> counts = Counts();
  const auto refused = [&](const std::filesystem::path& file, const std::string& message) {
    const std::size_t said = dialogs_.CallCount();
    fileDialogs.ScriptOpen(std::vector<std::string>{file.string()});
    form->Actions().Find("OpenFileSoundSystemAction")->trigger();
    ASSERT_EQ(dialogs_.CallCount(), said + 1);
    EXPECT_EQ(dialogs_.Calls().back().text, message);
    EXPECT_EQ(ObjectsIn(form->Document()), objects);
    EXPECT_EQ(Counts(), counts);
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.size);
    const auto file = documents / "Cut.system";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(cut.size));
    refused(file, cut.message);
  }
  const auto gone = documents / "Gone.system";
  refused(gone, std::string(kSystemNotLoadedPrefix) + "The file could not be accessed: cannot open \"" + gone.string() +
                    "\"");
}

}  // namespace
}  // namespace lumira
