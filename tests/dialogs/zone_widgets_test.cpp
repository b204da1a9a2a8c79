// The zone editor frame and the picture reference tool on real widgets,
// offscreen: a typed length committed on leaving, the lock display, the
// panels of a surface type, the vertex rows of a long outline, and the
// tool's length and tolerance boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <stdexcept>

#include "dialogs/zone_editor/image_color_pick_form.h"
#include "dialogs/zone_editor/point3d_fr.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "editors/kit/rows_in_sight.h"
#include "platform/number_text.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "zones/zones_world.h"

namespace lumira::test {
namespace {

// Before the test environment makes the application.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

class ZoneWidgetsTest : public ZonesTest {
protected:
  QLineEdit& Edit(QWidget& widget, const char* name) { return *widget.findChild<QLineEdit*>(name); }
};

TEST_F(ZoneWidgetsTest, TypedLengthIsCommittedOnLeavingTheField) {
  TMappingZone* zone = Zone();
  TZoneFr frame(Frame(*zone));
  ShowActive(frame);
  QLineEdit& length = Edit(frame, "LengthEdit");
  EXPECT_EQ(length.text(), "10.00");
  test::TypeOver(length, "300");
  Edit(frame, "DepthEdit").setFocus();
  ASSERT_TRUE(PumpUntil([&] { return zone->Width() == 250; }, 2000)) << "no commit on leaving";
  EXPECT_EQ(length.text(), "250.00");
  EXPECT_EQ(frame.findChild<QToolButton*>("RemoveButton")->toolTip(), "Remove Surface");
  // A rectangle shows its corners, not the vertex list.
  EXPECT_FALSE(frame.findChild<QWidget*>("LayoutCorners")->isHidden());
  EXPECT_TRUE(frame.findChild<QWidget*>("LayoutPoints")->isHidden());
}

TEST_F(ZoneWidgetsTest, LockedZoneShowsItsLockAndRefusesEdits) {
  TMappingZone* zone = Zone();
  zone->SetIsLocked(true);
  TZoneFr frame(Frame(*zone));
  Frame(*zone).UpdateLockUnlock();
  EXPECT_FALSE(frame.findChild<QWidget*>("Rectangle1")->isHidden());
  EXPECT_FALSE(frame.findChild<QWidget*>("Panel1")->isEnabled());
  EXPECT_EQ(frame.findChild<QToolButton*>("LockButton")->property("hint").toString(), "Zone Locked - Press to Unlock");
}

TEST_F(ZoneWidgetsTest, PolygonFrameHasOneRowPerVertex) {
  TMappingZone* zone = Polygon({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}});
  TZoneFr frame(Frame(*zone));
  ASSERT_EQ(frame.Rows().size(), 3u);
  EXPECT_EQ(Edit(*frame.Rows()[1], "XBox").text(), "4");
  EXPECT_FALSE(frame.findChild<QWidget*>("LayoutPoints")->isHidden());
}

// Thousands of vertices build the rows in sight and a screenful around
// them only, each showing its own vertex. A row being typed in stays, out
// of sight and off the rows in sight, when the list scrolls away from it,
// and its box goes to its own vertex when left.
TEST_F(ZoneWidgetsTest, ManyVerticesBuildTheRowsInSightOnly) {
  TMappingZone* zone = Outline(2000);
  TZoneFr frame(Frame(*zone));
  ShowActive(frame);
  auto* list = frame.findChild<TRowsInSight*>("FramedScrollBox");
  ASSERT_NE(list, nullptr);
  // The rows the list holds (those scrolled away wait apart for the event
  // loop to delete them).
  const auto rowWidgets = [&] { return list->findChildren<QWidget*>("Point3DFrame").size(); };
  const qsizetype screenfuls = 3 * TRowsInSight::kMinSightRows + 2;
  EXPECT_LE(rowWidgets(), screenfuls);
  QScrollBar& bar = *list->verticalScrollBar();
  EXPECT_GT(bar.maximum(), 1980 * kVertexRowHeight);
  const auto number = [](TPoint3DFr& row) { return row.findChild<QLabel*>("NCabLabel")->text(); };
  const auto atTop = [&]() -> TPoint3DFr& {
    for (TPoint3DFr* row : frame.Rows()) {
      if (row->y() == 0) return *row;
    }
    throw std::runtime_error("no row at the top of the list");
  };
  TPoint3DFr& typed = atTop();
  EXPECT_EQ(number(typed), "1");

  test::TypeOver(Edit(typed, "XBox"), "11");  // outwards: the outline keeps its turn
  bar.setValue(500 * kVertexRowHeight);
  TPoint3DFr& shown = atTop();
  EXPECT_EQ(number(shown), "501");
  EXPECT_EQ(Edit(shown, "XBox").text().toStdString(), FormatNumber(zone->PolygonPoints[500].X, kSinglePattern));
  ASSERT_EQ(frame.Rows().front(), &typed) << "the row being typed in went";
  EXPECT_FALSE(list->viewport()->rect().intersects(typed.geometry())) << "the row being typed in lies over others";
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].X, 10);
  Edit(shown, "XBox").setFocus();
  ASSERT_TRUE(PumpUntil([&] { return zone->PolygonPoints[0].X == 11; }, 2000)) << "the box left went elsewhere";
  EXPECT_EQ(Edit(shown, "XBox").text().toStdString(), FormatNumber(zone->PolygonPoints[500].X, kSinglePattern));

  bar.setValue(bar.maximum());
  EXPECT_EQ(number(*frame.Rows().back()), "2000");
  EXPECT_LE(rowWidgets(), screenfuls);
}

TEST_F(ZoneWidgetsTest, ReferenceToolBoxesTakeNoMinusAndStepByOne) {
  TPictureReference tool;
  TBitmap picture(100, 50);
  tool.SetPicture(picture);
  tool.LengthText = "10.00";
  tool.Tolerance = 35;
  TImageColorPickForm form(tool);
  EXPECT_EQ(form.windowTitle(), "Reference Length and Transparent Color");
  ShowActive(form);
  form.ABLengthNB().setFocus();
  form.ABLengthNB().setText("");
  QTest::keyClicks(&form.ABLengthNB(), "-");
  EXPECT_EQ(form.ABLengthNB().text(), " ");
  form.ToleranceNB().setFocus();
  QTest::keyClick(&form.ToleranceNB(), Qt::Key_Up);
  EXPECT_EQ(tool.Tolerance, 36);
  EXPECT_EQ(tool.LengthText, "1.00");  // the length box's blank fell back
}

}  // namespace
}  // namespace lumira::test
