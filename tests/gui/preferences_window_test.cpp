// Preferences in a real window: Enter in any of its fields commits that
// field and opens nothing (no button of the window is one that Enter
// presses).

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
  TPickerWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* picker = dynamic_cast<TColorPickForm*>(QApplication::activeModalWidget())) {
        ++opened_;
        picker->reject();
      }
    });
    timer_.start(5);
  }
  int Opened() const { return opened_; }

private:
  QTimer timer_;
  int opened_ = 0;
};

// A field of Preferences, what is typed into it and what shows that the
// window took it.
struct TEnterCase {
  TOptionsTab Tab;
  const char* Field;
  const char* Typed;
  std::function<bool(TMainForm&)> Committed;
};

// The field shows what its value reads back after a refresh from the
// values it edits.
std::function<bool(TMainForm&)> ReadsBack(const char* field, const char* typed) {
  return [field, typed](TMainForm& form) {
    TOptionsPresenter& options = form.OptionsForm().Presenter();
    options.RefreshField(field);
    return options.State().Text(field) == typed;
  };
}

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
  const TAlphaColor scene = form->Viewport3D1().Color();
  TPickerWatch pickers;
  bool shown = false;
  test::WhenModalShows([&](QWidget& modal) {
    auto* options = qobject_cast<TOptionsForm*>(&modal);
    if (options == nullptr) return modal.close(), void();
    shown = true;
    for (const TEnterCase& c : EnterCases()) {
      SCOPED_TRACE(c.Field);
      options->SelectTab(c.Tab);
      auto* field = options->findChild<QLineEdit*>(c.Field);
      ASSERT_NE(field, nullptr);
      QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
      field->selectAll();
      QTest::keyClicks(field, c.Typed);
      QTest::keyClick(field, Qt::Key_Return);
      EXPECT_EQ(pickers.Opened(), 0);
      EXPECT_TRUE(options->isVisible());
      EXPECT_TRUE(c.Committed(*form));
    }
    // Enter on a button with the focus presses nothing either.
    options->SelectTab(TOptionsTab::Preferences);
    for (QPushButton* button : options->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      EXPECT_FALSE(button->autoDefault());
      EXPECT_FALSE(button->isDefault());
    }
    auto* colour = options->findChild<QPushButton*>("SceneBackgroundColorB");
    colour->setFocus();
    QTest::keyClick(colour, Qt::Key_Return);
    EXPECT_EQ(pickers.Opened(), 0);
    options->findChild<QLineEdit*>("TempBox")->setFocus();
    test::SaveScreen(*options, "preferences_after_enter.png");
    modal.close();
  });
  form->Actions().Find("PreferMenuItem")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->Viewport3D1().Color(), scene);
}

}  // namespace
}  // namespace lumira
