// The DSP page in a real window: after an open the list of processes
// stands at its last row, whatever page was shown and however the project
// was opened; and every row shows the picture of its process's magnitude
// curve, a flat one too: from the open on, after its gain is typed, after
// it is switched off and on, after the process window closes, and after
// the list scrolls away and back.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/process_curves.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "editors/dsp_forms/dsp_row_frame.h"
#include "editors/kit/rows_in_sight.h"
#include "identity/app_folders.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "mainwindow/window/main_project.h"
#include "model/generic_dsp_process.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/project_commands.h"
#include "support_qt/demo_window_fixture.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::DemoWindowTest;

// Process k (from 0) lifts its middle band by 6 dB when k is odd and is
// flat when even.
bool Lifted(int k) { return k % 2 == 1; }

class DspListWindowTest : public DemoWindowTest {
protected:
  DspListWindowTest() : scope_(files_) {}

  TProjectCommands& Commands() { return form->ProjectFiles().Commands(); }
  TRowsInSight& List() { return *form->findChild<TRowsInSight*>("ListDSPScrollBox"); }
  std::vector<std::unique_ptr<TGenericDSPProcess>>& Processes() { return form->AcousticProject().DSPProcessList; }

  // A project of `count` processes, saved as `file`; then a new project.
  void SaveProcesses(const fs::path& file, int count) {
    for (int k = 0; k < count; ++k) {
      form->Actions().Find("AddDSPProcessAction")->trigger();
      if (!Lifted(k)) continue;
      TGenericDSPProcess& process = *Processes().back();
      TSOS& band = *process.PEQS->Peq(5);
      band.SetGain(6);
      band.SetQ(2);
      RecalcProcess(process);
    }
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Commands().SaveTo(file));
    NewProject();
  }
  void NewProject() {
    form->Document().SetIsProjectModified(false);
    ASSERT_TRUE(Commands().NewProject());
  }
  // Once the page shows the list and has laid it out.
  void ShowList() {
    form->ShowMainTab(TMainTab::DSP);
    ASSERT_TRUE(test::PumpUntil([&] { return List().viewport()->isVisible(); }));
    test::PumpUntil([] { return false; }, 100);
  }
  TDSPFr* Row(int k) { return dynamic_cast<TDSPFr*>(List().Row(Processes().at(static_cast<std::size_t>(k)).get())); }
  // The processes whose rows lie wholly in sight.
  std::vector<int> RowsInSight() {
    std::vector<int> shown;
    const QRect sight = List().viewport()->rect();
    for (int k = 0; k < static_cast<int>(Processes().size()); ++k) {
      const TDSPFr* row = Row(k);
      if (row != nullptr && row->isVisible() && sight.contains(row->geometry())) shown.push_back(k);
    }
    return shown;
  }

  // The window, and the list with its header.
  void Picture(const std::string& name) {
    test::Screenshot(*form, (name + ".png").c_str());
    if (test::ScreenshotsWanted()) test::SaveWidget(*List().parentWidget(), QString::fromStdString(name + "_list.png"));
  }

  THeadlessFileDialogs files_;
  TScopedFileDialogs scope_;
};

// For each column of a row's picture as the screen shows it, the topmost
// pixel that stands out of the chart's dark back: the top of the curve, or
// of the area under it; -1 where none does.
std::vector<int> CurveTops(const TDSPFr& row) {
  const QImage picture = row.findChild<QLabel*>("PEQImage")->grab().toImage();
  std::vector<int> tops(static_cast<std::size_t>(picture.width()), -1);
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height() && tops[static_cast<std::size_t>(x)] < 0; ++y) {
      if (qGray(picture.pixel(x, y)) >= 64) tops[static_cast<std::size_t>(x)] = y;
    }
  }
  return tops;
}

// The row's picture shows a curve across it: flat for a flat process,
// rising at the middle band for a lifted one.
void ExpectShowsItsCurve(const TDSPFr& row, bool lifted, const std::string& when) {
  const std::vector<int> tops = CurveTops(row);
  const auto inner = std::vector<int>(tops.begin() + 2, tops.end() - 2);
  ASSERT_TRUE(std::ranges::none_of(inner, [](int y) { return y < 0; })) << when << ": no curve across the picture";
  std::vector<int> sorted = inner;
  std::ranges::sort(sorted);
  const int level = sorted[sorted.size() / 2];  // the curve away from the band
  if (lifted) {
    EXPECT_LE(sorted.front(), level - 2) << when << ": the lifted band does not rise";
  } else {
    EXPECT_GE(sorted.front(), level - 1) << when << ": a flat curve that rises";
  }
}

