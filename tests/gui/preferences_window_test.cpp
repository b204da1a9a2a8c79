// Preferences in a real window: Enter in any of its fields commits that
// field and opens nothing (no button of the window is one that Enter
// presses), and a first start writes and shows the settings' first-run
// values.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSlider>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/color_pick_form.h"
#include "dsp/dsp_space.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_venue_objects.h"
#include "measure/microphones.h"
#include "mainwindow/window/main_form.h"
#include "settings/ini_file.h"
#include "settings/language_choice.h"
#include "settings/pref_settings.h"
#include "viewport/viewport3d.h"
#include "dialogs/options_form.h"
#include "engine/physical_space.h"
#include "mainwindow/commands/main_actions.h"
#include "model/acoustic_project.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"

namespace lumira {
namespace {

using test::MainFormTest;

// Counts the colour pickers that open, closing each at once (a picker left
// open would hold the test in its modal loop).
class TPickerWatch {
public:
  // A repeating timer, every 5 ms, rather than a single shot: it keeps firing inside the modal
  // loops of Preferences and of any picker, so each picker that opens is seen, not only the first.
  TPickerWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Only a colour picker is counted and closed; Preferences itself, the active modal while the
      // fields are typed in, is left open.
      if (auto* picker = dynamic_cast<TColorPickForm*>(QApplication::activeModalWidget())) {
        ++opened_;
        // Rejecting ends the picker's modal loop, so the code that opened it returns and the test
        // goes on.
        picker->reject();
      }
    });
    timer_.start(5);
  }
  // Stays 0 as long as no Enter or Return has opened a picker since the watch was made.
  int Opened() const { return opened_; }

private:
  // Owned by the watch, so polling stops when the watch goes out of scope.
  QTimer timer_;
  int opened_ = 0;
};

// A field of Preferences, what is typed into it and what shows that the
// window took it.
struct TEnterCase {
  TOptionsTab Tab;
  // The object name looked up as a QLineEdit among the Options window's children.
  const char* Field;
  const char* Typed;
  // Checked right after Enter while the window is still open, so a commit that waits for the
  // window to close makes it false.
  std::function<bool(TMainForm&)> Committed;
};

// The field shows what its value reads back after a refresh from the
// values it edits.
std::function<bool(TMainForm&)> ReadsBack(const char* field, const char* typed) {
  // The refresh reloads the field from its stored value, so a typed text that Enter did not store
  // is overwritten: "40" typed reads back "40" only if 40 was kept.
  return [field, typed](TMainForm& form) {
    TOptionsPresenter& options = form.OptionsForm().Presenter();
    options.RefreshField(field);
    return options.State().Text(field) == typed;
  };
}

