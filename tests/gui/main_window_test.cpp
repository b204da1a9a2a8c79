// The main window as a person meets it: start-up through the splash, the
// caption, the commands with their captions, hints and shortcuts, the
// close question and the settings file written back on closing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "dialogs/about_form.h"
#include "dialogs/color_pick_form.h"
#include "dialogs/options_form.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/result_views/render_button.h"
#include "results/calculation_control.h"
#include "results/render_button.h"
#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dialogs/texture_pick_form.h"
#include "dialogs/startup.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/paint_counter.h"
#include "support_qt/qt_test_environment.h"
#include "identity/install_data.h"
#include "identity/splash_startup.h"
#include "settings/ini_file.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "editors/dsp_forms/dsp_row_frame.h"
#include "editors/kit/rows_in_sight.h"
#include "document/layer_list.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "mainwindow/commands/action_catalog.h"
#include "projectio/project_commands.h"
#include "mainwindow/window/default_colors.h"
#include "document/window_caption.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_form_factory.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/responsive_layout.h"
#include "viewport/viewport3d.h"
#include "views/view_controller.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/generic_dsp_process.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_file_dialogs.h"
#include "report/poppler.h"
#include "demo_library.h"
#include "library/model_library.h"
#include "qtplatform/qt_picture_decoder.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/service_registry.h"
#include "scene/model3d.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

using test::kAllInstallFiles;
using test::MainFormTest;
using test::TempHome;

// --- Start-up -------------------------------------------------------------------

TEST(MainWindowStartup, SplashHandsOverToTheMainWindowWhichWritesTheFirstRunSettings) {
  // The temporary home holds all four install files, and the process's HOME and XDG folders are
  // pointed at it, so the real start-up path reads and writes settings there and not in the user's
  // own folders.
  TempHome home(kAllInstallFiles);
  home.UseAsProcessHome();
  // Scripted dialogs are installed for the test's scope, so every message box is recorded instead
  // of shown; the test expects none on a first run.
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  TStartupOptions options;
  // The program folder is where start-up looks for the install files; the version text gives the
  // caption its "v2.1" and "(2.1)", as checked below.
  options.appPath = home.ProgramFolder();
  options.versionText = "2.1.0.15";
  // These three are filled inside the factory and its timer, and read only after RunStartup has
  // returned.
  TMainForm* created = nullptr;
  bool splashHiddenWhenMainShown = false;
  std::string caption;
  // RunStartup calls this factory with its splash and takes ownership of the window returned.
  options.createMainWindow = [&](TAboutForm& splash) -> std::unique_ptr<IMainWindowStartup> {
    auto form = CreateMainForm(splash, home.ProgramFolder());
    created = form.get();
    // The factory returns the window hidden; showing it, and hiding the splash, is left to
    // start-up.
    EXPECT_FALSE(form->isVisible());
    // Once the main window shows, the splash has gone and the window closes.
    QTimer::singleShot(0, [&, formPtr = form.get(), splashPtr = &splash] {
      // PumpUntil turns the event loop until the main window shows and the splash has gone, or
      // until its own limit passes.
      test::PumpUntil([&] { return formPtr->isVisible() && !splashPtr->isVisible(); });
      // The outcome is recorded rather than asserted here, so the test reads it once the loop has
      // ended.
      splashHiddenWhenMainShown = formPtr->isVisible() && !splashPtr->isVisible();
      caption = formPtr->windowTitle().toStdString();
      // The project is unmodified, so closing asks nothing; closing the main window ends the loop
      // and lets RunStartup return.
      formPtr->close();
    });
    return form;
  };
  const test::LoopDeadline deadline(8000);
  // RunStartup needs the application object; the test environment has created it as a
  // QApplication.
  auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
  // Zero is the exit code of a start-up that ran to a normal close.
  EXPECT_EQ(RunStartup(app, options), 0);
  EXPECT_NE(created, nullptr);
  EXPECT_TRUE(splashHiddenWhenMainShown);
  EXPECT_EQ(caption, "Lumira 3D v2.1   -  NewProject.L3DPrj(2.1)");
  // No warning and no close question were shown at any point of the start-up.
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // The settings file is written when the window closes, so it exists only if the close ran
  // through.
  ASSERT_TRUE(fs::exists(home.PrefIni()));
  TMemIniFile ini(home.PrefIni());
  // Each default passed here differs from the value expected, so a missing key fails the check
  // instead of passing by accident.
  EXPECT_EQ(ini.ReadInteger("MainForm", "TabIndex", -5), 1);
  EXPECT_EQ(ini.ReadString("Options", "Mode", ""), "Normal");
  EXPECT_EQ(ini.ReadInteger("Venue", "DefaultLength", 0), 300);
  EXPECT_EQ(ini.ReadInteger("Options", "BackSceneColor", 0), -15329255);
  // Library and project folders were made under the temporary home.
  EXPECT_TRUE(fs::is_directory(home.Base().dataHome / "Lumira3D" / "Cabinets"));
  EXPECT_TRUE(fs::is_directory(home.Base().documents / "Lumira3D Projects"));
}

TEST(MainWindowStartup, MissingLogoWarnsAndCreatesNoWindowAndNoSettings) {
  // Three of the four install files are copied; LgMn.dat is left out.
  TempHome home({"app.dat", "LgSplsh.dat", "Splsh.dat"});
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  TAboutForm splash(LoadSplashData(home.ProgramFolder(), "2.1.0.15"));
  // Without LgMn.dat no window is made: the factory returns null.
  EXPECT_EQ(CreateMainForm(splash, home.ProgramFolder()), nullptr);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  // One warning names the missing file.
  EXPECT_EQ(dialogs.Calls()[0].text, "Cannot find file: LgMn.dat  Re-Install the application to fix this.");
  // No window ran, so nothing wrote a settings file.
  EXPECT_FALSE(fs::exists(home.PrefIni()));
}

// --- Library ------------------------------------------------------------------------

// The settings file as on disk once the window's background saves are done.
TMemIniFile SavedSettings(TMainForm& form, const fs::path& file) {
  // Flush waits for the window's background writes; a failed flush is reported, but the file is
  // still read.
  EXPECT_TRUE(form.Settings().Flush());
  return TMemIniFile(file);
}

// Only entries that open a submenu are listed; plain commands are skipped.
std::vector<std::string> SubMenuTitles(const QMenu& menu) {
  std::vector<std::string> titles;
  for (const QAction* a : menu.actions()) {
    if (a->menu() != nullptr) titles.push_back(a->text().toStdString());
  }
  return titles;
}

// Every entry is listed, separators included (their text is empty).
std::vector<std::string> ItemTexts(const QMenu& menu) {
  std::vector<std::string> texts;
  for (const QAction* a : menu.actions()) texts.push_back(a->text().toStdString());
  return texts;
}

TEST_F(MainFormTest, StartConfigurationScansTheLibraryAndBuildsTheModelMenus) {
  // A picture decoder is registered for this test's scope, so the library's pictures can be read
  // during the scan.
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  // The demo library goes into the data home, where ReadLibraryFiles looks for it.
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = MakeForm();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  // Were the second build to add rather than replace, the menus below would list each category and
  // family twice.
  form->OrganizeCabinetModels();  // a rebuild replaces, never adds

  // The splash's status line gives the scan's counts per kind of item found in the demo library.
  EXPECT_EQ(splash_->StatusLabel()->text().toStdString(),
            "DONE!    Rigging Models: 2;   Cabinets Models: 4;   Textures 2;   Sound Systems: 1;   Ornaments: 2");
  // The category menu of the object popup and the global one are built alike, with the same four
  // categories.
  for (const char* parent : {"CategoryMenuItem", "GlobalCategoryMenuItem"}) {
    const QMenu& categories = *form->Menus().Menu(parent);
    EXPECT_EQ(SubMenuTitles(categories), (std::vector<std::string>{"Line Array", "Single Cabinet", "Install Sub", "Column"}));
    // Each category submenu carries an object name of its own, by which it can be found among the
    // menu's children.
    EXPECT_NE(categories.findChild<QMenu*>("LineArrayCatItem"), nullptr);
    EXPECT_TRUE(categories.menuAction()->isEnabled());
  }
  const QMenu& families = *form->Menus().Menu("FamilyMenuItem");
  EXPECT_EQ(SubMenuTitles(families), (std::vector<std::string>{"Demo Line", "Demo Point", "Demo Column"}));
  const QMenu& point = *families.findChild<QMenu*>("DemoPointFamilyItem");
  EXPECT_EQ(ItemTexts(point), (std::vector<std::string>{"LD-P12", "LD-S18"}));
  // The second item of the Demo Point family is LD-S18; triggering it starts its placement in the
  // view.
  point.actions().at(1)->trigger();
  EXPECT_EQ(form->CabinetList().InsertModel(), "LD-S18");  // its placement starts

  // The templates sit hidden in the 3D view, one per cabinet and frame.
  const auto& templates = form->Library().Library().Models3DImported();
  // Six templates: four cabinet models and two rigging frames, the counts the splash reported
  // above.
  ASSERT_EQ(templates.size(), 6u);
  EXPECT_FALSE(templates[0]->Visible());
  // Though hidden, the last template hangs under the 3D view's root.
  EXPECT_TRUE(form->Viewport3D1().Root().IsAncestorOf(templates[5]));

  // "Insert Ornamental Object" opens the picker as a palette of ornaments;
  // the cabinet's placement ends and the left button selects again.
  TViewportInput& input = form->ViewportInput();
  // The placement started by the menu item is still running.
  ASSERT_TRUE(input.Placement().IsInsertigInViewPort3D());
  // The left button is set to panning first, so that the check below can see the command set it
  // back.
  input.SetLeftMouseMode(TLeftMouseMode::lmmCamPan);
  QAction* insertOrnament = form->Actions().Find("OpenLibOrnamentAction");
  ASSERT_TRUE(insertOrnament->isEnabled());
  // The ornament command ends the placement before it opens the picker.
  insertOrnament->trigger();
  EXPECT_FALSE(input.Placement().IsInsertigInViewPort3D());
  EXPECT_EQ(input.LeftMouseMode(), TLeftMouseMode::lmmDefault);
  TTexturePickForm& picker = form->TexturePickForm();
  EXPECT_TRUE(picker.isVisible());
  EXPECT_EQ(picker.Mode(), TPickerMode::Ornaments);
  // The picker lists both ornaments of the demo library.
  EXPECT_EQ(picker.LibListView().count(), 2);
  picker.close();
  // Nothing in the scan, the menus or the picker raised a message box.
  EXPECT_EQ(dialogs_.CallCount(), 0u);
}

