// The tabs of a project of many line arrays in the window: an open, a
// selection of all of them, an emptied selection and File > New each lay
// the tab strip out once and make no editor for each array, only the
// frame of the tab the pane shows; with nothing selected the pane is
// blank.

#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <string>

#include "editors/array/line_array_config_frame.h"
#include "editors/kit/tab_strip.h"
#include "files/project_file.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_tabs.h"
#include "projectio/project_commands.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/repeated_objects.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

class GroupTabsWindowTest : public test::DemoWindowTest {
protected:
  TGroupTabControl& Tabs() { return form->LineArrays().LineArrayTabControl(); }
  // The array editors' frames that exist, shown or not.
  std::size_t Frames() {
    const QList<QWidget*> children = Tabs().findChildren<QWidget*>();
    return static_cast<std::size_t>(std::ranges::count_if(
        children, [](QWidget* child) { return dynamic_cast<TLineArrayConfigFr*>(child) != nullptr; }));
  }
  TObject* LastArray() { return dynamic_cast<TObject*>(form->AcousticProject().CabArrays.back().get()); }
  int TabsShown() {
    int shown = 0;
    for (int i = 0; i < Tabs().count(); ++i) shown += Tabs().isTabVisible(i) ? 1 : 0;
    return shown;
  }
  // The strip's layouts while `command` runs and the events it left are
  // handled.
  int LayoutsOf(const std::function<void()>& command) {
    const int before = Tabs().Strip().Layouts();
    command();
    test::PumpUntil([] { return false; }, 100);
    return Tabs().Strip().Layouts() - before;
  }
};

TEST_F(GroupTabsWindowTest, ManyArraysCostOneLayoutPerCommandAndAFrameOnlyForTheTabShown) {
  constexpr int kArrays = 300;
  rProjectFile record;
  ASSERT_TRUE(test::SavedTemplateRecord(*form, home_.Base().documents, record));
  test::AddLineArrays(record, kArrays, 2);
  const auto file = home_.Base().documents / "arrays.L3DPrj";
  ASSERT_TRUE(SaveProjectFile(file, record));
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.NewProject());
  form->Tabs().Show(TMainTab::LineArray);
  test::PumpUntil([&] { return Tabs().isVisible(); });

  ASSERT_TRUE(commands.OpenFile(file));
  test::PumpUntil([] { return false; }, 100);
  ASSERT_EQ(Tabs().count(), kArrays);
  EXPECT_EQ(Tabs().tabText(0).toStdString(), "Array 1");
  EXPECT_EQ(Tabs().tabText(kArrays - 1).toStdString(), "Array " + std::to_string(kArrays));
  EXPECT_EQ(Tabs().CurrentObject(), LastArray());
  EXPECT_LE(Frames(), 1u);

  // All selected: every tab shown, the last one current and its frame alone
  // made.
  EXPECT_LE(LayoutsOf([&] { form->Actions().Find("SelectLineArrayAction")->trigger(); }), 1);
  EXPECT_EQ(form->Tabs().MainTabControl().currentIndex(), static_cast<int>(TMainTab::LineArray));
  EXPECT_EQ(TabsShown(), kArrays);
  EXPECT_EQ(Tabs().CurrentObject(), LastArray());
  EXPECT_LE(Frames(), 1u);
  ASSERT_NE(Tabs().ShownPage(), nullptr);
  EXPECT_EQ(Tabs().ShownPage(), Tabs().widget(Tabs().currentIndex()));

  // The middle one chosen: its frame, and the strip scrolled to it.
  Tabs().setCurrentIndex(kArrays / 2);
  test::PumpUntil([&] { return Tabs().ShownPage() == Tabs().widget(kArrays / 2); }, 1000);
  EXPECT_EQ(Tabs().ShownPage(), Tabs().widget(kArrays / 2));
  EXPECT_LE(Frames(), 2u);
  test::Screenshot(*form, "group_tabs_middle_of_many.png");

  // Nothing selected: no tab shown and no editor.
  EXPECT_LE(LayoutsOf([&] { form->Selection().UnSelectAllObjects(); }), 1);
  EXPECT_EQ(TabsShown(), 0);
  EXPECT_EQ(Tabs().ShownPage(), nullptr);

  EXPECT_LE(LayoutsOf([&] { EXPECT_TRUE(commands.NewProject()); }), 1);
  EXPECT_EQ(Tabs().count(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Frames(), 0u);
}

}  // namespace
}  // namespace lumira