TEST_F(DspListWindowTest, EveryRowShowsItsProcesssCurve) {
  const fs::path file = home_.Base().documents / "Processes" / "forty.L3DPrj";
  SaveProcesses(file, 40);
  ASSERT_TRUE(Commands().OpenFile(file));
  ShowList();
  const auto expectInSight = [&](const std::string& when) {
    const std::vector<int> rows = RowsInSight();
    ASSERT_FALSE(rows.empty()) << when;
    for (const int k : rows) ExpectShowsItsCurve(*Row(k), Lifted(k), when + ", process " + std::to_string(k + 1));
  };
  expectInSight("after the open");
  Picture("dsp_rows_after_open");

  // The last row, lifted: its gain typed, then switched off (a flat
  // response) and on again.
  TDSPFr& last = *Row(39);
  last.Presenter().TextEdited("GainNB", "4");
  last.Presenter().FocusLeft("GainNB");
  ASSERT_DOUBLE_EQ(Processes().back()->Gain->dB(), 4);
  ExpectShowsItsCurve(last, true, "after a gain typed");
  auto* active = last.findChild<QCheckBox*>("ActiveProcessCheckBox");
  active->click();
  ASSERT_FALSE(Processes().back()->Active());
  ExpectShowsItsCurve(last, false, "switched off");
  active->click();
  ExpectShowsItsCurve(last, true, "switched on");

  // A flat process's window shown and closed.
  TDSPFr& flat = *Row(38);
  flat.Presenter().PEQImageClick();
  form->DSPPanel().ProcessForm().close();
  ExpectShowsItsCurve(flat, false, "the window closed");

  // Rows ticked, the list scrolled to its top and back to its end.
  for (const int k : {36, 37}) Row(k)->findChild<QCheckBox*>("SelCheckBox")->click();
  QScrollBar& bar = *List().verticalScrollBar();
  bar.setValue(0);
  expectInSight("scrolled to the top");
  bar.setValue(bar.maximum());
  expectInSight("scrolled back to the end");
  Picture("dsp_rows_scrolled_back");
}

// Opened by File > Open, from the recent projects or as a template, with
// the DSP page shown or another, the list shows its last row.
TEST_F(DspListWindowTest, AfterAnOpenTheListStandsAtItsLastRow) {
  // More rows than the page shows.
  constexpr int kProcesses = 24;
  const fs::path file = home_.Base().documents / "Processes" / "many.L3DPrj";
  const fs::path asTemplate = form->Folders().TemplatesPath() / "Many Processes.L3DPrj";
  SaveProcesses(asTemplate, kProcesses);
  SaveProcesses(file, kProcesses);
  struct TPath {
    const char* Name;
    std::function<void()> Open;
  };
  const TPath paths[] = {
      {"File > Open",
       [&] {
         files_.ScriptOpen(std::vector<std::string>{file.string()});
         form->Actions().Find("OpenProjectAction")->trigger();
       }},
      {"Open Recent",
       [&] {
         QAction* recent = form->Menus().Menu("ReOpenItem")->findChild<QAction*>("MRU0");
         ASSERT_NE(recent, nullptr);
         recent->trigger();
       }},
      {"Open Template",
       [&] {
         files_.ScriptOpen(std::vector<std::string>{asTemplate.string()});
         form->Actions().Find("OpenTemplateItem")->trigger();
       }},
  };
  // The divider between the panel and the view, moved to give the panel
  // `height`.
  auto* splitter = form->findChild<QSplitter*>("MainSplitter");
  ASSERT_NE(splitter, nullptr);
  const QList<int> sizes = splitter->sizes();
  const auto panelHeight = [&](int height) {
    splitter->setSizes({height, sizes[0] + sizes[1] - height});
    test::PumpUntil([] { return false; }, 50);
  };
  struct TPage {
    const char* Name;
    std::function<void()> Show;
  };
  const TPage pages[] = {
      {"another page shown", [&] { form->ShowMainTab(TMainTab::VenueAndZones); }},
      {"the DSP page shown", [&] { form->ShowMainTab(TMainTab::DSP); }},
      // The list keeps the height it last had until its page shows again.
      {"the DSP page last shown with a taller panel",
       [&] {
         form->ShowMainTab(TMainTab::DSP);
         panelHeight(sizes[0] + 400);
         form->ShowMainTab(TMainTab::VenueAndZones);
         panelHeight(sizes[0]);
       }},
  };
  for (const TPage& page : pages) {
    for (const TPath& path : paths) {
      SCOPED_TRACE(std::string(path.Name) + ", " + page.Name);
      NewProject();
      page.Show();
      test::PumpUntil([] { return false; }, 50);
      path.Open();
      ASSERT_EQ(Processes().size(), std::size_t{kProcesses});
      ShowList();
      const QScrollBar& bar = *List().verticalScrollBar();
      EXPECT_GT(bar.maximum(), 0) << "all the rows fit: nothing to show";
      EXPECT_EQ(bar.value(), bar.maximum());
      const std::vector<int> rows = RowsInSight();
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.back(), kProcesses - 1);
    }
  }
  test::Screenshot(*form, "dsp_list_after_open.png");
}

}  // namespace
}  // namespace lumira