TEST_F(MainFormTest, AnEmptyLibraryLeavesTheMenusEmptyAndTheLibraryCommandsOff) {
  // No library is written here, so the scan finds nothing of any kind.
  auto form = MakeForm();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  EXPECT_EQ(splash_->StatusLabel()->text().toStdString(),
            "DONE!    Rigging Models: 0;   Cabinets Models: 0;   Textures 0;   Sound Systems: 0;   Ornaments: 0");
  // With nothing to list, each model menu is empty and its entry in the parent menu is disabled.
  for (const char* parent : {"CategoryMenuItem", "FamilyMenuItem", "GlobalCategoryMenuItem", "GlobalFamilyMenuItem"}) {
    EXPECT_TRUE(form->Menus().Menu(parent)->actions().isEmpty()) << parent;
    EXPECT_FALSE(form->Menus().Menu(parent)->menuAction()->isEnabled()) << parent;
  }
  // The commands that open library items stay off while there is nothing to open.
  EXPECT_FALSE(form->Actions().Find("OpenLibSoundSystemAction")->isEnabled());
  EXPECT_FALSE(form->Actions().Find("OpenLibOrnamentAction")->isEnabled());
}

// --- Preferences ---------------------------------------------------------------------

TEST_F(MainFormTest, OptionsCommandsShowPreferencesModallyOnTheirPage) {
  auto form = StartedForm();
  // Each options command and the options page it should open on; two commands share the
  // Preferences page.
  for (const auto& [item, tab] : {std::pair{"PreferMenuItem", TOptionsTab::Preferences},
                                  std::pair{"EnvironmentItem", TOptionsTab::Preferences},
                                  std::pair{"ProjectInfoItem", TOptionsTab::ProjectInfo},
                                  std::pair{"MappingConfigItem", TOptionsTab::MapConfig},
                                  std::pair{"LibraryReportItem", TOptionsTab::Library}}) {
    // Left empty if no options form appears, so the comparison below then fails.
    std::optional<TOptionsTab> shown;
    bool checkShown = true;
    // The callback runs when a modal window appears; it reads the options form's page and closes
    // the modal, so the command's trigger returns.
    test::WhenModalShows([&](QWidget& modal) {
      if (auto* options = qobject_cast<TOptionsForm*>(&modal)) {
        shown = options->CurrentTab();
        // isVisibleTo asks about the button relative to the form, so the answer does not depend on
        // whether the form itself is still on screen.
        checkShown = options->findChild<QPushButton*>("CheckLibButton")->isVisibleTo(options);
      }
      modal.close();
    });
    form->Actions().Find(item)->trigger();
    EXPECT_EQ(shown, tab) << item;
    // The shipped identity names no update server.
    EXPECT_FALSE(checkShown) << item;
  }
  // Every round closed the form, and none left it open.
  EXPECT_FALSE(form->OptionsForm().isVisible());
  // The report prints what the window shows.
  TOptionsPresenter& options = form->OptionsForm().Presenter();
  options.TextEdited("TempBox", "31");
  options.FocusLeft("TempBox");
  options.TextEdited("InstallNameEdit", "Hall B");
  options.FormDeactivate();
  const TReportTexts texts = form->Report().Texts();
  EXPECT_EQ(texts.Temperature, "31");
  // Humidity was not edited, so the report keeps its value of 50.
  EXPECT_EQ(texts.Humidity, "50");
  EXPECT_EQ(texts.ProjectName, "Hall B");
}

TEST_F(MainFormTest, TheSceneColourIsPickedWithTheProgramsColourPicker) {
  auto form = StartedForm();
  TOptionsPresenter& options = form->OptionsForm().Presenter();
  // The colour before any pick, for both halves of the test.
  const TAlphaColor before = form->Viewport3D1().Color();
  // Closed without "Set Color": nothing changes.
  std::optional<TAlphaColor> start;
  test::WhenModalShows([&](QWidget& modal) {
    // The picker opens on the viewport's present colour; closing it without Set Color must change
    // nothing.
    if (auto* picker = dynamic_cast<TColorPickForm*>(&modal)) start = picker->ColorPicked();
    modal.close();
  });
  // The button's click opens the picker modally; the callback above closes it.
  options.SceneBackgroundColorBClick();
  EXPECT_EQ(start, before);
  EXPECT_EQ(form->Viewport3D1().Color(), before);
  // "Set Color" gives the viewport and the button the picked colour.
  std::optional<TAlphaColor> picked;
  test::WhenModalShows([&](QWidget& modal) {
    // Any other modal window is closed unread, so the click can return.
    auto* picker = dynamic_cast<TColorPickForm*>(&modal);
    if (picker == nullptr) {
      modal.close();
      return;
    }
    // A colour is set in the picker and read back as the picker holds it, before Set Color
    // (Button1) is pressed.
    picker->SetColor(0xFF3060C0u);
    picked = picker->ColorPicked();
    picker->Button1().click();
  });
  options.SceneBackgroundColorBClick();
  ASSERT_TRUE(picked.has_value());
  // The picked colour must differ from the old one, or the checks below would pass without a
  // change.
  EXPECT_NE(*picked, before);
  EXPECT_EQ(form->Viewport3D1().Color(), *picked);
  // The options form's colour button shows the picked colour too.
  EXPECT_EQ(options.State()["SceneBackgroundColorB"].Color, *picked);
}

TEST_F(MainFormTest, ImportToLibraryEndsAPlacementClosesTheProcessWindowCopiesTheFilesAndShowsTheLibraryPage) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  const fs::path chosen = home_.Base().documents / "chosen";
  ASSERT_TRUE(demo::WriteDemoLibrary(chosen));
  { std::ofstream(chosen / "notes.txt") << "not a model"; }
  THeadlessFileDialogs files;
  const TScopedFileDialogs scopedFiles(files);
  auto form = StartedForm();
  form->ReadLibraryFiles();
  TPlacementTools& placement = form->ViewportInput().Placement();
  // A microphone placement and the process window are both active when the import starts; the
  // import must end the one and close the other.
  placement.Start(TPlacementTool::Mic);
  TDSPProcessForm& processWindow = form->DSPPanel().ProcessForm();
  processWindow.show();

  // The scripted OK answers the notice that projects must be closed before an import.
  dialogs_.ScriptAnswer(TModalResult::mrOk);
  files.ScriptOpen(std::vector<std::string>{(chosen / "Cabinets" / "LD-P12.cabinet").string(),
                                            (chosen / "Textures" / "Demo Wood.png").string(),
                                            (chosen / "notes.txt").string()});
  // The file dialog returns the three scripted files.
  form->Actions().Find("ImportToLibAction")->trigger();
  EXPECT_FALSE(placement.IsInsertigInViewPort3D());
  EXPECT_FALSE(processWindow.isVisible());
  // The notice is the only message box of the import.
  ASSERT_EQ(dialogs_.CallCount(), 1u);
  EXPECT_EQ(dialogs_.Calls()[0].text, "It is necessary to close all projects before importing into the library.");
  // The report of the new scan shows on the library page, not modal: the
  // command has returned and the main window takes input.
  TOptionsForm& options = form->OptionsForm();
  // The report shows from the event loop after the command has returned, so the test waits for it.
  ASSERT_TRUE(test::PumpUntil([&] { return options.isVisible(); }));
  // No modal window is open: the report is shown as an ordinary page.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(options.isModal());
  EXPECT_EQ(options.CurrentTab(), TOptionsTab::Library);
  // The library grid of the report holds two rows.
  EXPECT_EQ(options.LibraryStringGrid().rowCount(), 2);
  options.close();
  const TLibraryFolders& library = form->Library().Folders();
  // Each chosen file lands in the library folder of its kind; the text file lands in none.
  EXPECT_TRUE(fs::exists(library.Cabinets / "LD-P12.cabinet"));
  EXPECT_TRUE(fs::exists(library.Textures / "Demo Wood.png"));
  EXPECT_FALSE(fs::exists(library.Textures / "notes.txt"));
  // The data home started empty, so after the import the Demo Point family holds the one cabinet
  // imported.
  const QMenu* family = form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem");
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(ItemTexts(*family), std::vector<std::string>{"LD-P12"});
}

