// The editor pages at the window's first-run size (1000 x 700) and at its
// smallest (800 x 600), where a page may need more room than the upper
// pane gives it: the zone editor (999 wide) beside the Venue page's
// buttons and object list, the cabinets' rows beside their columns. Every
// control of every kind's editor can be brought into sight whole, and the
// keyboard reaches those out of sight: Tab to a corner of the floor
// scrolls it in, and what is typed there changes the zone. With
// LUMIRA_SCREENSHOT_DIR set, a picture of each editor at each size.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/measure_forms/mic_response_frame.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "editors/kit/page_scroll_area.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "measure/microphones.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "projectio/project_commands.h"
#include "support_qt/demo_window_fixture.h"
#include "viewport_tools/selection.h"
#include "zones/zones.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

// The window's size when the program first starts.
constexpr QSize kFirstRunSize(1000, 700);

bool IsControl(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr;
}

// The widget's rectangle in the window's, and the part of the window its
// parents leave it.
QRect PlaceInWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()}; }
QRect RoomInWindow(const QWidget& widget) {
  QRect room = widget.window()->rect();
  for (const QWidget* p = widget.parentWidget(); p != nullptr && !p->isWindow(); p = p->parentWidget())
    room &= PlaceInWindow(*p);
  return room;
}
bool ShowsWhole(const QWidget& widget) { return RoomInWindow(widget).contains(PlaceInWindow(widget)); }

// The page's scroll area nearest the control, or null; with `listed`,
// whether a list of rows between them has scrolled the control's row out
// of its own sight (that list's to show, not the page's).
TPageScrollArea* PageAreaOf(const QWidget& control, bool& listed) {
  listed = false;
  for (QWidget* p = control.parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (auto* area = dynamic_cast<TPageScrollArea*>(p)) return area;
    auto* list = qobject_cast<QAbstractScrollArea*>(p);
    if (list == nullptr) continue;
    const QRect sight = list->viewport()->rect();
    const QRect place(control.mapTo(list->viewport(), QPoint(0, 0)), control.size());
    if (place.top() < sight.top() || place.bottom() > sight.bottom()) listed = true;
  }
  return nullptr;
}

// The controls of `page` in sight of the page that do not show whole in
// the window once its scroll area has brought them into sight.
std::vector<std::string> ControlsOutOfReach(const QWidget& page) {
  std::vector<std::string> cut;
  int controls = 0;
  for (QWidget* control : page.findChildren<QWidget*>()) {
    if (!IsControl(*control) || !control->isVisible()) continue;
    bool listed = false;
    TPageScrollArea* area = PageAreaOf(*control, listed);
    if (listed) continue;
    ++controls;
    if (area != nullptr) area->BringIntoSight(*control);
    if (!ShowsWhole(*control)) cut.push_back(control->objectName().toStdString() + " " + control->metaObject()->className());
  }
  if (controls == 0) cut.emplace_back("no control in sight");
  return cut;
}

class EditorPagesTest : public DemoWindowTest {
protected:
  void SetUp() override {
    DemoWindowTest::SetUp();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    Resize(kFirstRunSize);
  }
  void Resize(QSize size) {
    form->resize(size);
    test::PumpUntil([&] { return form->size() == size; });
    test::PumpUntil([] { return false; }, 50);
  }
  TMappingZone& Floor() { return *form->AcousticProject().MappingZones.front(); }
  TZoneFr& FloorEditor() {
    TZoneFr* editor = form->Zones().FrameWidget(Floor());
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  // Only `object` selected, its editor's page shown.
  void ShowEditorOf(TZeControl3D* object, TMainTab tab) {
    form->Selection().UnSelectAllObjects();
    if (object != nullptr) form->Selection().Append(*object);
    form->ShowMainTab(tab);
    test::PumpUntil([] { return false; }, 100);
  }
};

// At the first-run size Edit > Select Surfaces shows the floor's editor,
// wider than the pane: Corner 4 stands out of sight, a bar scrolls the
// page, and Tab from Corner 1's Y radius through Corner 4's box and type
// reaches its X radius, scrolled whole into sight, where a typed radius
// changes the zone.
TEST_F(EditorPagesTest, TabReachesCorner4OfTheFloorAtTheFirstRunSize) {
  form->Actions().Find("SelectZonesAction")->trigger();
  ASSERT_TRUE(Floor().IsObjectSelected());
  TZoneFr& editor = FloorEditor();
  ASSERT_TRUE(test::PumpUntil([&] { return editor.isVisible(); }));
  test::PumpUntil([] { return false; }, 100);
  auto* start = editor.findChild<QLineEdit*>("YTLNumberBox");
  auto* radius = editor.findChild<QLineEdit*>("XTRNumberBox");
  ASSERT_TRUE(start && radius);
  EXPECT_TRUE(ShowsWhole(*start));
  EXPECT_FALSE(ShowsWhole(*radius)) << "the pane is as wide as the editor";
  TPageScrollArea& area = form->Zones().TabControl().PaneArea();
  EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area.verticalScrollBar()->isVisible());
  test::SaveWidget(*form, "floor_corners_out_of_sight.png");

