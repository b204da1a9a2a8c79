// What the window proposes and shows once a project is new, opened or
// imported into: the project name of the report, the screenshot and the
// saved file; the folders the save dialogs of the user's work start in;
// the editors of the selection.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/input_query_form.h"
#include "dialogs/options_form.h"
#include "dialogs/venue_pages/ornament_fr.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "files/project_file.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_zones.h"
#include "model/cabinet.h"
#include "clusters/clusters.h"
#include "sources/single_cabinets.h"
#include "support_qt/widget_input.h"
#include "viewport/viewport3d.h"
#include "zones/zones.h"
#include "platform/headless_file_dialogs.h"
#include "preferences/options_presenter.h"
#include "support_qt/demo_window_fixture.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::DemoWindowTest;
using test::Screenshot;
using test::WithModal;

class AfterOpenWindowTest : public DemoWindowTest {
protected:
  AfterOpenWindowTest() : scope_(files_) {}

  TProjectCommands& Commands() { return form->ProjectFiles().Commands(); }
  // A folder of the user's, made.
  fs::path UserFolder(const char* name) const {
    const fs::path folder = home_.Base().documents / name;
    fs::create_directories(folder);
    return folder;
  }

  // The save dialog `save` shows, cancelled.
  TSaveDialogRequest SaveDialogOf(const std::function<void()>& save) {
    files_.ScriptSave(std::nullopt);
    const std::size_t before = files_.SaveCalls().size();
    save();
    EXPECT_EQ(files_.SaveCalls().size(), before + 1) << "no save dialog";
    return files_.SaveCalls().empty() ? TSaveDialogRequest{} : files_.SaveCalls().back();
  }
  TSaveDialogRequest ReportDialog() { return SaveDialogOf([&] { Trigger("SaveReportAction"); }); }
  TSaveDialogRequest ScreenshotDialog() {
    return SaveDialogOf([&] { form->findChild<QToolButton*>("ScreenShotButton")->click(); });
  }
  TSaveDialogRequest SoundSystemDialog() {
    return SaveDialogOf([&] {
      dialogs_.ScriptAnswer(TModalResult::mrNo);  // no picture
      WithModal<TZEInputQueryForm>([&] { Trigger("SaveSoundSystemAction"); },
                                   [](TZEInputQueryForm& query) { query.accept(); });
    });
  }
  // The project name a save writes into the file.
  std::string StoredName(const char* fileName) {
    const fs::path file = UserFolder("Stored") / fileName;
    EXPECT_TRUE(Commands().SaveTo(file));
    rProjectFile record;
    EXPECT_TRUE(LoadProjectFile(file, record, form->Identity().SoftwareName));
    return record.GlobalStaticData.InstallationName.Text();
  }

  // The editors shown: venue tabs, Objects list items, cabinet rows, and
  // the editors the Venue page shows.
  std::array<int, 4> EditorsShown() {
    std::array<int, 4> shown{};
    const TVenueTabControl& tabs = form->Zones().TabControl();
    for (int i = 0; i < tabs.count(); ++i) shown[0] += tabs.isTabVisible(i) ? 1 : 0;
    shown[1] = form->Zones().ZonesListBox().count();
    for (const auto& cabinet : form->AcousticProject().Cabinets) shown[2] += form->CabinetList().RowShown(*cabinet) ? 1 : 0;
    shown[3] = VenueEditorsShown();
    return shown;
  }
  // The zone and ornament editors on the Venue page, shown.
  int VenueEditorsShown() {
    form->ShowMainTab(TMainTab::VenueAndZones);
    int shown = 0;
    for (const QWidget* widget : form->Zones().TabControl().findChildren<QWidget*>()) {
      const bool editor = dynamic_cast<const TZoneFr*>(widget) != nullptr || dynamic_cast<const TOrnamentFr*>(widget) != nullptr;
      shown += editor && widget->isVisible() ? 1 : 0;
    }
    return shown;
  }
  // The page a group tab control shows, on its main tab.
  bool GroupPageShown(TMainTab tab, const TGroupTabControl& tabs) {
    form->ShowMainTab(tab);
    return tabs.ShownPage() != nullptr && tabs.ShownPage()->isVisible();
  }
  // The editors shown once the venue tabs have settled: a burst of tab
  // changes (a clear, an open) shows its tabs when it has ended.
  std::array<int, 4> EditorsSettledAt(const std::array<int, 4>& expected) {
    test::PumpUntil([] { return false; }, 200);  // past the burst's settling
    test::PumpUntil([&] { return EditorsShown() == expected; }, 2000);
    return EditorsShown();
  }

  THeadlessFileDialogs files_;
  TScopedFileDialogs scope_;
};