// --- Caption ----------------------------------------------------------------------

TEST_F(MainFormTest, CaptionShowsTheProjectNameAndTheModifiedMark) {
  auto form = StartedForm();
  // A new project shows its default file name and the file version in the caption.
  EXPECT_EQ(form->windowTitle().toStdString(), "Lumira 3D v2.1   -  NewProject.L3DPrj(2.1)");
  // Marking the project modified adds an asterisk to the caption and text to the Modified label.
  form->AcousticProject().SetIsProjectModified(true);
  EXPECT_EQ(form->windowTitle().toStdString(), "Lumira 3D v2.1   -  NewProject.L3DPrj(2.1)*");
  const auto* mark = form->findChild<QLabel*>("RectModified");
  EXPECT_EQ(mark->text(), "Modified");
  // Cleared again, the mark and the label's text both go.
  form->AcousticProject().SetIsProjectModified(false);
  EXPECT_EQ(form->windowTitle().toStdString(), "Lumira 3D v2.1   -  NewProject.L3DPrj(2.1)");
  EXPECT_TRUE(mark->text().isEmpty());
  // Once the window has started, the splash no longer reports start-up in progress.
  EXPECT_FALSE(splash_->InitiatingSystem());
  // Changes are handled once the window has started; a window only created keeps them off, as the
  // creation test checks.
  EXPECT_FALSE(form->Document().DisableOnChange());
  // Editors receive the window's project, document and host services.
  const TEditorContext context = form->Context();
  // The context holds references: the addresses match the window's own project, document and host.
  EXPECT_EQ(&context.Project, &form->AcousticProject());
  EXPECT_EQ(&context.Document, &form->Document());
  EXPECT_EQ(&context.Host, static_cast<IHostServices*>(form.get()));
}

TEST_F(MainFormTest, CaptionFollowsTheDocumentsFileName) {
  auto form = StartedForm();
  // Of a full path, only the file name goes into the caption.
  form->Document().SetActiveProjectFileName("/projects/Hall.L3DPrj");
  EXPECT_EQ(form->windowTitle().toStdString(), "Lumira 3D v2.1   -  Hall.L3DPrj(2.1)");
}

TEST_F(MainFormTest, ModificationsWhileAModalDialogIsOpenWaitForTheNextActivation) {
  auto form = StartedForm();
  const std::string clean = form->windowTitle().toStdString();
  {
    // The dialog is modal and shown, so the window counts a modal as active.
    QDialog dialog(form.get());
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(form->IsModalWindowActive());
    // While the modal is active, the modified flag reaches the model but not the caption.
    form->AcousticProject().SetIsProjectModified(true);
    EXPECT_EQ(form->windowTitle().toStdString(), clean);
  }
  // The dialog is gone at the end of its block; the next activation applies the pending change to
  // the caption.
  form->FormActivate();
  EXPECT_EQ(form->windowTitle().toStdString(), clean + "*");
}

TEST_F(MainFormTest, CreationBuildsTheGlobalLayerTabsAndCombos) {
  // MakeForm only creates the window: it is neither shown nor activated.
  auto form = MakeForm();
  const TProjectDocument& document = form->Document();
  // A new document holds the one global layer, which is also the selected one.
  ASSERT_EQ(document.Layers().Count(), 1);
  EXPECT_EQ(document.GlobalLayer().Name(), "Layer 0 (Global)");
  EXPECT_EQ(document.GlobalLayer().Color, 0xFFFF00FFu);
  EXPECT_EQ(&document.SelectedLayer(), &document.GlobalLayer());
  // Until the first activation, changes are not handled.
  EXPECT_TRUE(document.DisableOnChange());
  const auto* tabs = form->findChild<QTabWidget*>("MainTabControl");
  ASSERT_NE(tabs, nullptr);
  const std::vector<std::string> names = {"VenueAndZonesTabItem", "LineArrayTabItem", "CabinetsTabItem",
                                          "DistributionTabItem",  "SoundSystemTabItem", "FreqRespTabItem",
                                          "DSPTabItem",           "DeveloperTabItem",   "BeamSteeringTabItem"};
  // Nine pages, in the order of the names above.
  ASSERT_EQ(tabs->count(), 9);
  for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->widget(i)->objectName().toStdString(), names[size_t(i)]);
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The sound-system page exists but its tab is hidden.
  EXPECT_FALSE(tabs->isTabVisible(4));  // sound system
  EXPECT_EQ(tabs->tabText(7), "Developer");
  EXPECT_EQ(tabs->tabText(8), "Beam Steering");
  const auto* steps = form->findChild<QComboBox*>("GlobalPosStepsCB");
  // Four position steps; the rotation combo has at least five, as its fifth item is read below.
  ASSERT_EQ(steps->count(), 4);
  EXPECT_EQ(steps->itemText(0), "1 cm");
  EXPECT_EQ(form->findChild<QComboBox*>("GlobalRotStepsCB")->itemText(4), "45º");
  const auto* freqs = form->findChild<QComboBox*>("FreqsCombo");
  const std::vector<int>& normalized = form->PhysicalSpace().FreqsNormalized;
  // The frequency combo lists the physical space's normalized frequencies one to one, each with
  // its unit.
  ASSERT_EQ(freqs->count(), static_cast<int>(normalized.size()));
  ASSERT_FALSE(normalized.empty());
  EXPECT_EQ(freqs->itemText(0).toStdString(), std::to_string(normalized[0]) + " Hz");
  // The default steps are the first position item and the rotation's 10.
  EXPECT_FLOAT_EQ(form->GlobalPosSteps(), 1.0f);
  EXPECT_FLOAT_EQ(form->GlobalRotSteps(), 10.0f);
  // The assign menu fills as it is about to show, so the signal is sent by hand.
  emit form->Menus().Menu("AssignDSPProcessMenuItem")->aboutToShow();  // filled as it opens
  const QAction* bypass = form->findChild<QAction*>("ProcessPopUp0");
  ASSERT_NE(bypass, nullptr);
  // Its first entry is the bypass process, numbered 0.
  EXPECT_EQ(bypass->text().toStdString(), "0 : " + form->AcousticProject().BypassProcess->Name);
}

// --- Layout --------------------------------------------------------------------------

// At the window's smallest size nothing overlaps: the tab captions end
// before the layers panel that stands over their right end, and the status
// bar's items, the modified mark shown, lie side by side. Where the bar has
// the room, "Hide Controls" stands in its middle.

// The window at its smallest size, laid out.
void ShrinkToTheSmallestSize(TMainForm& form) {
  // The minimum size is requested; the window's layout then settles at 800 by 600.
  form.resize(form.minimumSize());
  ASSERT_TRUE(test::PumpUntil([&] { return form.size() == QSize(800, 600); }));
  // Events still pending after the resize are handled, so the geometries read below are final.
  QApplication::processEvents();
}

// A widget's rectangle in the coordinates of one of its ancestors.
QRect RectIn(const QWidget& ancestor, const QWidget& widget) {
  // mapTo gives the widget's top-left corner in the ancestor's coordinates; the size is kept.
  return QRect(widget.mapTo(&ancestor, QPoint(0, 0)), widget.size());
}

TEST_F(MainFormTest, NothingOverlapsAtTheSmallestSize) {
  auto form = StartedForm();
  // The project is marked modified so the Modified label has text and takes its room in the bar.
  form->AcousticProject().SetIsProjectModified(true);
  ShrinkToTheSmallestSize(*form);
  const auto inWindow = [&form](const QWidget& widget) { return RectIn(*form, widget); };
  const QTabBar& tabs = *form->findChild<QTabWidget*>("MainTabControl")->tabBar();
  const QRect layers = inWindow(*form->findChild<QWidget*>("PanelLayers"));
  // On failure the message prints the tab bar's right edge and the layers panel's left edge.
  EXPECT_FALSE(inWindow(tabs).intersects(layers)) << tabs.geometry().right() << " " << layers.left();

  const QStatusBar& bar = *form->statusBar();
  // The five status-bar items that must all show side by side.
  const char* names[] = {"StatusLabel", "ShowHideControlsCB", "RectModified", "ProgressBar", "RAMLabel"};
  std::vector<QRect> items;
  for (const char* name : names) {
    const auto* item = bar.findChild<QWidget*>(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->isVisible()) << name;
    items.push_back(item->geometry());
  }
  // Every pair is compared once: five items give ten pairs.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(items[i].intersects(items[j])) << names[i] << " and " << names[j];

  // At 1400 wide the bar has room enough, and the check box stands within 2 pixels of its middle.
  form->resize(1400, 800);
  ASSERT_TRUE(test::PumpUntil([&] { return form->width() == 1400; }));
  QApplication::processEvents();
  const QRect box = bar.findChild<QWidget*>("ShowHideControlsCB")->geometry();
  EXPECT_NEAR(box.center().x(), bar.width() / 2, 2);
}

