// The Preferences window without widgets: the memory budget, the grid
// limits, the project texts, the summation radios, the mirrors of the main
// window, the settings it writes, and the library page's removal and
// update button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/follow.h"
#include "editing/field_spec.h"
#include "library/library_report.h"
#include "settings/pref_settings.h"
#include "platform/number_text.h"
#include "preferences/library_removal.h"
#include "preferences/options_fixture.h"
#include "preferences/options_presenter.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

class OptionsPresenterTest : public ::testing::Test, public test::TOptionsWorld {
protected:
  // Builds the presenter on first use, not in the fixture, so a test can change the project, the
  // space or the document before the presenter reads them; every later call reuses the same
  // presenter.
  TOptionsPresenter& Options() {
    if (!options_) options_ = std::make_unique<TOptionsPresenter>(context, hosts.Hosts(), report);
    return *options_;
  }
  // The user types `text` into a field and leaves it.
  void Type(std::string_view control, std::string text) {
    // Edits take effect when the field is left, so both steps are needed; a test that stops after
    // TextEdited sees no change in the project.
    Options().TextEdited(control, std::move(text));
    Options().FocusLeft(control);
  }
  // Reads what the window's state shows, so a clamped or rejected entry shows up here as the text
  // the field was set back to.
  std::string Text(std::string_view control) { return Options().State().Text(control); }

private:
  std::unique_ptr<TOptionsPresenter> options_;
};

// The box holds a whole percent stored as a fraction: "95" gives 0.95, "120" is clamped to 99 and
// gives 0.99. memoryInfoCalls counts each change that was applied: 1 after 95, 2 after 120, and
// still 2 after typing 99 again.
TEST_F(OptionsPresenterTest, MemoryBudgetIsAWholePercentWithinItsBox) {
  Type("MaxMemPercntNB", "95");
  EXPECT_EQ(project->MaxUsagePercent(), 0.95f);
  // The file holds the float widened to double, so the comparison widens 0.95f too; the literal
  // 0.95 is a slightly different double.
  EXPECT_EQ(Ini().ReadFloat(pref::kOptions, pref::kMaxMemPercent, 0), static_cast<double>(0.95f));
  EXPECT_EQ(host.memoryInfoCalls, 1);
  Type("MaxMemPercntNB", "120");
  EXPECT_EQ(Text("MaxMemPercntNB"), "99");
  EXPECT_EQ(project->MaxUsagePercent(), 0.99f);
  // The same value writes nothing.
  Type("MaxMemPercntNB", "99");
  EXPECT_EQ(host.memoryInfoCalls, 2);
  Options().KeyDown("MaxMemPercntNB", TFieldKey::Other);
  // KeyDown with an ordinary key is what marks the project modified in this check.
  EXPECT_TRUE(project->IsProjectModified());
}

TEST_F(OptionsPresenterTest, GridLimitsKeepTheOldSizeForNoneOrTheSame) {
  // Zero, a negative number, text that is not a number and the current size 10 all leave the field
  // at "10" and send nothing to the hosts.
  for (const char* typed : {"0", "-5", "abc", "10"}) {
    Type("MaxHeightVEdit", typed);
    EXPECT_EQ(Text("MaxHeightVEdit"), "10") << typed;
  }
  EXPECT_TRUE(hosts.venue.empty());
  Type("MaxHeightVEdit", "12");
  Type("MaxLengthEdit", "80");
  Type("MaxWidthHEdit", "30");
  // Each new size reaches the hosts once, in the order it was typed, paired with its dimension.
  EXPECT_EQ(hosts.venue, (std::vector<std::pair<TVenueDimension, int>>{
                             {TVenueDimension::Height, 12}, {TVenueDimension::Length, 80}, {TVenueDimension::Width, 30}}));
  EXPECT_EQ(Text("MaxHeightVEdit"), "12");
  EXPECT_EQ(Options().TextField("MaxLengthEdit")->MaxLength, 4);
  EXPECT_EQ(Options().TextField("MaxHeightVEdit")->MaxLength, 3);
}

