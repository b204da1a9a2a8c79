// The Preferences window's widgets: the pages and their labels, typing into
// a kit field, the summation radios, the library grid's removal, and the
// window refusing to close while a download runs.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

#include "dialogs/options_form.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "settings/pref_settings.h"
#include "platform/floating_windows.h"
#include "preferences/options_fixture.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

class OptionsFormTest : public ::testing::Test, public test::TOptionsWorld {
protected:
  // The form is shown once it is built, so the visibility checks and the reject calls in the tests
  // act on an open window.
  OptionsFormTest() { form.show(); }
  // Looks up a descendant of the form by type and object name; a missing or mistyped name is
  // reported as a failure that names it.
  template <class W>
  W& Child(const char* name) {
    W* widget = form.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  // Gathers the text of every QLabel anywhere under the form, whatever page it sits on, so a test
  // can check that a caption exists without knowing its tab.
  std::vector<std::string> LabelTexts() const {
    std::vector<std::string> texts;
    for (const QLabel* label : form.findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
    return texts;
  }

  // Declared before the form, so it is built first and outlives the form that holds a reference to
  // it; the option world's context, hosts and report come from the base class and already exist.
  TFloatingWindows floating;
  TOptionsForm form{context, hosts.Hosts(), report, floating};
};

TEST_F(OptionsFormTest, PagesCarryTheirCaptionsAndLabels) {
  EXPECT_EQ(form.windowTitle(), "Preferences");
  const QTabWidget& tabs = form.OptionsTabControl();
  // Six pages in this order; only the first four are visible, and the last two stay hidden.
  ASSERT_EQ(tabs.count(), 6);
  const char* titles[] = {"Preferences", "Project Info", "Mapping Configuration", "Library", "Visual Options",
                          "Metric Units"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tabs.tabText(i), titles[i]);
    EXPECT_EQ(tabs.isTabVisible(i), i < 4) << titles[i];
  }
  const auto labels = LabelTexts();
  // Each text must match a label exactly, spelling included; the order of the labels does not
  // matter.
  for (const char* text : {"Lenght (x)", "Width (y)", "Height (z)", "Max System RAM to use:", "Project Name:",
                           "Created by:", "Location Coordinates:", "Description:", "Range:", "Maximum (manual):",
                           "Normalized Minimum:", "Items in Library:", "Coverage Lines Length:", "Rel. Humidity"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
  }
  EXPECT_EQ(Child<QLineEdit>("InstallNameEdit").text(), "New Project");
  EXPECT_EQ(Child<QLineEdit>("InstallNameEdit").maxLength(), 25);
  EXPECT_EQ(Child<QLineEdit>("MaxHeightVEdit").text(), "10");
  EXPECT_EQ(Child<QLineEdit>("MaxdBuEdit").toolTip(), "Set the dB value for the maximum color");
  EXPECT_EQ(Child<QPushButton>("CheckLibButton").text(), "Check for Updates");
  // Visibility is judged against the form itself, so the answer does not depend on which page is
  // current.
  EXPECT_FALSE(Child<QWidget>("FreqsCombo").isVisibleTo(&form));
  EXPECT_TRUE(Child<QCheckBox>("AvoidAliasCheckBox").isChecked());
  EXPECT_TRUE(Child<QRadioButton>("ComplexSumRB").isChecked());
  // Showing it mirrors the main window's state.
  EXPECT_EQ(Child<QComboBox>("ColorMapComboBox").currentText(), "Wide Fire");
}

TEST_F(OptionsFormTest, TypingAndClickingReachTheProjectAndTheSettings) {
  form.OptionsTabControl().setCurrentIndex(0);
  QLineEdit& memory = Child<QLineEdit>("MaxMemPercntNB");
  // Typing 95 stores 0.95, a percentage turned into a fraction, and marks the project modified.
  test::TypeIn(memory, "95");
  EXPECT_EQ(project->MaxUsagePercent(), 0.95f);
  EXPECT_TRUE(project->IsProjectModified());
  // The map configuration page is made current so that its radio buttons are shown and can take
  // the click.
  form.OptionsTabControl().setCurrentIndex(static_cast<int>(TOptionsTab::MapConfig));
  QTest::mouseClick(&Child<QRadioButton>("EnergyRB"), Qt::LeftButton);
  EXPECT_TRUE(Child<QRadioButton>("EnergyRB").isChecked());
  EXPECT_FALSE(Child<QRadioButton>("ComplexSumRB").isChecked());
  EXPECT_EQ(project->PressureSumType(), TPressureSumType::zeaEnergySum);
  // The energy sum is written as 1; the default of -1 tells a missing key apart from a stored
  // value.
  EXPECT_EQ(Ini().ReadInteger(pref::kOptions, pref::kSPLSummationType, -1), 1);
}

TEST_F(OptionsFormTest, TheGridShowsTheReportAndItsRemoveColumnDeletes) {
  // The textures folder is placed under the test's own folder, and a real file is written there so
  // the removal can be checked on disk.
  host.folders = MakeAppFolders(host.identity, {folder.Path(), folder / "Documents"});
  fs::create_directories(host.folders.TexturesPath());
  std::ofstream(host.folders.TexturesPath() / "wood.png") << "x";
  TLibraryRow& row = report.Row(report.AddRow());
  row.Cell(TLibColumn::LibFileNameColumn) = "wood.png";
  row.Cell(TLibColumn::LibTypeColumn) = ".png";
  row.Cell(TLibColumn::LibRemoveColumn) = std::string(kRemoveCellText);
  report.SetSummary("Cabinets Available: 0");
  // Notifying the report is what makes the form refill its grid from the one row added above.
  report.Changed();
  QTableWidget& grid = form.LibraryStringGrid();
  ASSERT_EQ(grid.rowCount(), 1);
  EXPECT_TRUE(grid.isColumnHidden(static_cast<int>(TLibColumn::LibVersionColumn)));
  EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "Model Name");
  EXPECT_EQ(Child<QLabel>("LabelLib").text(), "Cabinets Available: 0");
  // The next confirmation box answers Yes without being shown.
  dialogs.ScriptAnswer(TModalResult::mrYes);
  const int remove = static_cast<int>(TLibColumn::LibRemoveColumn);
  // Emitting the signal stands for a click on row 0's remove cell.
  emit grid.cellClicked(0, remove);
  EXPECT_EQ(dialogs.Calls().at(0).text, "Do you want to remove \"wood.png\" from Library?");
  EXPECT_FALSE(fs::exists(host.folders.TexturesPath() / "wood.png"));
  // After the deletion, the hosts rescan the library exactly once.
  EXPECT_EQ(hosts.rescans, 1);
}

// Counts the mouse releases a widget receives.
class TReleaseCounter final : public QObject {
public:
  int releases = 0;

protected:
  // Returning false lets every event go on to the box; the filter only counts.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++releases;
    return false;
  }
};