// The frequency-response page at the smallest size: the microphone list's
// header lies inside the list, which keeps clear of the overlays, and the
// controls under the chart show their whole captions within the page.
TEST_F(MainFormTest, TheResponsePageFitsAtTheSmallestSize) {
  auto form = StartedForm();
  // The page is shown before the shrink, so the layout below is that of a visible page.
  form->ShowMainTab(TMainTab::FreqResp);
  ShrinkToTheSmallestSize(*form);
  const auto* page = form->findChild<QWidget*>("FreqRespTabItem");
  const auto* panel = page->findChild<QWidget*>("MicResponseFrame");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  const auto* list = panel->findChild<QWidget*>("Layout1");
  const auto* header = list->findChild<QWidget*>("TopListPanel");
  const QRect listRect = RectIn(*panel, *list);
  // Only the header's direct children are checked, and only those shown; each must lie within the
  // list's own rectangle.
  for (const auto* section : header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!section->isVisible()) continue;
    EXPECT_TRUE(list->rect().contains(RectIn(*list, *section))) << section->objectName().toStdString();
  }
  // The list and the overlays panel must not overlap.
  EXPECT_FALSE(listRect.intersects(RectIn(*panel, *panel->findChild<QWidget*>("OverlaysLayout"))));

  const QRect pageRect = RectIn(*form, *page);
  const QRect chart = RectIn(*form, *panel->findChild<QWidget*>("ResponseChart"));
  // For each control under the chart: inside the page, clear of the chart, with its whole caption
  // shown.
  for (const char* name : {"Label5", "SmoothMagComboBox", "WeightComboBox", "ShowPhaseCheckBox", "ShortCutLabel"}) {
    SCOPED_TRACE(name);
    const auto* control = panel->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(pageRect.contains(RectIn(*form, *control))) << RectIn(*form, *control).right() << " > "
                                                            << pageRect.right();
    EXPECT_FALSE(chart.intersects(RectIn(*form, *control))) << chart.bottom();
    const auto* label = qobject_cast<const QLabel*>(control);
    // A word-wrapped label shows its whole text when the height it needs at its width fits its
    // height; other controls need their hinted width.
    if (label != nullptr && label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height());
    } else {
      EXPECT_LE(control->sizeHint().width(), control->width());
    }
  }
}

// --- Commands -------------------------------------------------------------------------

struct TShortcutRow {
  const char* Name;
  const char* Caption;
  // Shortcuts are given as QKeySequence::listToString writes them in portable text, so "Ctrl+D; E"
  // means a primary and a secondary key.
  const char* Keys;  // portable text, "; " between primary and secondary
  // An empty hint means the tooltip should equal the caption.
  const char* Hint;
};

TEST_F(MainFormTest, ActionsCarryTheirCaptionsHintsAndShortcuts) {
  // Actions exist as soon as the window is created, so it need not be started.
  auto form = MakeForm();
  const std::vector<TShortcutRow> rows = {
      {"DuplicateOffsetAction", "Duplicate with Offset", "Ctrl+D", "Duplicate all selected object with an offset"},
      {"DuplicateSymXAction", "Duplicate with Symmetry on X axis", "Ctrl+Alt+X",
       "Duplicate all selected objects with Symetry on X axis"},
      {"DuplicateSymYAction", "Duplicate with Symmetry on Y axis", "Ctrl+Alt+Y; Y",
       "Duplicate all selected objects with Symetry on Y axis"},
      {"CopyAction", "Copy", "Ctrl+C", "Copy All Selected objects"},
      {"PasteAction", "Paste", "Ctrl+V", "Paste objects copied"},
      {"SelectAllAction", "Select All", "Ctrl+A", ""},
      {"AddLayerAction", "Add New Layer", "Ctrl+L", "Create New Layer"},
      {"CreateAndAssignLayerAction", "Add New Layer and Change on Selection", "Ctrl+K",
       "Create Layer and Assign it on selection"},
      {"ApplyOfssetAction", "Move / Rotate", "Ctrl+M", "Apply an offset to selected objects"},
      {"OnCabinetsAction", "Enable Selected Cabinets", "Ctrl+E; E", "Enable all selected cabinets"},
      {"OffCabinetsAction", "Disable Selected Cabinets", "Ctrl+W; D", "Disable all selected cabinets"},
      {"View3DAction", "3D View", "F1", "3D View"},
      {"SideViewAction", "Side View", "F2", "Side View"},
      {"TopViewAction", "Top View", "F3", "Top View"},
      {"FrontViewAction", "Front View", "F4", "Front View"},
      {"ShowThrowItem", "Show Throw Lines", "F6", ""},
      {"ShowCoverageItem", "Show Coverage Lines", "F7", ""},
      {"ShowFloorItem", "Show Grid Venue", "F8", ""},
      {"ShowZoneEdgesItem", "Show Zone Edges", "F9", ""},
      {"PreferMenuItem", "Preferences", "Ctrl+P", ""},
      {"NewProjectAction", "New Project", "", ""},
      {"ExitAction", "Exit", "", ""},
  };
  for (const TShortcutRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const QAction* action = form->Actions().Find(row.Name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), row.Caption);
    EXPECT_EQ(QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText).toStdString(), row.Keys);
    // An action with no hint of its own shows its caption as tooltip.
    EXPECT_EQ(action->toolTip().toStdString(), row.Hint[0] != '\0' ? row.Hint : row.Caption);
  }
  // Every catalogued action exists once, named as in the catalogue.
  for (const TActionInfo& info : ActionCatalog()) {
    // The name is built from data and size, so it need not end in a null; each catalogued name
    // must match exactly one direct child action.
    EXPECT_EQ(form->findChildren<QAction*>(QString::fromUtf8(info.Name.data(), qsizetype(info.Name.size())),
                                           Qt::FindDirectChildrenOnly)
                  .size(),
              1)
        << info.Name;
  }
}

// Controls of the window's own that carry a caption or a hint; the button
// of a command shows the command's.
TEST_F(MainFormTest, ControlsCarryTheirCaptionsAndHints) {
  auto form = StartedForm();
  const struct {
    const char* Name;
    const char* Caption;
    const char* Hint;
  } rows[] = {{"DrawSurfaceButton", "Draw Surface", "Draw Surface  Points"}, {"ZoomSpinBox", nullptr, "Zoom"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QWidget* control = form->findChild<QWidget*>(row.Name);
    ASSERT_NE(control, nullptr);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      EXPECT_EQ(button->text().toStdString(), row.Caption);
    }
    EXPECT_EQ(control->toolTip().toStdString(), row.Hint);
  }
}

TEST_F(MainFormTest, SingleKeysRunTheirCommandsWhenNoTextFieldHasTheFocus) {
  auto form = StartedForm();
  std::vector<std::string> ran;
  for (const char* name : {"DuplicateSymYAction", "OnCabinetsAction", "OffCabinetsAction"}) {
    // The three commands' handlers are replaced, so a key press records the command's name instead
    // of running it.
    form->Actions().SetHandler(name, [&ran, name] { ran.push_back(name); });
  }
  // The focus is on the 3D view, which is no text field, so single letters reach the shortcuts.
  form->Viewport3D1().setFocus();
  // Other test programs share the display and may take the focus: the
  // window is made active again before each key.
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), key, modifiers);
  };
  press(Qt::Key_Y);
  press(Qt::Key_E);
  press(Qt::Key_D);
  // Ctrl+Alt+Y is the primary shortcut of the command that Y runs too, so it is recorded a second
  // time.
  press(Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(ran, (std::vector<std::string>{"DuplicateSymYAction", "OnCabinetsAction", "OffCabinetsAction",
                                           "DuplicateSymYAction"}));
}

