// The zone editor frame and the picture reference tool on real widgets,
// offscreen: a typed length committed on leaving, the lock display, the
// panels of a surface type, the vertex rows of a long outline, and the
// tool's length and tolerance boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "dialogs/zones/image_color_pick_form.h"
#include "dialogs/zones/point3d_fr.h"
#include "dialogs/zones/zone_fr.h"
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

// Thousands of vertices build a screenful of row widgets. Scrolling shows
// the rows further down in the same widgets, and a box being typed in is
// committed to its own vertex before its row shows another.
TEST_F(ZoneWidgetsTest, ManyVerticesBuildTheRowsOnViewOnly) {
  TMappingZone* zone = Outline(2000);
  TZoneFr frame(Frame(*zone));
  ShowActive(frame);
  const auto rowWidgets = [&] { return frame.findChildren<QWidget*>("Point3DFrame").size(); };
  const qsizetype widgets = rowWidgets();
  EXPECT_LE(widgets, 20);
  EXPECT_GE(frame.Rows().size(), 10u);
  auto* list = frame.findChild<QAbstractScrollArea*>("FramedScrollBox");
  ASSERT_NE(list, nullptr);
  QScrollBar& bar = *list->verticalScrollBar();
  EXPECT_GT(bar.maximum(), 1980);
  const auto number = [](TPoint3DFr& row) { return row.findChild<QLabel*>("NCabLabel")->text(); };
  EXPECT_EQ(number(*frame.Rows()[0]), "1");

  test::TypeOver(Edit(*frame.Rows()[0], "XBox"), "11");  // outwards: the outline keeps its turn
  bar.setValue(500);
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].X, 11) << "the typed box was not left before it moved on";
  EXPECT_EQ(number(*frame.Rows()[0]), "501");
  EXPECT_EQ(Edit(*frame.Rows()[0], "XBox").text().toStdString(),
            FormatGeneral(RoundToFourDecimals(zone->PolygonPoints[500].X)));
  bar.setValue(bar.maximum());
  EXPECT_EQ(number(*frame.Rows().back()), "2000");
  EXPECT_LE(rowWidgets(), widgets);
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