TEST_F(OptionsPresenterTest, ProjectTextsAreCutAndStoredWhenTheWindowLosesTheFocus) {
  // The fields edited below are stored only on FormDeactivate, not when typed, and storing them
  // does not mark the project modified.
  EXPECT_EQ(Text("InstallNameEdit"), "New Project");
  Options().TextEdited("InstallNameEdit", "A project of thirty letters!!");
  Options().TextEdited("CreatedEdit", "Ann \u4e2d Lee");
  Options().DescriptionMemoEdited(std::string(250, 'd'));
  EXPECT_TRUE(project->InstallationName.empty());
  Options().FormDeactivate();
  // The name is cut to the field's 25 characters: the 29 typed give "A project of thirty lette".
  EXPECT_EQ(project->InstallationName, "A project of thirty lette");
  // The character outside ASCII is stored as '?'.
  EXPECT_EQ(project->PRJCreatedBy, "Ann ? Lee");
  // The description keeps the first 200 of the 250 characters.
  EXPECT_EQ(project->PRJDescription, std::string(200, 'd'));
  EXPECT_EQ(Options().TextField("InstallNameEdit")->MaxLength, 25);
  EXPECT_FALSE(project->IsProjectModified());
}

TEST_F(OptionsPresenterTest, EnergySumRunsBothRadiosAndWritesItsTag) {
  // Building the presenter before subscribing keeps anything its construction might publish out of
  // `published`.
  Options();
  std::vector<TFieldBits> published;
  const TSubscription settings = FollowKind(document, TChangeKind::SettingsChanged,
                                            [&](const TChange& change) { published.push_back(change.Fields); });
  Options().Clicked("EnergyRB", true);
  EXPECT_EQ(project->PressureSumType(), TPressureSumType::zeaEnergySum);
  // The file tag is 1 for the energy sum and 0 for the complex sum.
  EXPECT_EQ(Ini().ReadInteger(pref::kOptions, pref::kSPLSummationType, -1), 1);
  EXPECT_FALSE(Options().State().Checked("ComplexSumRB"));
  // Both radios published a setting the calculation reads, the one losing
  // its check first.
  EXPECT_EQ(published, (std::vector<TFieldBits>{SettingBit::Prediction, SettingBit::Prediction}));
  Options().Clicked("ComplexSumRB", true);
  EXPECT_EQ(project->PressureSumType(), TPressureSumType::zeaComplexSum);
  EXPECT_EQ(Ini().ReadInteger(pref::kOptions, pref::kSPLSummationType, -1), 0);
}

TEST_F(OptionsPresenterTest, MirrorsFollowTheMainWindowAndHandChangesToIt) {
  project->SetSPLNormalized(false);
  space.SetAirLoss(true);
  // Activation copies the main window's values into the mirrors without applying any of them back
  // to the hosts.
  Options().FormActivate();
  EXPECT_EQ(Options().State().Index("ColorMapComboBox"), 2);
  EXPECT_EQ(Options().State().Index("ColorStepsComboBox"), 1);
  EXPECT_TRUE(hosts.colorMapClicks.empty());  // showing applies nothing
  EXPECT_EQ(Text("MaxdBuEdit"), "110");
  EXPECT_EQ(Text("SPLRangeBox"), "24");
  EXPECT_TRUE(Options().State().Checked("AirCompBox"));
  EXPECT_EQ(host.memoryInfoCalls, 1);

  // From here each change in a mirror is handed to the hosts.
  Options().IndexChosen("ColorMapComboBox", 4);
  EXPECT_EQ(hosts.colorMapClicks, std::vector<int>{4});
  Options().IndexChosen("ColorStepsComboBox", 3);
  EXPECT_EQ(hosts.steps, 3);
  Type("SPLRangeBox", "36");
  EXPECT_EQ(hosts.range, 36);
  Type("NormalizedMinNB", "90");
  Type("MaxdBuEdit", "250");
  // 250 is clamped to 200, and the hosts receive the clamped value, not the typed one.
  EXPECT_EQ(Text("MaxdBuEdit"), "200");
  EXPECT_EQ(hosts.maxLevel, 200);
  EXPECT_EQ(hosts.maxMinimum, 90);
  // The subscription starts after the typing, so only the air box's publication is recorded.
  std::vector<TFieldBits> published;
  const TSubscription settings = FollowKind(document, TChangeKind::SettingsChanged,
                                            [&](const TChange& change) { published.push_back(change.Fields); });
  Options().Clicked("AirCompBox", false);
  EXPECT_FALSE(space.AirLoss());
  EXPECT_EQ(published, std::vector<TFieldBits>{SettingBit::AirLoss});
  EXPECT_TRUE(project->IsProjectModified());
  // The menu item changed the air absorption: the box follows.
  space.SetAirLoss(true);
  // A published AirLoss setting makes the box read the space again and show its check.
  document.Publish({TChangeKind::SettingsChanged, {}, SettingBit::AirLoss});
  EXPECT_TRUE(Options().State().Checked("AirCompBox"));
  // MaxdBSPL is changed directly on the project; the auto-scale click refreshes the field, which
  // shows it formatted with no decimals.
  project->MaxdBSPL = 97;
  Options().Clicked("AutoScaleCheckBox", true);
  EXPECT_TRUE(project->SPLNormalized());
  EXPECT_TRUE(hosts.autoScale);
  EXPECT_EQ(Text("MaxdBuEdit"), FormatNumber(project->MaxdBSPL, "0"));
}