// A step chosen while typing in a number field gives the focus back to the
// field and marks the project modified; chosen after any other control,
// the box just gives the focus up.
TEST_F(MainFormTest, AStepBoxGivesTheFocusBackToTheTextFieldItCameFrom) {
  auto form = StartedForm();
  form->ShowMainTab(TMainTab::Cabinets);
  QApplication::setActiveWindow(form.get());
  // Keys go to the active window, so the test waits for it to become active.
  ASSERT_TRUE(test::PumpUntil([&] { return form->isActiveWindow(); }, 2000));
  ASSERT_FALSE(form->Document().IsProjectModified());
  auto* steps = form->findChild<QComboBox*>("GlobalPosStepsCB");
  auto* field = form->findChild<QDoubleSpinBox*>("RotZNB");
  ASSERT_NE(field, nullptr);
  // The number field has the focus just before the step box takes it.
  field->setFocus();
  steps->setFocus();
  ASSERT_TRUE(steps->hasFocus());
  // Down moves the position step from its first item to the next, from 1 to 10.
  QTest::keyClick(steps, Qt::Key_Down);
  EXPECT_FLOAT_EQ(form->GlobalPosSteps(), 10.0f);
  // A step chosen after the number field counts as a change of the project, and the field gets the
  // focus back.
  EXPECT_TRUE(form->Document().IsProjectModified());
  EXPECT_TRUE(field->hasFocus());

  auto* rotation = form->findChild<QComboBox*>("GlobalRotStepsCB");
  // This time the focus came from the 3D view, which is no text field.
  form->Viewport3D1().setFocus();
  rotation->setFocus();
  // Up moves the rotation step from 10 to the item before, 1.
  QTest::keyClick(rotation, Qt::Key_Up);
  EXPECT_FLOAT_EQ(form->GlobalRotSteps(), 1.0f);
  // Here the box gives up the focus, and the number field does not get it.
  EXPECT_FALSE(rotation->hasFocus());
  EXPECT_FALSE(field->hasFocus());
}

TEST_F(MainFormTest, MenuBarHoldsTheSixMenusInOrderWithTheirItems) {
  auto form = MakeForm();
  std::vector<std::string> titles;
  for (QAction* menu : form->menuBar()->actions()) titles.push_back(menu->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Layers", "Project", "View", "Options"}));
  // Only visible items are listed, with a separator written as "-".
  const auto captions = [](const QMenu* menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu->actions()) {
      if (a->isVisible()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    }
    return texts;
  };
  EXPECT_EQ(captions(form->Menus().Menu("FileMenu")),
            (std::vector<std::string>{"New Project", "Open Project", "Open Recent", "Open Template", "-",
                                      "Import To Library", "Load Sound System from File", "-", "Save", "Save as",
                                      "Save Report", "Save Sound System", "-", "Exit", "About"}));
  EXPECT_EQ(captions(form->Menus().Menu("SelectSourcesItem")),
            (std::vector<std::string>{"Select Line Arrays", "Select Single Cabinets", "Select All Cabinets"}));
  EXPECT_EQ(captions(form->Menus().Menu("RenderResolutionItem")),
            (std::vector<std::string>{"Lowest", "Low", "Mid", "High", "Highest"}));
  // Only the first, the fourth and the last items of the global popup are checked, so it needs at
  // least four.
  const std::vector<std::string> global = captions(form->Menus().Menu("PopupGlobalMenu"));
  ASSERT_GE(global.size(), 4u);
  EXPECT_EQ(global[0], "Add Line Array");
  EXPECT_EQ(global[3], "Add DSP Process");
  EXPECT_EQ(global.back(), "Select All");
  EXPECT_EQ(captions(form->Menus().Menu("PopupLayers")), (std::vector<std::string>{"Add New Layer"}));
  // These popups exist, whatever they hold.
  for (const char* popup : {"PopupModels", "PopupCabinetMenu", "PopupChangeLayer", "PopupOrnaments",
                            "EmptyPopupMenu"}) {
    EXPECT_NE(form->Menus().Menu(popup), nullptr) << popup;
  }
}

TEST_F(MainFormTest, RadioGroupsKeepExactlyOneItemChecked) {
  auto form = StartedForm();
  // Each group is checked by ticking each of its items in turn; after each tick exactly one item
  // of the group must be ticked.
  for (const char* group : {"ColorMap", "RenderQuality", "CameraTarget"}) {
    SCOPED_TRACE(group);
    const auto* actionGroup = form->findChild<QActionGroup*>(group);
    ASSERT_NE(actionGroup, nullptr);
    for (QAction* item : actionGroup->actions()) {
      item->setChecked(true);
      int checked = 0;
      for (const QAction* other : actionGroup->actions()) checked += other->isChecked() ? 1 : 0;
      EXPECT_EQ(checked, 1);
    }
  }
}

TEST_F(MainFormTest, CommandsOfPartsNotBuiltAreDisabledAndTheChromeOnesWork) {
  auto form = StartedForm();
  // Copy stays off in a started window, while Exit and New Project are on.
  EXPECT_FALSE(form->Actions().Find("CopyAction")->isEnabled());
  EXPECT_TRUE(form->Actions().Find("ExitAction")->isEnabled());
  EXPECT_TRUE(form->Actions().Find("NewProjectAction")->isEnabled());
  // Unbound lists the actions without a handler: Export to Library is one, About is not.
  const std::vector<std::string> unbound = form->Actions().Unbound();
  EXPECT_NE(std::find(unbound.begin(), unbound.end(), "ExportLibAction"), unbound.end());
  EXPECT_EQ(std::find(unbound.begin(), unbound.end(), "AboutAction"), unbound.end());

  auto* tabs = form->findChild<QTabWidget*>("MainTabControl");
  // ShowArrayItem shows the line-array page at index 1, ShowFreqRespItem the frequency-response
  // page at index 5.
  form->Actions().Find("ShowArrayItem")->trigger();
  EXPECT_EQ(tabs->currentIndex(), 1);
  form->Actions().Find("ShowFreqRespItem")->trigger();
  EXPECT_EQ(tabs->currentIndex(), 5);

  // The configuration panel from the menu and from the status-bar box.
  QAction* config = form->Actions().Find("ConfigPanelItem");
  auto* box = form->findChild<QCheckBox*>("ShowHideControlsCB");
  auto* panel = form->findChild<QWidget*>("ConfigPanel");
  // The menu item starts checked, so the trigger hides the panel; the status-bar box is the
  // inverse, checked while the panel is hidden.
  config->trigger();  // unchecks
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(box->isChecked());
  // Clicking the box unchecks it, shows the panel and checks the menu item again.
  box->click();
  EXPECT_TRUE(config->isChecked());
  EXPECT_TRUE(panel->isVisible());
  const TMemIniFile ini = SavedSettings(*form, home_.PrefIni());
  // The shown panel is stored in the settings.
  EXPECT_TRUE(ini.ReadBool("Panels", "ViewConfig", false));

  auto* memo = form->findChild<QWidget*>("ShortCutsMemo");
  EXPECT_TRUE(memo->isVisible());
  // The memo's own close button hides it and unticks its menu item.
  form->findChild<QAbstractButton*>("CloseSCPath")->click();
  EXPECT_FALSE(memo->isVisible());
  EXPECT_FALSE(form->Actions().Find("ShortCutsItem")->isChecked());
}

// The shortcut memo over the 3D view paints all of its pixels, so the
// view's frames are painted around it. Painted again over every frame, its
// scroll bar was filled on Qt's thread pool, which waits for a core while
// a render keeps all of them busy.
TEST_F(MainFormTest, TheViewsFramesLeaveTheShortcutMemoAsItIs) {
  auto form = StartedForm();
  TViewport3D& view = form->Viewport3D1();
  auto* memo = form->findChild<QWidget*>("ShortCutsMemo");
  ASSERT_TRUE(memo->isVisible());
  // The view must have put at least one frame on screen before the paints are counted.
  ASSERT_TRUE(test::PumpUntil([&] { return view.FrameOnScreen() > 0; }));
  test::TPaintCounter paints;
  paints.Watch(*memo);
  // The memo and all of its children are watched, since a repaint of any part counts.
  for (QWidget* part : memo->findChildren<QWidget*>()) paints.Watch(*part);
  // The frame count before the colour change, to wait for a newer frame.
  const std::uint64_t shown = view.FrameOnScreen();
  // XOR with 0x00FFFFFF flips the red, green and blue bytes and keeps the alpha, so the new colour
  // always differs and forces a new frame.
  view.SetColor(view.Color() ^ 0x00FFFFFFu);
  ASSERT_TRUE(test::PumpUntil([&] { return view.FrameOnScreen() > shown; }));
  // No part of the memo was painted while the view drew its new frame.
  EXPECT_EQ(paints.Count, 0);
}

TEST_F(MainFormTest, ViewCommandsSwitchTheCameraAndTheProjectFollows) {
  auto form = StartedForm();
  // A started window is in the 3D view, with its command ticked.
  EXPECT_EQ(form->AcousticProject().ViewType(), TViewType::zeaThreeDView);
  EXPECT_TRUE(form->Actions().Find("View3DAction")->isChecked());
  form->Actions().Find("SideViewAction")->trigger();
  // The side view command sets the project's view type and ticks its own command alone.
  EXPECT_EQ(form->AcousticProject().ViewType(), TViewType::zeaSideView);
  EXPECT_TRUE(form->Actions().Find("SideViewAction")->isChecked());
  EXPECT_FALSE(form->Actions().Find("View3DAction")->isChecked());
  // The viewport draws with the camera object the views hold, not a copy.
  EXPECT_EQ(&form->Viewport3D1().Camera(), &form->Views().CurrentCamera());
  // The first-run venue size reached the views and the physical space.
  EXPECT_EQ(form->Views().Venue().Length, 300);
  EXPECT_EQ(form->PhysicalSpace().VenueLength(), 300);
  // The first-run venue length of 300 reached both the views and the physical space.
  EXPECT_EQ(form->PhysicalSpace().VenueHeightVer(), 50);
}

TEST_F(MainFormTest, ContentPagesFollowTheWindowWidthAndTabClicksAreStored) {
  auto form = StartedForm();
  const auto* content = form->findChild<QWidget*>("LineArrayContentLayout");
  ASSERT_NE(content, nullptr);
  // A 1000-wide window leaves 850 beside the 150-wide menu column, below the 1400 at which the
  // page is capped.
  form->resize(1000, 700);  // 850 free beside the menu column: the page fills
  EXPECT_EQ(content->maximumWidth(), QWIDGETSIZE_MAX);
  form->resize(1400, 700);  // 1250 free: the page fills
  EXPECT_EQ(content->maximumWidth(), QWIDGETSIZE_MAX);
  // 1600 wide leaves 1450, which is at least 1400, so the page is capped at 1400, as
  // ContentPageWidth gives.
  form->resize(1600, 700);  // 1450 free: capped
  EXPECT_EQ(content->maximumWidth(), 1400);
  auto* tabs = form->findChild<QTabWidget*>("MainTabControl");
  // The signal stands in for a click on the fourth tab; the index clicked is what is stored.
  emit tabs->tabBarClicked(3);
  const TMemIniFile ini = SavedSettings(*form, home_.PrefIni());
  EXPECT_EQ(ini.ReadInteger("MainForm", "TabIndex", -1), 3);
  // The width stored is the window's last width.
  EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 0), 1600);
}