// The report's proposed name and Project Name line, the screenshot's
// proposed name and the name a save stores are the name the Preferences
// window shows: after an open, after New, and while it is being edited.
TEST_F(AfterOpenWindowTest, TheReportTheScreenshotAndTheFileNameTheProjectAsPreferencesShowsIt) {
  TOptionsPresenter& preferences = form->OptionsForm().Presenter();
  const auto expectNamed = [&](const std::string& name, const char* file) {
    SCOPED_TRACE(name);
    EXPECT_EQ(preferences.State().Text("InstallNameEdit"), name);
    EXPECT_EQ(form->Report().Texts().ProjectName, name);
    EXPECT_EQ(ReportDialog().FileName, "Report " + name);
    const std::string screenshot = ScreenshotDialog().FileName;
    EXPECT_TRUE(screenshot.starts_with(name + " @ ")) << screenshot;
    EXPECT_EQ(StoredName(file), name);
  };
  OpenDemoHallTemplate(files_);
  expectNamed("Demo Hall", "opened.L3DPrj");
  ASSERT_TRUE(Commands().NewProject());
  expectNamed("New Project", "new.L3DPrj");
  preferences.TextEdited("InstallNameEdit", "Hall B");
  expectNamed("Hall B", "edited.L3DPrj");
  // The other project texts come from the window too.
  preferences.TextEdited("CreatedEdit", "Ana");
  preferences.TextEdited("CoordinatesEdit", "40.4 N 3.7 W");
  preferences.DescriptionMemoEdited("Two\nlines");
  const TReportTexts texts = form->Report().Texts();
  EXPECT_EQ(texts.CreatedBy, "Ana");
  EXPECT_EQ(texts.Coordinates, "40.4 N 3.7 W");
  EXPECT_EQ(texts.Description, "Two\nlines");
}

// After Open Template the shared file dialog was last in the templates
// folder; the saves of the user's work start in the projects folder, also
// when the last folder the settings kept is none or inside the library,
// and in the open project's folder once it has one. Opening starts where
// it always did.
TEST_F(AfterOpenWindowTest, SaveDialogsOfTheUsersWorkStartOutsideTheLibrary) {
  struct TSave {
    const char* name;
    std::function<TSaveDialogRequest()> dialog;
  };
  const std::vector<TSave> saves = {
      {"report", [&] { return ReportDialog(); }},
      {"screenshot", [&] { return ScreenshotDialog(); }},
      {"project", [&] { return SaveDialogOf([&] { Trigger("SaveAsProjectAction"); }); }},
      {"venue", [&] { return SaveDialogOf([&] { Trigger("ExportVenueAction"); }); }},
      {"sound system", [&] { return SoundSystemDialog(); }},
  };
  const auto expectStartIn = [&](const fs::path& folder) {
    form->Selection().SelectAllCabsAction();  // a sound system to save
    for (const TSave& save : saves) EXPECT_EQ(save.dialog().InitialDir, folder.string()) << save.name;
  };
  const fs::path projects = form->Folders().ProjectFolder;
  for (const std::string& last : {projects.string(), std::string(), form->Folders().TemplatesPath().string(),
                                  (home_.Base().documents / "gone").string()}) {
    SCOPED_TRACE("last folder: " + last);
    form->SetActualFolder(last);
    OpenDemoHallTemplate(files_);
    expectStartIn(projects);
  }
  const fs::path shows = UserFolder("Shows");
  ASSERT_TRUE(Commands().SaveTo(shows / "Gig.L3DPrj"));
  ASSERT_TRUE(Commands().NewProject());
  ASSERT_TRUE(Commands().OpenFile(shows / "Gig.L3DPrj"));
  expectStartIn(shows);

  files_.ScriptOpen(std::nullopt);
  Trigger("OpenTemplateItem");
  EXPECT_EQ(files_.OpenCalls().back().InitialDir, form->Folders().TemplatesPath().string());
  files_.ScriptOpen(std::nullopt);
  Trigger("OpenProjectAction");
  EXPECT_EQ(files_.OpenCalls().back().InitialDir, shows.string());
}