TEST_F(OptionsPresenterTest, PreferencesOwnSettingsGoToTheFileAndBack) {
  // The opacity goes to the hosts and to the file at once.
  Options().OpacityBarChange(0.45);
  EXPECT_EQ(hosts.gridOpacity, 0.45);
  EXPECT_EQ(Ini().ReadFloat(pref::kOptions, pref::kOpacityGrid, 0), 0.45);
  // A value in `picked` stands for OK in the colour picker; resetting it below stands for closing
  // the picker without OK.
  hosts.picked = 0xFF102030u;
  Options().SceneBackgroundColorBClick();
  EXPECT_EQ(hosts.sceneColor, 0xFF102030u);
  EXPECT_EQ(pref::ColorFromIni(Ini().ReadInteger(pref::kOptions, pref::kBackSceneColor, 0)), 0xFF102030u);
  // Closing the picker without OK changes nothing.
  hosts.picked.reset();
  Options().SceneBackgroundColorBClick();
  EXPECT_EQ(hosts.sceneColor, 0xFF102030u);
  EXPECT_EQ(Options().State()["SceneBackgroundColorB"].Color, 0xFF102030u);

  // Setting the index only changes the state; closing the popup saves it, so index 2 selects
  // twelfth-octave bands and the overlay is redrawn once.
  Options().State().SetIndex("MagResoComboBox", 2);
  Options().PopupClosed("MagResoComboBox");
  EXPECT_EQ(Ini().ReadInteger(pref::kOptions, pref::kMagResoPoints, -1), 2);
  EXPECT_EQ(project->DSPSpaceMicMagnitude->BandPerOctave(), TFreqBands::fbOneTwelveOctave);
  EXPECT_EQ(hosts.overlayRedraws, 1);

  // Settings read from the file go to the controls and the project: magResoPoints 0 selects
  // forty-eighth-octave bands.
  TPrefSettings read;
  read.splSummationType = 1;
  read.minAllowedOnMaxSPL = 86;
  read.phaseLowThreshold = 40;
  read.hidePhaseLowThreshold = false;
  read.magResoPoints = 0;
  read.coverageLinesLength = 1.5;
  document.SetDisableOnChange(true);
  Options().ApplySettings(read);
  EXPECT_TRUE(Options().State().Checked("EnergyRB"));
  EXPECT_EQ(Text("NormalizedMinNB"), "86");
  EXPECT_EQ(Text("CoverageLinesLengthNB"), "1.5");
  EXPECT_EQ(project->DSPSpaceMicMagnitude->BandPerOctave(), TFreqBands::fbOneFortyEigthOctave);
  // CollectCloseSettings returns the values ApplySettings just set.
  TCloseSettings back;
  Options().CollectCloseSettings(back);
  EXPECT_EQ(back.phaseLowThreshold, 40);
  EXPECT_FALSE(back.hidePhaseLowThreshold);
  EXPECT_EQ(back.magResoPoints, 0);
  EXPECT_EQ(back.minAllowedOnMaxSPL, 86);
  EXPECT_EQ(back.coverageLinesLength, 1.5);
}

// --- Library page ----------------------------------------------------------------------