TEST_F(MainFormTest, TheCloseButtonGoesThroughTheCloseQuestion) {
  auto form = StartedForm();
  // Marked modified, the close asks whether to save.
  form->AcousticProject().SetIsProjectModified(true);
  // Cancel keeps the window open.
  dialogs_.ScriptAnswer(TModalResult::mrCancel);
  form->findChild<QAbstractButton*>("CloseButton")->click();
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(dialogs_.CallCount(), 1u);
  EXPECT_EQ(dialogs_.Calls()[0].text, "Do you want to Save the current project?");
  // A cancelled close leaves the document not closing and continuous rendering off.
  EXPECT_FALSE(form->Document().ClosingApplication());
  EXPECT_FALSE(form->AcousticProject().ContinuousRender());
}

TEST_F(MainFormTest, ZoomAndPanControlsMirrorTheViews) {
  auto form = StartedForm();
  auto* zoom = form->findChild<QDoubleSpinBox*>("ZoomSpinBox");
  auto* track = form->findChild<QSlider*>("CamZTrackBar");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(track, nullptr);
  ASSERT_NE(form->findChild<QScrollBar*>("CamXScrollBar"), nullptr);
  for (const char* view : {"View3DAction", "SideViewAction", "TopViewAction", "FrontViewAction"}) {
    SCOPED_TRACE(view);
    form->Actions().Find(view)->trigger();
    // For each view the spin box takes the range and value of the views' own zoom.
    const TRangedValue& box = form->Views().ZoomSpinBox();
    EXPECT_DOUBLE_EQ(zoom->minimum(), box.Min);
    EXPECT_DOUBLE_EQ(zoom->maximum(), box.Max);
    // The box shows one decimal, so its value may differ from the views' by at most half a tenth.
    EXPECT_NEAR(zoom->value(), box.Value, 0.05);  // the box shows one decimal
  }
  // The views know the viewport's size; the screenshot button sits in its
  // bottom-left corner.
  test::PumpUntil([&] { return form->Views().Canvas3DOldX() == form->Viewport3D1().width(); });
  EXPECT_EQ(form->Views().Canvas3DOldX(), form->Viewport3D1().width());
  EXPECT_EQ(form->Views().Canvas3DOldY(), form->Viewport3D1().height());
  const auto* shot = form->findChild<QWidget*>("ScreenShotButton");
  ASSERT_NE(shot, nullptr);
  // QRect::bottom is the last row inside, so a button at the foot of the viewport has bottom equal
  // to the height less one.
  EXPECT_EQ(shot->geometry().bottom(), form->Viewport3D1().height() - 1);
  EXPECT_EQ(shot->x(), 0);
  // Typing a zoom moves the camera: the views take the value.
  zoom->setValue(-40.0);
  EXPECT_DOUBLE_EQ(form->Views().ZoomSpinBox().Value, -40.0);
  EXPECT_EQ(track->value(), static_cast<int>(std::lrint(form->Views().CamZTrackBar().Value)));
}

// --- Closing ------------------------------------------------------------------------------

TEST_F(MainFormTest, ClosingAnUnmodifiedProjectAsksNothingAndWritesTheSettingsBack) {
  auto form = StartedForm();
  // Throw lines turned off, and a folder set as the last path used.
  form->Actions().Find("ShowThrowItem")->setChecked(false);
  form->SetActualFolder("/somewhere/projects");
  // An unmodified project closes without a question.
  EXPECT_TRUE(form->close());
  EXPECT_EQ(dialogs_.CallCount(), 0u);
  TMemIniFile ini(home_.PrefIni());
  // The defaults passed are the opposite of the values expected, so a missing key fails the check.
  EXPECT_FALSE(ini.ReadBool("Options", "ShowThrowLines", true));
  EXPECT_TRUE(ini.ReadBool("Options", "ShowZoneEdges", false));
  EXPECT_EQ(ini.ReadString("MainForm", "LastPath", ""), "/somewhere/projects");
  // The first-run value of 1 is written back as it was.
  EXPECT_EQ(ini.ReadInteger("Options", "SmoothMag", -1), 1);  // the first-run value, kept
}

struct TCloseCase {
  // The case's name, printed by the trace.
  const char* Name;
  // The answer scripted for the save question.
  TModalResult Answer;
  // Whether the save's folder exists, so that Save as can write the file.
  bool SaveSucceeds;
  // Whether the window is expected to close.
  bool Closes;
};

// "Yes" saves the new project through Save as, into a folder that exists
// or one that does not (the save fails).
TEST_F(MainFormTest, CloseQueryOfAModifiedProject) {
  const std::vector<TCloseCase> cases = {
      {"cancel stays", TModalResult::mrCancel, true, false},
      {"no closes unsaved", TModalResult::mrNo, false, true},
      {"yes and saved closes", TModalResult::mrYes, true, true},
      {"yes but save failed stays", TModalResult::mrYes, false, false},
  };
  THeadlessFileDialogs files;
  const TScopedFileDialogs filesScope(files);
  // The documents folder exists; its "gone" subfolder is never made, so a save into it fails.
  fs::create_directories(home_.Base().documents);
  int round = 0;
  for (const TCloseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each round's window starts from a splash still in start-up, as the first round's does.
    splash_->SetInitiatingSystem(true);
    dialogs_.Clear();
    auto form = StartedForm();
    // An empty name keeps the documents folder itself.
    const fs::path folder = home_.Base().documents / (c.SaveSucceeds ? "" : "gone");
    // A fresh file name for each round, so a file left by an earlier round cannot satisfy the
    // check.
    const fs::path file = folder / ("closing" + std::to_string(round++) + ".L3DPrj");
    // A file name is scripted only for Yes, the one answer that goes on to Save as.
    if (c.Answer == TModalResult::mrYes) files.ScriptSave(file.string());
    form->AcousticProject().SetIsProjectModified(true);
    dialogs_.ScriptAnswer(c.Answer);
    EXPECT_EQ(form->close(), c.Closes);
    ASSERT_GE(dialogs_.CallCount(), 1u);
    EXPECT_EQ(dialogs_.Calls()[0].text, "Do you want to Save the current project?");
    EXPECT_EQ(dialogs_.Calls()[0].buttons, TMsgDlgButtons::mbYesNoCancel);
    // The file exists only when Yes was answered and the save could write it.
    EXPECT_EQ(fs::exists(file), c.Answer == TModalResult::mrYes && c.SaveSucceeds);
    // The document is closing exactly when the window closes.
    EXPECT_EQ(form->Document().ClosingApplication(), c.Closes);
    EXPECT_EQ(form->isVisible(), !c.Closes);
  }
}

// A new project is saved through Save as; its dialog cancelled, nothing
// was saved.
TEST_F(MainFormTest, YesThenACancelledSaveKeepsTheWindowOpen) {
  // Here no file dialogs are scripted, so Save as gets no file and the close is called off.
  auto form = StartedForm();
  form->AcousticProject().SetIsProjectModified(true);
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  // The save question is the only message box; Save as adds none.
  EXPECT_EQ(dialogs_.CallCount(), 1u);  // the question only
}

// --- Settings applied -------------------------------------------------------------------