// An open and a venue import end with the editors of the selection only:
// none when nothing was stored as selected (no tab, and no page of the
// last tab made), the selected ornament's when it was.
TEST_F(AfterOpenWindowTest, AnOpenAndAnImportShowTheEditorsOfTheSelectionOnly) {
  constexpr std::array<int, 4> none{0, 0, 0, 0};
  constexpr std::array<int, 4> ornament{1, 1, 0, 1};
  // The venue page, where the tabs and the Objects list are.
  const auto look = [&](const char* fileName) {
    form->ShowMainTab(TMainTab::VenueAndZones);
    Screenshot(*form, fileName);
  };
  OpenDemoHallTemplate(files_);
  ASSERT_TRUE(form->Document().SelectedObjList().Empty());
  EXPECT_EQ(EditorsSettledAt(none), none) << "open, nothing selected";
  look("after_open_nothing_selected.png");

  const fs::path folder = UserFolder("Venues");
  const auto exportVenue = [&](const char* name) {
    files_.ScriptSave((folder / name).string());
    Trigger("ExportVenueAction");
    return folder / (std::string(name) + ".venue");
  };
  const auto importVenue = [&](const fs::path& venue) {
    form->Document().SetIsProjectModified(false);  // the last import not kept
    ASSERT_TRUE(Commands().NewProject());
    files_.ScriptOpen(std::vector<std::string>{venue.string()});
    Trigger("ImportVenueAction");
    ASSERT_EQ(form->AcousticProject().NOrnaments(), 1);
  };
  const fs::path plain = exportVenue("plain");
  form->Selection().SelectOrnasAction();
  const fs::path selected = exportVenue("selected");
  ASSERT_TRUE(Commands().SaveTo(folder / "ornament selected.L3DPrj"));

  ASSERT_TRUE(Commands().NewProject());
  ASSERT_TRUE(Commands().OpenFile(folder / "ornament selected.L3DPrj"));
  EXPECT_EQ(EditorsSettledAt(ornament), ornament) << "open, the ornament selected";
  look("after_open_ornament_selected.png");
  importVenue(plain);
  EXPECT_EQ(EditorsSettledAt(none), none) << "import, nothing selected";
  look("after_import_nothing_selected.png");
  importVenue(selected);
  EXPECT_EQ(EditorsSettledAt(ornament), ornament) << "import, the ornament selected";
  look("after_import_ornament_selected.png");

  // A large open makes its tabs in a burst.
  form->Document().SetIsProjectModified(false);
  ASSERT_TRUE(Commands().NewProject());
  for (int i = 0; i < 40; ++i) form->Zones().Zones().AddNewZoneButtonClick(TSurfaceType::zeaRectangle);
  form->Selection().UnSelectAllObjects();
  ASSERT_TRUE(Commands().SaveTo(folder / "forty zones.L3DPrj"));
  ASSERT_TRUE(Commands().NewProject());
  ASSERT_TRUE(Commands().OpenFile(folder / "forty zones.L3DPrj"));
  EXPECT_EQ(EditorsSettledAt(none), none) << "a large open, nothing selected";
  look("after_large_open_nothing_selected.png");
}

// A click into empty space empties the selection, and with it every
// editing page: the Venue page, the line-array and beam-steering pages
// and the cabinet list show no editor, whichever was shown before.
TEST_F(AfterOpenWindowTest, AClickIntoEmptySpaceLeavesNoEditorOnAnyPage) {
  const auto [cabinet, array, cluster, beam, zone] = test::InsertOneOfEachKind(*form);
  ASSERT_FALSE(HasFailure());

  TGroupTabControl& groups = form->LineArrays().LineArrayTabControl();
  TGroupTabControl& columns = form->ClusterTabs().BeamStTabControl();
  // The pages that show an editor.
  const auto pagesShown = [&] {
    std::vector<std::string> pages;
    if (VenueEditorsShown() > 0) pages.push_back("venue");
    if (GroupPageShown(TMainTab::LineArray, groups)) pages.push_back("line arrays");
    if (GroupPageShown(TMainTab::BeamSteering, columns)) pages.push_back("beam steering");
    if (form->CabinetList().RowShown(static_cast<const TCabinet&>(*cabinet))) pages.push_back("cabinets");
    return pages;
  };
  form->Actions().Find("TopViewAction")->trigger();
  TViewport3D& viewport = form->Viewport3D1();
  const std::pair<TZeControl3D*, const char*> selected[] = {
      {zone, "venue"}, {array, "line arrays"}, {cluster, "line arrays"}, {beam, "beam steering"}, {cabinet, "cabinets"}};
  for (const auto& [object, page] : selected) {
    SCOPED_TRACE(page);
    form->Selection().UnSelectAllObjects();
    form->Selection().Append(*object);
    test::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(pagesShown(), std::vector<std::string>{page}) << "selected";
    form->ShowMainTab(TMainTab::VenueAndZones);
    test::LeftClick(viewport, QPointF(viewport.width() - 8, viewport.height() - 8));  // nothing stands there
    ASSERT_TRUE(form->Document().SelectedObjList().Empty());
    test::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(pagesShown(), std::vector<std::string>{}) << "after the click";
  }
  form->ShowMainTab(TMainTab::VenueAndZones);
  Screenshot(*form, "after_empty_click_venue.png");
  form->ShowMainTab(TMainTab::LineArray);
  Screenshot(*form, "after_empty_click_line_arrays.png");
}

}  // namespace
}  // namespace lumira