// Fourteen fields over three tabs. The rest read the model directly, and a percentage typed is
// checked as a fraction: "80" in MaxMemPercntNB must give a budget of 0.8f.
std::vector<TEnterCase> EnterCases() {
  return {
      {TOptionsTab::Preferences, "PhaseThresholdNB", "40", ReadsBack("PhaseThresholdNB", "40")},
      {TOptionsTab::Preferences, "MaxMemPercntNB", "80",
       [](TMainForm& form) { return form.AcousticProject().MaxUsagePercent() == 0.8f; }},
      {TOptionsTab::Preferences, "CoverageLinesLengthNB", "0.5",
       [](TMainForm& form) { return form.OptionsForm().Presenter().Values().CoverageLinesLength == 0.5; }},
      {TOptionsTab::Preferences, "TempBox", "31",
       [](TMainForm& form) { return form.OptionsForm().Presenter().Values().Temperature == 31; }},
      {TOptionsTab::Preferences, "HumidityBox", "60",
       [](TMainForm& form) { return form.OptionsForm().Presenter().Values().Humidity == 60; }},
      {TOptionsTab::Preferences, "MaxLengthEdit", "120",
       [](TMainForm& form) { return form.PhysicalSpace().VenueLength() == 120; }},
      {TOptionsTab::Preferences, "MaxWidthHEdit", "80",
       [](TMainForm& form) { return form.PhysicalSpace().VenueWidthHor() == 80; }},
      {TOptionsTab::Preferences, "MaxHeightVEdit", "30",
       [](TMainForm& form) { return form.PhysicalSpace().VenueHeightVer() == 30; }},
      {TOptionsTab::ProjectInfo, "InstallNameEdit", "Hall B",
       [](TMainForm& form) { return form.AcousticProject().InstallationName == "Hall B"; }},
      {TOptionsTab::ProjectInfo, "CreatedEdit", "Ana",
       [](TMainForm& form) { return form.AcousticProject().PRJCreatedBy == "Ana"; }},
      {TOptionsTab::ProjectInfo, "CoordinatesEdit", "40N 3W",
       [](TMainForm& form) { return form.AcousticProject().GPSCoordinates == "40N 3W"; }},
      {TOptionsTab::MapConfig, "SPLRangeBox", "36", ReadsBack("SPLRangeBox", "36")},
      {TOptionsTab::MapConfig, "NormalizedMinNB", "84", ReadsBack("NormalizedMinNB", "84")},
      {TOptionsTab::MapConfig, "MaxdBuEdit", "100", ReadsBack("MaxdBuEdit", "100")},
  };
}

// Options > Preferences, then a click in each field, a value typed and
// Enter, as a user does.
TEST_F(MainFormTest, EnterInAPreferencesFieldCommitsItAndOpensNoColourPicker) {
  auto form = StartedForm();
  // The maximum level is typed only while it is not the normalised one.
  form->AcousticProject().SetSPLNormalized(false);
  // Taken before Preferences opens and compared at the end: Return on the colour button must leave
  // the scene's colour as it was.
  const TAlphaColor scene = form->Viewport3D1().Color();
  // Made before the trigger, so its timer already runs when Preferences' modal loop starts.
  TPickerWatch pickers;
  bool shown = false;
  // The whole walk through the fields runs inside Preferences' modal loop; the trigger below
  // returns only once this closes the window.
  test::WhenModalShows([&](QWidget& modal) {
    auto* options = qobject_cast<TOptionsForm*>(&modal);
    // Any other modal is closed at once, so it cannot hold the test; the comma gives the lambda
    // its void return.
    if (options == nullptr) return modal.close(), void();
    shown = true;
    for (const TEnterCase& c : EnterCases()) {
      SCOPED_TRACE(c.Field);
      options->SelectTab(c.Tab);
      auto* field = options->findChild<QLineEdit*>(c.Field);
      ASSERT_NE(field, nullptr);
      // The click gives the field the focus, as a user's would; selecting all makes the typed text
      // replace the old value rather than join it.
      QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
      field->selectAll();
      QTest::keyClicks(field, c.Typed);
      QTest::keyClick(field, Qt::Key_Return);
      EXPECT_EQ(pickers.Opened(), 0);
      // Still visible means Enter pressed no button that closes the window.
      EXPECT_TRUE(options->isVisible());
      EXPECT_TRUE(c.Committed(*form));
    }
    // Enter on a button with the focus presses nothing either.
    options->SelectTab(TOptionsTab::Preferences);
    // In a dialog an auto-default push button becomes the default while it has the focus, and
    // Enter presses the default button; so every button must be neither.
    for (QPushButton* button : options->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      EXPECT_FALSE(button->autoDefault());
      EXPECT_FALSE(button->isDefault());
    }
    auto* colour = options->findChild<QPushButton*>("SceneBackgroundColorB");
    colour->setFocus();
    // With the focus on the colour button itself, Return must still open no picker.
    QTest::keyClick(colour, Qt::Key_Return);
    EXPECT_EQ(pickers.Opened(), 0);
    // The picture is saved with the focus back in a field rather than on the colour button.
    options->findChild<QLineEdit*>("TempBox")->setFocus();
    test::SaveScreen(*options, "preferences_after_enter.png");
    // Closing ends the modal loop and lets the trigger below return.
    modal.close();
  });
  form->Actions().Find("PreferMenuItem")->trigger();
  // Without this, a callback that never ran would pass every expectation in it by skipping them.
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->Viewport3D1().Color(), scene);
}