  start->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(start->hasFocus());
  for (int tab = 0; tab < 8 && QApplication::focusWidget() != radius; ++tab)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), radius);
  EXPECT_TRUE(ShowsWhole(*radius));
  EXPECT_TRUE(ShowsWhole(*editor.findChild<QComboBox*>("TRCornerTypeCB")));
  QTest::keyClick(radius, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(radius, "1.5");
  QTest::keyClick(radius, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(Floor().TRXRadius, 1.5);
  test::SaveWidget(*form, "floor_corner4_reached.png");

  // Another zone's page shows from its left edge, the first one's again too.
  ShowEditorOf(form->AcousticProject().Ornaments.front().get(), TMainTab::VenueAndZones);
  ShowEditorOf(&Floor(), TMainTab::VenueAndZones);
  EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
}

// Each kind's editor at the first-run and the smallest size: every
// control of its page can be brought into sight whole (rows that their
// own list scrolls aside are that list's); at the first-run size the pane
// scrolls no page up and down, and keeps its height.
TEST_F(EditorPagesTest, EveryControlOfEachKindsEditorCanBeBroughtIntoSight) {
  const test::TOneOfEachKind made = test::InsertOneOfEachKind(*form);
  ASSERT_FALSE(HasFailure());
  TNewZone outline;
  outline.Type = TSurfaceType::zeaPolygon;
  outline.Width = outline.Depth = 20;
  for (int i = 0; i < 12; ++i) {
    const double angle = 2 * 3.14159265358979 * i / 12;
    outline.Points.push_back({static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle)), 0});
  }
  TMappingZone* polygon = form->Zones().Zones().CreateMappingZone(outline);
  ASSERT_NE(polygon, nullptr);
  std::vector<TNewMic> mics(2);
  mics[1].Position = {1, -1.2f, 1};
  form->VenueObjects().Microphones().CreateMeasurePoints(mics);
  form->Actions().Find("AddDSPProcessAction")->trigger();

  TVenueTabControl& venue = form->Zones().TabControl();
  TGroupTabControl& groups = form->ClusterTabs().LineArrayTabControl();
  TGroupTabControl& columns = form->ClusterTabs().BeamStTabControl();
  const auto shownPage = [](TTabPages& tabs) -> QWidget* { return tabs.ShownPage(); };
  struct TEditorCase {
    const char* Name;
    TZeControl3D* Object;
    TMainTab Tab;
    std::function<QWidget*()> Page;
    TTabPages* Tabs;  // null: a page of its own
  };
  const std::vector<TEditorCase> cases = {
      {"rectangle", &Floor(), TMainTab::VenueAndZones, [&] { return shownPage(venue); }, &venue},
      {"polygon", polygon, TMainTab::VenueAndZones, [&] { return shownPage(venue); }, &venue},
      {"ornament", form->AcousticProject().Ornaments.front().get(), TMainTab::VenueAndZones,
       [&] { return shownPage(venue); }, &venue},
      {"line_array", made.Array, TMainTab::LineArray, [&] { return shownPage(groups); }, &groups},
      {"cluster", made.Cluster, TMainTab::LineArray, [&] { return shownPage(groups); }, &groups},
      {"beam_steering", made.Beam, TMainTab::BeamSteering, [&] { return shownPage(columns); }, &columns},
      {"cabinet_rows", made.Cabinet, TMainTab::Cabinets,
       [&] { return form->findChild<QWidget*>("CabinetsContentLayout"); }, nullptr},
      {"microphones", nullptr, TMainTab::FreqResp,
       [&] { return static_cast<QWidget*>(&form->VenueObjects().MicResponseFrame()); }, nullptr},
      {"dsp_processes", nullptr, TMainTab::DSP, [&] { return form->findChild<QWidget*>("DSPContentLayout"); },
       nullptr},
  };
  for (const QSize size : {kFirstRunSize, QSize(800, 600)}) {
    Resize(size);
    ASSERT_EQ(form->size(), size);
    const int paneHeight = form->findChild<QWidget*>("ConfigPanel")->height();
    for (const TEditorCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(size.width()));
      ShowEditorOf(c.Object, c.Tab);
      QWidget* page = c.Page();
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(test::PumpUntil([&] { return page->isVisible(); }));
      test::SaveWidget(*form, QString("%1_%2.png").arg(c.Name).arg(size.width()));
      EXPECT_EQ(ControlsOutOfReach(*page), std::vector<std::string>{});
      if (c.Tabs != nullptr && size == kFirstRunSize) {
        EXPECT_FALSE(c.Tabs->PaneArea().verticalScrollBar()->isVisible());
      }
      EXPECT_EQ(form->findChild<QWidget*>("ConfigPanel")->height(), paneHeight);
    }
  }
}

}  // namespace
}  // namespace lumira