class LibraryPageTest : public OptionsPresenterTest {
protected:
  LibraryPageTest() {
    // The application folders are placed in the temporary folder and the library folders are
    // created there, so removals act on real files only inside it.
    host.folders = MakeAppFolders(host.identity, {folder.Path(), folder / "Documents"});
    for (const auto& f : host.folders.LibraryFolders) fs::create_directories(f);
  }
  void AddRow(const std::string& file, const std::string& type) {
    TLibraryRow& row = report.Row(report.AddRow());
    row.Cell(TLibColumn::LibFileNameColumn) = file;
    row.Cell(TLibColumn::LibTypeColumn) = type;
    row.Cell(TLibColumn::LibRemoveColumn) = std::string(kRemoveCellText);
  }
  // Column index of the remove cell, for the cell clicks below.
  static constexpr int kRemove = static_cast<int>(TLibColumn::LibRemoveColumn);
};

TEST_F(LibraryPageTest, RemovingAFileAsksThenDeletesItAndRescans) {
  std::ofstream(host.folders.TexturesPath() / "wood.png") << "x";
  std::ofstream(host.folders.CabinetsPath() / "a.cabinet") << "x";
  AddRow("a.cabinet", ".cabinet");
  AddRow("wood.png", ".png");
  // A click outside the remove column asks nothing.
  Options().LibraryStringGridCellClick(static_cast<int>(TLibColumn::LibFileNameColumn), 1);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // No: nothing happens.
  Options().LibraryStringGridCellClick(kRemove, 1);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "Do you want to remove \"wood.png\" from Library?");
  EXPECT_EQ(dialogs.Calls()[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(dialogs.Calls()[0].buttons, TMsgDlgButtons::mbYesNo);
  EXPECT_TRUE(fs::exists(host.folders.TexturesPath() / "wood.png"));
  EXPECT_EQ(hosts.rescans, 0);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  // Only the file of the clicked row is deleted, and the library is rescanned.
  Options().LibraryStringGridCellClick(kRemove, 1);
  EXPECT_FALSE(fs::exists(host.folders.TexturesPath() / "wood.png"));
  EXPECT_TRUE(fs::exists(host.folders.CabinetsPath() / "a.cabinet"));
  EXPECT_EQ(hosts.rescans, 1);
  // A file already gone: the system's message, and the rescan all the same.
  dialogs.ScriptAnswer(TModalResult::mrYes);
  // The file is already gone: an error dialog follows the question, and the rescan still runs.
  Options().LibraryStringGridCellClick(kRemove, 1);
  EXPECT_EQ(dialogs.Calls().back().type, TMsgDlgType::mtError);
  EXPECT_EQ(hosts.rescans, 2);
}

TEST_F(LibraryPageTest, ANameThatLeavesItsFolderIsNeverDeleted) {
  std::ofstream(host.folders.AppDataPath / "Pref.ini") << "keep";
  // With its .png type this name points out of its library folder toward the real settings file,
  // which must survive.
  AddRow("../Pref.ini", ".png");
  AddRow("", "");
  dialogs.ScriptAnswer(TModalResult::mrYes);
  Options().LibraryStringGridCellClick(kRemove, 0);
  EXPECT_TRUE(fs::exists(host.folders.AppDataPath / "Pref.ini"));
  Options().LibraryStringGridCellClick(kRemove, 1);  // an empty row asks nothing
  // The empty row asks nothing, so both dialogs come from row 0.
  EXPECT_EQ(dialogs.CallCount(), 2u);
  // RemoveLibraryFile itself refuses ".." with invalid_argument.
  EXPECT_EQ(RemoveLibraryFile(host.folders, "..", ".cabinet"), std::make_error_code(std::errc::invalid_argument));
}

TEST_F(LibraryPageTest, CheckForUpdatesIsHiddenWithoutAnAddressAndIdleOnlyOnce) {
  Options().CheckLibButtonClick();
  // While the hosts are not busy the check runs and the button stays enabled.
  EXPECT_EQ(hosts.checks, 1);
  EXPECT_TRUE(*Options().State()["CheckLibButton"].Enabled);
  hosts.busy = true;
  // Refreshing while busy disables the button; the click and the removal below are then ignored
  // and open no dialog.
  Options().RefreshLibraryButton();
  EXPECT_FALSE(*Options().State()["CheckLibButton"].Enabled);
  Options().CheckLibButtonClick();
  AddRow("a.cabinet", ".cabinet");
  Options().LibraryStringGridCellClick(kRemove, 0);
  EXPECT_EQ(hosts.checks, 1);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  hosts.available = false;
  // Activation hides the button when the hosts report no update address.
  Options().FormActivate();
  EXPECT_FALSE(*Options().State()["CheckLibButton"].Visible);
}

}  // namespace
}  // namespace lumira