// --- First start ---------------------------------------------------------------

struct TStoredValue {
  const char* Section;
  const char* Key;
  // A string, since some values are only known at run time: the project folder, the system's
  // language, a float written as ini text.
  std::string Value;
};

// Every key a first start writes, with the value it writes.
std::vector<TStoredValue> FirstRunFile(TMainForm& form) {
  std::vector<TStoredValue> keys = {
      {"MainForm", "Width", "1000"},
      {"MainForm", "Height", "700"},
      {"MainForm", "TabIndex", "1"},
      {"MainForm", "WindowState", "0"},
      {"MainForm", "LastPath", form.Folders().ProjectFolder.string()},
      {"MainForm", "Language", GetOSLangID()},
      {"Panels", "ViewTools", "1"},
      {"Panels", "ViewSPLBar", "1"},
      {"Panels", "ViewConfig", "1"},
      {"Options", "Mode", "Normal"},
      {"Options", "RenderQuality", "1"},
      {"Options", "ContinuousRender", "0"},
      {"Options", "DefaultFreqBands", "2"},
      {"Options", "MappingColors", "0"},
      {"Options", "ColorSteps", "0"},
      {"Options", "SPLSummationType", "0"},
      {"Options", "InterferencesUpTo", "4000"},
      {"Options", "MinAllowedOnMaxSPL", "80"},
      {"Options", "SPLNormalized", "1"},
      {"Options", "ShowShortCuts", "1"},
      {"Options", "ShowThrowLines", "1"},
      {"Options", "ShowVenueFloor", "1"},
      {"Options", "ShowZoneEdges", "1"},
      {"Options", "ShowAxisNumbers", "1"},
      {"Options", "CameraOnSelection", "1"},
      // The project's budget, a single-precision 0.9, as a decimal number.
      {"Options", "MaxMemPercent", FloatToIniText(0.9f)},
      {"Options", "BackSceneColor", "-15329255"},
      {"Options", "OpacityGrid", "0.2"},
      {"Options", "HidePhaseLowThreshold", "1"},
      {"Options", "PhaseLowThreshold", "50"},
      {"Options", "SmoothMag", "1"},
      {"Options", "MagResoPoints", "1"},
      {"Options", "MicSize", "0.5"},
      {"Options", "CoverageLinesLength", "0.3"},
      {"Venue", "DefaultLength", "300"},
      {"Venue", "DefaultHeight", "50"},
      {"Venue", "DefaultDepth", "150"},
  };
  // The recent-file entries carry no key and are skipped by the file check; the test reads them by
  // pref::MRUKey(i) itself.
  for (int i = 1; i <= pref::kMRUCount; ++i) keys.push_back({"MainForm", nullptr, ""});
  return keys;
}

// What a control shows, as text: a field's text, a box's checked state
// ("1"/"0"), a list's chosen item, a slider's position, a colour as ARGB.
std::string Shown(const QWidget* widget) {
  // A control that is not found fails its comparison with a readable value instead of crashing.
  if (widget == nullptr) return "<none>";
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text().toStdString();
  // Only a checkable button gives "1" or "0"; a plain push button falls through to its class name.
  if (auto* box = qobject_cast<const QAbstractButton*>(widget); box != nullptr && box->isCheckable()) {
    return box->isChecked() ? "1" : "0";
  }
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText().toStdString();
  if (auto* slider = qobject_cast<const QSlider*>(widget)) return std::to_string(slider->value());
  // A spin box is not a QLineEdit, so it reaches this line, not the first one.
  if (auto* spin = qobject_cast<const QDoubleSpinBox*>(widget)) return spin->text().toStdString();
  // Any other type shows its class name in angle brackets, so a mismatch names the kind of
  // control.
  return std::string("<") + widget->metaObject()->className() + ">";
}