TEST_F(MainFormTest, StoredSettingsAreAppliedAtTheFirstActivation) {
  // The settings folder is made first, so the file can be written before the window starts.
  fs::create_directories(home_.PrefIni().parent_path());
  {
    TMemIniFile ini(home_.PrefIni());
    // A width of 300, below the window's smallest width, with a height that fits.
    ini.WriteInteger("MainForm", "Width", 300);
    ini.WriteInteger("MainForm", "Height", 700);
    ini.WriteInteger("MainForm", "WindowState", 1);
    ini.WriteInteger("MainForm", "TabIndex", 2);
    // Developer mode shows the Developer tab, which the checks below read at index 7.
    ini.WriteString("Options", "Mode", "Developer");
    ini.WriteBool("Options", "ShowShortCuts", false);
    ini.WriteInteger("Options", "MappingColors", 2);
    // A stored move increment of 0 selects the 0.01 step checked below.
    ini.WriteInteger("Options", "GlobalMoveInc", 0);
    ASSERT_TRUE(ini.UpdateFile().Ok());
  }
  // The stored values are applied in the window's first activation, which StartedForm runs.
  auto form = StartedForm();
  // The window's own smallest size (800) exceeds the stored 300, raised to 550.
  EXPECT_FALSE(form->isMinimized());
  EXPECT_EQ(form->height(), 700);
  const auto* tabs = form->findChild<QTabWidget*>("MainTabControl");
  // The stored tab index is the page shown.
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(tabs->isTabVisible(7));
  EXPECT_FALSE(form->findChild<QWidget*>("ShortCutsMemo")->isVisible());
  // The stored mapping colours tick the WideFire item.
  EXPECT_TRUE(form->Actions().Find("WideFireItem")->isChecked());
  EXPECT_FLOAT_EQ(form->GlobalPosSteps(), 0.01f);
  // A stored step is no change of the project.
  EXPECT_FALSE(form->Document().IsProjectModified());
  // The stored size was not overwritten before it was read.
  const TMemIniFile ini = SavedSettings(*form, home_.PrefIni());
  EXPECT_EQ(ini.ReadInteger("MainForm", "Height", 0), 700);
}

TEST_F(MainFormTest, TheDSPTabListsProcessesAndTheAssignMenuFollowsThem) {
  auto form = StartedForm();
  // The DSP command shows the DSP page, at index 6.
  form->Actions().Find("DSPProcessItem")->trigger();
  EXPECT_EQ(form->findChild<QTabWidget*>("MainTabControl")->currentIndex(), 6);
  QAction* add = form->Actions().Find("AddDSPProcessAction");
  ASSERT_TRUE(add->isEnabled());
  // Delete stays off while no row is ticked.
  EXPECT_FALSE(form->Actions().Find("DeleteDSPProcessAction")->isEnabled());
  // Nine processes are added, each with a row of its own.
  for (int i = 0; i < 9; ++i) add->trigger();
  auto* list = form->findChild<QWidget*>("ListDSPRows");
  EXPECT_EQ(list->findChildren<TDSPFr*>().size(), 9);
  EXPECT_TRUE(form->findChild<QWidget*>("LayoutScrollDSP")->isVisible());
  QMenu* assign = form->Menus().Menu("AssignDSPProcessMenuItem");
  emit assign->aboutToShow();
  const QList<QAction*> items = assign->actions();
  // Ten items: the bypass process at 0 and the nine added.
  ASSERT_EQ(items.size(), 10);
  EXPECT_EQ(items[0]->objectName(), "ProcessPopUp0");
  // Added processes are named and numbered by their position, here the ninth.
  EXPECT_EQ(items[9]->text(), "9 : No Name 9");

  // Ticking a row offers deleting; Yes removes it and renumbers the rest.
  TGenericDSPProcess* second = form->AcousticProject().DSPProcessList[1].get();
  // A process's row is its graphical interface.
  auto* row = dynamic_cast<TDSPFr*>(second->GraphicalInterface);
  ASSERT_NE(row, nullptr);
  // Ticking the second process's row turns Delete on.
  row->findChild<QCheckBox*>("SelCheckBox")->click();
  QAction* remove = form->Actions().Find("DeleteDSPProcessAction");
  EXPECT_TRUE(remove->isEnabled());
  // Yes answers the deletion's question.
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  remove->trigger();
  EXPECT_EQ(form->AcousticProject().NDSPProcess(), 8);
  EXPECT_EQ(list->findChildren<TDSPFr*>().size(), 8);
  // The ticked row is gone, so Delete is off again.
  EXPECT_FALSE(remove->isEnabled());
  emit assign->aboutToShow();
  EXPECT_EQ(assign->actions().size(), 9);
  // The process that was third is now at index 1, and its row label shows 2.
  auto* third = dynamic_cast<TDSPFr*>(form->AcousticProject().DSPProcessList[1]->GraphicalInterface);
  EXPECT_EQ(third->findChild<QLabel*>("NProcessLabel")->text(), "2");

  // The process window joins the floating windows and opens from a row.
  third->Presenter().PEQImageClick();
  EXPECT_TRUE(form->DSPPanel().ProcessForm().isVisible());
  form->DSPPanel().ProcessForm().close();
}

// Hundreds of processes: rows only for those in sight, and File > New
// tells the selectors and the assign menu the names once, not once per
// process removed (each telling has every list of them filled again).
TEST_F(MainFormTest, ANewProjectClearsManyProcessesTellingTheirNamesOnce) {
  auto form = StartedForm();
  form->Actions().Find("DSPProcessItem")->trigger();
  QAction* add = form->Actions().Find("AddDSPProcessAction");
  // Four hundred processes added one by one.
  for (int i = 0; i < 400; ++i) add->trigger();
  auto* list = form->findChild<QWidget*>("ListDSPRows");
  const auto rows = list->findChildren<TDSPFr*>();
  // Rows are built only for processes in sight, far fewer than four hundred.
  EXPECT_LT(rows.size(), 200);
  const auto& processes = form->AcousticProject().DSPProcessList;
  EXPECT_NE(processes.back()->GraphicalInterface, nullptr);
  // The list shows its end after the adds: the last process has a row and the first has none.
  EXPECT_EQ(processes.front()->GraphicalInterface, nullptr);

  int told = 0;
  // Counts the changes that carry the process names, each one making every list of them be filled
  // again.
  const TSubscription names = form->Document().Subscribe([&](const TChange& change) {
    if (change.Kind == TChangeKind::ListChanged && (change.Fields & ListBit::ExtDSPProcessNames) != 0) ++told;
  });
  form->ProjectFiles().Commands().NewProject();
  // The new project told the names once, however many processes it removed.
  EXPECT_EQ(told, 1);
  // One name is left after the clear.
  EXPECT_EQ(form->Document().ExtDSPProcessNames().size(), 1u);
  // Rows are removed by deferred delete, so those events are run before the rows are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(list->findChildren<TDSPFr*>().isEmpty());
  QMenu* assign = form->Menus().Menu("AssignDSPProcessMenuItem");
  emit assign->aboutToShow();
  // The assign menu is back to its one entry.
  EXPECT_EQ(assign->actions().size(), 1);
}

