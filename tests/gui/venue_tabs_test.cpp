// The venue tabs and an ornament's frame on Qt, offscreen: the tab with
// its text and frame, an edit typed into the frame, and the remove button,
// whose tab and frame go once its click has returned; editors made as
// their pages show, and bursts of changes.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialogs/venue_pages/ornament_fr.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "document/project_document.h"
#include "document/recording_host.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"
#include "library/model_lookup.h"
#include "library_fixture.h"
#include "model/ornament.h"
#include "platform/scene3d/dummy.h"
#include "venue/fake_venue_host.h"
#include "venue/ornament_frame_presenter.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"

namespace lumira::test {
namespace {

[[maybe_unused]] const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");

class VenueTabsTest : public LibraryTest {
protected:
  VenueTabsTest() {
    WriteDemoLibrary();
    Scan();
  }
  ~VenueTabsTest() override {
    delete control;
    project->FreeClass();
  }

  TOrnament* Make(const std::string& model) {
    TNewOrnament spec;
    spec.Name = model;
    spec.ModelName = model;
    spec.Position = {0, 0, 3};
    return ornaments.CreateOrnament(spec);
  }

  TProjectDocument document{*project};
  TRecordingHost host;
  TModelLookup lookup{*project};
  TVenueTabs tabs;
  TFakeVenueHost venueHost{document};
  TOrnaments ornaments{{*project, space, document, host}, venueHost, lookup, library, sceneRoot, tabs};
  TVenueTabControl* control = new TVenueTabControl(
      tabs, [](const TVenueTab& tab, QWidget& page) -> QWidget* {
        auto* frame = dynamic_cast<TOrnamentFramePresenter*>(tab.Editor);
        return frame != nullptr ? new TOrnamentFr(*frame, &page) : nullptr;
      });
};

TEST_F(VenueTabsTest, AnOrnamentsTabHoldsItsFrameWhoseRemoveButtonTakesTabAndFrameAway) {
  TOrnament* stage = Make("Demo Stage");
  Make("Demo Column");
  ASSERT_EQ(control->count(), 2);
  EXPECT_EQ(control->tabText(0), "Orna 1: Demo Stage");
  EXPECT_EQ(control->currentIndex(), 1);
  control->setCurrentIndex(0);
  EXPECT_EQ(tabs.ActiveObject(), stage);
  auto* frame = dynamic_cast<TOrnamentFr*>(control->Editor(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parentWidget(), control->widget(0));
  if (test::ScreenshotsWanted()) {
    control->resize(820, 420);
    control->show();
    QTest::qWait(100);
    test::SaveWidget(*control, "ornament_frame.png");
  }
  QLineEdit* height = frame->findChild<QLineEdit*>("PosY");
  EXPECT_EQ(height->text(), "0.000");
  height->selectAll();
  QTest::keyClicks(height, "2.5");
  QTest::keyClick(height, Qt::Key_Return);
  EXPECT_FLOAT_EQ(stage->Position().Y, -2.5f);
  QLineEdit* name = frame->findChild<QLineEdit*>("ZoneNameEdit");
  name->selectAll();
  QTest::keyClicks(name, "Stage");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(control->tabText(0), "Stage");

  frame->findChild<QPushButton*>("RemoveButton")->click();
  EXPECT_EQ(control->count(), 2);
  ui.ProcessMessages();
  ASSERT_EQ(control->count(), 1);
  EXPECT_EQ(control->tabText(0), "Orna 1: Demo Column");
  EXPECT_EQ(project->NOrnaments(), 1);
}

// A venue tab control on screen over tabs of dummy objects, counting the
// editors it makes.
struct TTabsOnScreen {
  TTabsOnScreen() {
    window.resize(600, 300);
    control->resize(600, 300);
    window.show();
  }
  void Add(int n) {
    for (int i = 0; i < n; ++i) {
      objects.push_back(std::make_unique<TDummy>());
      tabs.Add(*objects.back(), "Tab " + std::to_string(objects.size()), nullptr);
    }
  }

  TVenueTabs tabs;
  std::vector<std::unique_ptr<TDummy>> objects;
  int made = 0;
  QWidget window;
  TVenueTabControl* control = new TVenueTabControl(
      tabs, [this](const TVenueTab&, QWidget& page) -> QWidget* { return ++made, new QWidget(&page); }, &window);
};

// Tabs of thousands of objects: each tab's editor is made when its page
// first shows (or is asked for), no widget is made for each tab, and a
// burst of changes in one pass is made with the control hidden, which
// shows again, every tab meant to show shown and the active one current,
// once the changes stop.
TEST(VenueTabControlTest, EditorsComeWhenShownAndABurstShowsWhenItEnds) {
  TTabsOnScreen screen;
  TVenueTabs& tabs = screen.tabs;
  TVenueTabControl* control = screen.control;
  int& made = screen.made;
  screen.Add(3);  // one by one, as a user adds them: each current and shown
  EXPECT_TRUE(control->isVisible());
  EXPECT_EQ(control->currentIndex(), 2);
  EXPECT_EQ(made, 3);
  QTest::qWait(200);

  screen.Add(200);  // a burst: past its first few changes, made hidden
  EXPECT_FALSE(control->isVisible());
  EXPECT_EQ(control->count(), 203);
  EXPECT_TRUE(PumpUntil([&] { return control->isVisible(); }, 2000));
  EXPECT_EQ(control->currentIndex(), 202);
  EXPECT_EQ(control->tabText(202), "Tab 203");
  EXPECT_TRUE(control->isTabVisible(100));
  const int shownEditors = made;
  EXPECT_LE(shownEditors, 3 + 16 + 1);  // those shown before the burst began, and the last
  // No widget for each tab: pages for the tabs made current, buttons for
  // those in sight.
  EXPECT_LT(control->findChildren<QWidget*>().size(), 100);
  ASSERT_NE(control->Editor(100), nullptr);
  EXPECT_EQ(made, shownEditors + 1);

  for (int i = 0; i < 203; ++i) control->SetTabShown(i, i == 7);
  EXPECT_TRUE(PumpUntil([&] { return control->isVisible(); }, 2000));
  EXPECT_TRUE(control->isTabVisible(7));
  EXPECT_FALSE(control->isTabVisible(100));

  while (tabs.Count() > 0) tabs.Remove(*tabs.At(tabs.Count() - 1).Object);
  EXPECT_EQ(control->count(), 0);
  EXPECT_TRUE(PumpUntil([&] { return control->isVisible(); }, 2000));
}

// A delete of thousands of zones frees their tabs one by one, the window
// answering now and then meanwhile (too seldom changed for a burst): the
// tab made current in place of each current one freed shows its editor
// once the window answers, not at once, only to lose it to the next
// removal.
TEST(VenueTabControlTest, FreeingTheCurrentTabMakesNoEditorUntilTheWindowAnswers) {
  TTabsOnScreen screen;
  TVenueTabControl* control = screen.control;
  constexpr int kTabs = 100, kAnswers = 10;
  screen.Add(kTabs);
  ASSERT_TRUE(PumpUntil([&] { return control->isVisible(); }, 2000));
  ASSERT_EQ(control->currentIndex(), kTabs - 1);
  const int before = screen.made;
  for (int i = kTabs - 1; i >= 0; --i) {
    screen.tabs.Remove(*screen.objects[static_cast<std::size_t>(i)]);
    if (i % (kTabs / kAnswers) == 0) QTest::qWait(80);  // the settling while passes
  }
  EXPECT_EQ(control->count(), 0);
  EXPECT_LE(screen.made - before, kAnswers);
  EXPECT_TRUE(control->isVisible());
}

}  // namespace
}  // namespace lumira::test