std::string Checked(TMainForm& form, const char* action) {
  const QAction* item = form.Actions().Find(action);
  return item == nullptr ? "<none>" : (item->isChecked() ? "1" : "0");
}

// A fresh start in an empty home: the settings file it writes holds every
// first-run value, and the window, Preferences and the response chart show
// and use them.
TEST_F(MainFormTest, AFirstStartWritesAndShowsTheFirstRunSettings) {
  // The home must hold no settings file yet, or this would not be a first start.
  ASSERT_FALSE(std::filesystem::exists(home_.PrefIni()));
  auto form = StartedForm();
  // Flushing puts the settings on disk before the file is read on its own.
  ASSERT_TRUE(form->Settings().Flush());
  const TMemIniFile ini(home_.PrefIni());
  for (const TStoredValue& key : FirstRunFile(*form)) {
    if (key.Key == nullptr) continue;
    // The "<missing>" default tells a key that was never written from one written empty.
    EXPECT_EQ(ini.ReadString(key.Section, key.Key, "<missing>"), key.Value) << key.Section << "/" << key.Key;
  }
  for (int i = 1; i <= pref::kMRUCount; ++i) {
    // Each recent-file key must be present and empty; a key never written reads "<missing>" and
    // fails.
    EXPECT_EQ(ini.ReadString("MainForm", pref::MRUKey(i), "<missing>"), "") << pref::MRUKey(i);
  }

  // The main window.
  const auto main = [&](const char* name) { return Shown(form->findChild<QWidget*>(name)); };
  struct TShownValue {
    const char* What;
    std::string Shown, Expected;
  };
  const auto* tabs = form->findChild<QTabWidget*>("MainTabControl");
  // Gathered first and checked together at the end, with the Preferences fields added while the
  // window is open.
  std::vector<TShownValue> shown = {
      {"window size", std::to_string(form->width()) + "x" + std::to_string(form->height()), "1000x700"},
      {"main tab", std::to_string(tabs->currentIndex()), "1"},
      {"developer tab", std::to_string(tabs->isTabVisible(7)), "0"},
      {"last path", form->ActualFolder(), form->Folders().ProjectFolder.string()},
      {"language", std::to_string(form->findChild<QComboBox*>("LanguageSelect")->currentIndex()),
       std::to_string(LanguageIndex(GetOSLangID()).value_or(-1))},
      {"view tools", Checked(*form, "LeftToolPanelItem"), "1"},
      {"colour bar", Checked(*form, "SPLBarPanelItem"), "1"},
      {"configuration panel", Checked(*form, "ConfigPanelItem"), "1"},
      {"render quality Low", Checked(*form, "LowItem"), "1"},
      {"continuous render", Checked(*form, "ContinuousRenderItem"), "0"},
      {"bands", std::to_string(form->findChild<QComboBox*>("FreqBandsCombo")->currentIndex()), "2"},
      {"colour map", Checked(*form, "LumiraItem"), "1"},
      {"normalised", std::to_string(form->AcousticProject().SPLNormalized()), "1"},
      {"shortcuts", Checked(*form, "ShortCutsItem") + std::to_string(form->findChild<QWidget*>("ShortCutsMemo")->isVisible()),
       "11"},
      {"throw lines", Checked(*form, "ShowThrowItem"), "1"},
      {"venue floor", Checked(*form, "ShowFloorItem"), "1"},
      {"zone edges", Checked(*form, "ShowZoneEdgesItem"), "1"},
      {"axis numbers", Checked(*form, "ShowAxisNumbersItem"), "1"},
      {"camera on selection", Checked(*form, "CenterSelItem"), "1"},
      {"memory budget", std::to_string(form->AcousticProject().MaxUsagePercent()), std::to_string(0.9f)},
      {"scene colour", std::to_string(form->Viewport3D1().Color()), std::to_string(pref::kSceneBackColor)},
      {"position step", main("GlobalPosStepsCB"), "1 m"},
      {"rotation step", main("GlobalRotStepsCB"), "10\u00ba"},
      {"smoothing", std::to_string(form->findChild<QComboBox*>("SmoothMagComboBox")->currentIndex()), "1"},
      {"microphone size", main("MicSizeNB"), "0.5"},
      {"venue", std::to_string(form->PhysicalSpace().VenueLength()) + " " +
                    std::to_string(form->PhysicalSpace().VenueWidthHor()) + " " +
                    std::to_string(form->PhysicalSpace().VenueHeightVer()),
       "300 150 50"},
  };
  // What the response chart uses: the magnitude on the grid of "Mid", the
  // phase hidden below 50 dB.
  const auto hiding = form->VenueObjects().Microphones().Host().PhaseHiding();
  shown.push_back({"magnitude grid",
                   std::to_string(static_cast<int>(form->AcousticProject().DSPSpaceMicMagnitude->BandPerOctave())),
                   std::to_string(static_cast<int>(TFreqBands::fbOneTwentyFourOctave))});
  // std::to_string(50.0) gives "50.000000", so the expected text is built the same way rather than
  // written as "50"; a true flag gives "1".
  shown.push_back({"phase hidden below", std::to_string(hiding.Hide) + " " + std::to_string(hiding.ThresholdDB),
                   "1 " + std::to_string(50.0)});
  shown.push_back({"smoothing", std::to_string(static_cast<int>(form->AcousticProject().MicSmoothing)),
                   std::to_string(static_cast<int>(TFreqBands::fbOneTwentyFourOctave))});

  // Preferences, as Options > Preferences shows it.
  test::WhenModalShows([&](QWidget& modal) {
    auto* options = qobject_cast<TOptionsForm*>(&modal);
    // Only the Options window is read; any other modal is still closed below.
    if (options != nullptr) {
      const auto field = [&](const char* name) { return Shown(options->findChild<QWidget*>(name)); };
      // The window shows some stored values in another unit: the grid opacity 0.2 as the slider's
      // 20, the budget 0.9 as 90.
      for (const auto& [name, expected] : std::vector<std::pair<const char*, std::string>>{
               {"OpacityBar", "20"},
               {"HidePhaseCheckBox", "1"},
               {"PhaseThresholdNB", "50"},
               {"MagResoComboBox", "Mid"},
               {"MaxMemPercntNB", "90"},
               {"CoverageLinesLengthNB", "0.3"},
               {"MaxLengthEdit", "300"},
               {"MaxWidthHEdit", "150"},
               {"MaxHeightVEdit", "50"},
               {"ComplexSumRB", "1"},
               {"EnergyRB", "0"},
               {"FreqsCombo", "4000"},
               {"AutoScaleCheckBox", "1"},
               {"ColorStepsComboBox", "None"},
               {"ColorMapComboBox", "Lumira"},
               {"NormalizedMinNB", "80"},
           }) {
        shown.push_back({name, field(name), expected});
      }
      // A button state with no colour reads as 0 and fails unless it matches.
      shown.push_back({"scene colour button",
                       std::to_string(options->Presenter().State()["SceneBackgroundColorB"].Color.value_or(0)),
                       std::to_string(pref::kSceneBackColor)});
      test::SaveScreen(*options, "preferences_first_start.png");
    }
    modal.close();
  });
  // Returns only once the callback has closed Preferences, so the list is complete when it is
  // checked.
  form->Actions().Find("PreferMenuItem")->trigger();
  // Every entry is checked and labelled by what it is, so one run reports each mismatch, not only
  // the first.
  for (const TShownValue& value : shown) EXPECT_EQ(value.Shown, value.Expected) << value.What;
}

}  // namespace
}  // namespace lumira