// Hundreds of layers: the drop-down list makes items only for the layers
// in sight, and builds the others as they scroll into it.
TEST_F(MainFormTest, ManyLayersMakeItemsOnlyForThoseInSight) {
  auto form = StartedForm();
  std::vector<TLayerList::TNewLayer> added(500);
  // Five hundred layers, each with a name and one grey colour, added in one call.
  for (std::size_t i = 0; i < added.size(); ++i) added[i] = {"Layer " + std::to_string(i + 1), 0xFF808080u};
  form->Document().Layers().Add(added);
  // The layer list builds rows only for what is in sight.
  auto* list = form->findChild<TRowsInSight*>("LayerFramedSB");
  ASSERT_NE(list, nullptr);
  const auto names = [&] {
    std::set<std::string> shown;
    for (const QLabel* name : list->findChildren<QLabel*>("LayerNameLabel")) shown.insert(name->text().toStdString());
    return shown;
  };
  EXPECT_LT(names().size(), 200u);
  // After the add the list shows its end, so the last layer is in sight.
  EXPECT_TRUE(names().contains("Layer 500"));
  // Scrolled to the top; rows that left sight are deleted later, so deferred deletes are run
  // first.
  list->verticalScrollBar()->setValue(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The global layer, first in the list, now has a row and the last layer has none.
  EXPECT_TRUE(names().contains("Layer 0 (Global)"));
  EXPECT_FALSE(names().contains("Layer 500"));
}

// A band edited in the process window is a change of the process: the
// render button asks for a calculation and the row's thumbnail shows the
// new response.
TEST_F(MainFormTest, ABandEditMarksTheRenderButtonAndRedrawsTheRowsThumbnail) {
  auto form = StartedForm();
  form->Actions().Find("AddDSPProcessAction")->trigger();
  TGenericDSPProcess* process = form->AcousticProject().DSPProcessList.at(0).get();
  auto* row = dynamic_cast<TDSPFr*>(process->GraphicalInterface);
  ASSERT_NE(row, nullptr);
  // The process window opens on the process of this row.
  row->Presenter().PEQImageClick();
  TDSPProcessForm& window = form->DSPPanel().ProcessForm();
  QWidget* band = window.findChild<QWidget*>("OnePeqFrame5");
  ASSERT_NE(band, nullptr);
  auto* gain = band->findChild<QLineEdit*>("GainNB");
  gain->setFocus();
  gain->selectAll();
  // The field's text is selected and replaced by 9, and Return commits it.
  QTest::keyClicks(gain, "9");
  QTest::keyClick(gain, Qt::Key_Return);
  // The sixth band's gain now holds the typed value.
  EXPECT_DOUBLE_EQ(process->PEQS->Peq(5)->Gain(), 9);

  // Switching the band is no typing: only its change tells the others.
  form->AcousticProject().AllMapsState = TCalcState::zeaCalculated;
  form->ResultsView().Calculation().UpdateRenderButton();
  ASSERT_EQ(form->ResultsView().RenderB().ImageIndex(), kCalculatedImage);
  // The thumbnail before the change, to compare with the one after.
  const QImage before = row->Thumbnail();
  const bool active = process->PEQS->Peq(5)->Active;
  // Ticking the band's active box flips its state, a change made without typing.
  band->findChild<QCheckBox*>("ActiveProcessCheckBox")->click();
  EXPECT_NE(process->PEQS->Peq(5)->Active, active);
  // The render button now asks for a calculation.
  EXPECT_EQ(form->ResultsView().RenderB().ImageIndex(), kNeedsCalcImage);
  // The row's thumbnail was drawn again with the new response.
  EXPECT_NE(row->Thumbnail(), before);
  window.close();
}

// A stored size larger than the screen is lowered to it (a height of
// 2147483647 once gave a window too large for its framebuffer).
TEST_F(MainFormTest, AStoredSizeBeyondTheScreenIsLoweredToIt) {
  fs::create_directories(home_.PrefIni().parent_path());
  {
    TMemIniFile ini(home_.PrefIni());
    ini.WriteInteger("MainForm", "Width", 1000);
    // A height of 2147483647, the largest value an int holds.
    ini.WriteInteger("MainForm", "Height", 2147483647);
    ASSERT_TRUE(ini.UpdateFile().Ok());
  }
  auto form = StartedForm();
  const QRect room = form->screen()->availableGeometry();
  // The window's height stays within the screen's available height.
  EXPECT_LE(form->height(), room.height());
  // A width that fits is kept as it was stored.
  EXPECT_EQ(form->width(), 1000);
}

// --- Window-free rules ----------------------------------------------------------------------

TEST(ResponsiveLayout, ContentWidthByFreeWidth) {
  struct TRow {
    int Free;
    bool Zones;
    std::optional<int> Width;
  };
  // Below the threshold (1400, or 1600 with zones) no width is given and the page fills; at the
  // threshold the width equals it: 1399 gives none, 1400 gives 1400.
  const std::vector<TRow> rows = {
      {200, false, std::nullopt}, {1399, false, std::nullopt}, {1400, false, 1400},
      {1599, true, std::nullopt}, {1600, true, 1600}, {200, true, std::nullopt},
  };
  for (const TRow& row : rows) EXPECT_EQ(ContentPageWidth(row.Free, row.Zones), row.Width) << row.Free;
}

TEST(MainCaption, FileNameOfEitherKindOfPathAndTheModifiedMark) {
  struct TRow {
    const char* Path;
    bool Modified;
    const char* Caption;
  };
  const std::vector<TRow> rows = {
      {"NewProject.L3DPrj", false, "App v1.2   -  NewProject.L3DPrj(1.0)"},
      {"/home/u/Lumira3D Projects/Hall.L3DPrj", true, "App v1.2   -  Hall.L3DPrj(1.0)*"},
      {"C:\\Users\\u\\Show.L3DPrj", false, "App v1.2   -  Show.L3DPrj(1.0)"},
  };
  // The pre-caption joins the name with the major and minor version, as "App v1.2".
  const std::string pre = MakePreCaption("App", "1", "2");
  for (const TRow& row : rows) {
    // A Unix path and a backslash path each give just the file name; the file version appears in
    // brackets and a modified project adds an asterisk.
    EXPECT_EQ(MakeMainCaption(pre, row.Path, MakeFileVersionText("1", "0"), row.Modified), row.Caption);
  }
}

TEST(DefaultColours, HuesRoundTheCircleWithAPalerFourth) {
  // Index i takes hue i times 0.1, so index 5 is hue 0.5.
  const TColorArray layers = CreateColors(0.5f);
  EXPECT_EQ(layers[0], 0xFFFF0000u);  // hue 0: red
  EXPECT_EQ(layers[5], 0xFF00FFFFu);  // hue 0.5: cyan
  // Colour 3: saturation 0.5 at luminance 0.4.
  EXPECT_EQ(layers[3], HSLToRGB(0.3f, 0.5f, 0.4f));
  EXPECT_NE(layers[3], HSLToRGB(0.3f, 1.0f, 0.5f));
  // Every colour of another call is fully opaque: its top byte is 0xFF.
  for (TAlphaColor colour : CreateColors(0.7f)) EXPECT_EQ(colour >> 24, 0xFFu);
}

// --- Report ------------------------------------------------------------------------

TEST_F(MainFormTest, SaveReportWritesThePdfAndGivesTheWindowBack) {
  ScopedService<IPictureDecoder> decoder(std::make_shared<TQtPictureDecoder>());
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = StartedForm();
  form->ReadLibraryFiles();
  TAcousticProject& project = form->AcousticProject();
  // The demo cabinet LD-P12 from the library read above.
  const std::shared_ptr<TCabModel> model = project.ModelsDetected->FindModel("LD-P12", "");
  ASSERT_NE(model, nullptr);
  // One cabinet placed, so the report has a source to list.
  project.AddCabinet(model, {1, -2, 3}, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  QAction* save = form->Actions().Find("SaveReportAction");
  ASSERT_TRUE(save->isEnabled());
  // The top view is set before the report, to see that the report leaves it as it found it.
  form->Views().SwitchView(TViewType::zeaTopView);
  auto* panel = form->findChild<QWidget*>("ConfigPanel");
  const Qt::WindowStates state = form->windowState();
  THeadlessFileDialogs files;
  const TScopedFileDialogs scopedFiles(files);
  // The folder name has a dot and the file name none; ".pdf" is added to the whole name.
  const fs::path target = home_.Base().dataHome / "my.docs" / "plan";
  fs::create_directories(target.parent_path());
  files.ScriptSave(target.string());
  save->trigger();

  const std::string file = target.string() + ".pdf";
  ASSERT_TRUE(fs::exists(file));
  const std::string info = PdfInfo(file);
  // The PDF's page is A4, at 595 by 842 points.
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  const std::string text = PdfText(file);
  // The report's headings, the model's name and the project's name all appear in its text.
  for (const char* expected : {"Project Information", "Included Air Absorption Loss:", "3D view", "Top view",
                               "Side view", "Front view", "Single Sound Sources", "LD-P12", "Zones List",
                               "Report of: NewProject.L3DPrj"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The four views photographed and the model's picture from the library;
  // the window as it was.
  const std::string images = PdfImages(file);
  // The image listing has two heading lines, then one line per image: the four views and the
  // model's picture.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 4 + (model->HasModelPicture ? 1 : 0)) << images;
  EXPECT_TRUE(model->HasModelPicture);
  EXPECT_EQ(form->Views().ViewType(), TViewType::zeaTopView);
  EXPECT_EQ(form->AcousticProject().ViewType(), TViewType::zeaTopView);
  EXPECT_TRUE(panel->isVisible());
  // The view, the configuration panel and the window state are as they were before the report.
  EXPECT_EQ(form->windowState(), state);
  // The name Preferences shows for the project the window starts with.
  EXPECT_EQ(files.SaveCalls().at(0).FileName, "Report New Project");
}

TEST_F(MainFormTest, TheReportDrawsEachDSPProcessesChart) {
  auto form = StartedForm();
  // Two processes, so the report holds a chart for each of them.
  form->Actions().Find("AddDSPProcessAction")->trigger();
  form->Actions().Find("AddDSPProcessAction")->trigger();
  THeadlessFileDialogs files;
  const TScopedFileDialogs scopedFiles(files);
  const fs::path target = home_.Base().dataHome / "dsp report";
  files.ScriptSave(target.string());
  form->Actions().Find("SaveReportAction")->trigger();
  const std::string file = target.string() + ".pdf";
  ASSERT_TRUE(fs::exists(file));
  const std::string text = PdfText(file);
  // Each process is titled with its number and name, as the second one shows.
  EXPECT_NE(text.find("External DSP Process 2 : No Name 2"), std::string::npos);
  // Each process's chart is a picture of 1200 x 500.
  const std::string images = PdfImages(file);
  // The listing gives each picture's width and height; 1200 by 500 is the size of a process chart.
  EXPECT_NE(images.find("1200   500"), std::string::npos) << images;
  // The window holds the last process reported.
  EXPECT_TRUE(form->DSPPanel().ProcessForm().Presenter().Shows(*form->AcousticProject().DSPProcessList[1]));
}

}  // namespace
}  // namespace lumira