TEST_F(OptionsFormTest, DraggingOverTheRangeBoxesSendsNoReleaseOfItsOwn) {
  form.OptionsTabControl().setCurrentIndex(static_cast<int>(TOptionsTab::MapConfig));
  for (const char* name : {"SPLRangeBox", "NormalizedMinNB"}) {
    QWidget& box = Child<QWidget>(name);
    TReleaseCounter counter;
    box.installEventFilter(&counter);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // Six moves, at x = 6, 10, 14, 18, 22 and 26, all with the left button held.
    for (int x = 6; x < 30; x += 4) {
      test::SendMouse(box, QEvent::MouseMove, QPointF(x, 5), Qt::NoButton, Qt::LeftButton);
    }
    // Posted events are flushed first, so a release queued by the drag would already be counted
    // here.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.releases, 0) << name;
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(29, 5));
    EXPECT_EQ(counter.releases, 1) << name;
    // The filter is removed before the counter goes out of scope at the end of the iteration.
    box.removeEventFilter(&counter);
  }
}

TEST_F(OptionsFormTest, StaysOpenWhileADownloadRuns) {
  // While a download runs, reject leaves the window open.
  hosts.busy = true;
  form.reject();
  EXPECT_TRUE(form.isVisible());
  hosts.busy = false;
  form.reject();
  EXPECT_FALSE(form.isVisible());
  // Hiding stores the project texts.
  EXPECT_EQ(project->InstallationName, "New Project");
}

}  // namespace
}  // namespace lumira
