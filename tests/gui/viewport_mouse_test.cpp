// The viewport in a real window, driven as a person drives it: the wheel
// zooms, a middle drag orbits, and the numbers of the top view are whole
// glyphs, like the same text drawn by QPainter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <vector>

#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "viewport/qt_text_rasterizer.h"
#include "scene/text3d.h"
#include "viewport/viewport3d.h"
#include "views/axis_lines.h"
#include "views/venue_grid.h"
#include "views/view_controller.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/viewport_input.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/selection.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

using test::kAllInstallFiles;
using test::MainFormTest;
using test::LeftClick;
using test::SendMouse;
using test::TempHome;

void SendWheel(QWidget& widget, QPointF at, int delta) {
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

// The text's brightness: green and blue (white text stays bright where it
// blends over the red axis line; the grey grid stays dark).
double Ink(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return std::min(c.green(), c.blue());
}

// The box of the pixels brighter than `level`.
QRect InkBox(const QImage& image, double level) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image, x, y) > level) box |= QRect(x, y, 1, 1);
  return box;
}

// Normalised correlation of the brightness of two pictures of one size.
double Correlation(const QImage& a, const QImage& b) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  const double n = double(a.width()) * a.height();
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const double u = Ink(a, x, y), v = Ink(b, x, y);
      sa += u, sb += v, saa += u * u, sbb += v * v, sab += u * v;
    }
  const double cov = sab - sa * sb / n;
  const double var = std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
  return var > 0 ? cov / var : 0.0;
}

// `text` drawn white on black by QPainter with its ink `height` pixels high,
// cut to its ink.
QImage PainterText(const QString& text, int height) {
  QImage image(8 * height, 3 * height, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    QFont font("Arial");
    QFont probe(font);
    probe.setPixelSize(100);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(100.0 * height /
                                                                QFontMetricsF(probe).tightBoundingRect(text).height()))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
  }
  return image.copy(InkBox(image, 100));
}

class ViewportMouse : public MainFormTest {
protected:
  void SetUp() override {
    form = StartedForm();
    ASSERT_TRUE(test::PumpUntil([&] { return form->Viewport3D1().isVisible() && form->Viewport3D1().width() > 100; }));
  }
  TViewport3D& Viewport() { return form->Viewport3D1(); }
  QPointF Centre() { return {Viewport().width() / 2.0, Viewport().height() / 2.0}; }
  // The program installs the text pictures with the Qt platform.
  ScopedService<ITextRasterizer> text_{std::make_shared<TQtTextRasterizer>()};
  std::unique_ptr<TMainForm> form;
};

TEST_F(ViewportMouse, AWheelNotchZoomsInAndTheZoomBoxFollows) {
  const double before = form->Views().ZoomOut();
  SendMouse(Viewport(), QEvent::MouseMove, Centre(), Qt::NoButton, Qt::NoButton);
  SendWheel(Viewport(), Centre(), 120);
  EXPECT_LT(form->Views().ZoomOut(), before);
  auto* box = form->findChild<QDoubleSpinBox*>("ZoomSpinBox");
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->value(), -form->Views().ZoomOut(), 0.05);
  SendWheel(Viewport(), Centre(), -120);
  EXPECT_NEAR(form->Views().ZoomOut(), before, 1e-6);
}

TEST_F(ViewportMouse, AMiddleDragOrbitsTheThreeDView) {
  TDummy& turn = form->Views().Rig().Cam3DDummyY();
  const float before = turn.RotationAngle().Y;
  const QPointF from = Centre();
  SendMouse(Viewport(), QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
  SendMouse(Viewport(), QEvent::MouseMove, from + QPointF(20, 0), Qt::NoButton, Qt::MiddleButton);
  SendMouse(Viewport(), QEvent::MouseButtonRelease, from + QPointF(20, 0), Qt::MiddleButton, Qt::NoButton);
  EXPECT_NEAR(turn.RotationAngle().Y, before + 6.0f, 1e-3);
}

// Pixels of the picture that are clearly red (the X axis line).
int RedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() > 150 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
    }
  return count;
}

TEST_F(ViewportMouse, TheRotateAndPanButtonsGiveTheLeftButtonToTheCamera) {
  const auto leftDrag = [&](QPointF by) {
    SendMouse(Viewport(), QEvent::MouseButtonPress, Centre(), Qt::LeftButton, Qt::LeftButton);
    SendMouse(Viewport(), QEvent::MouseMove, Centre() + by, Qt::NoButton, Qt::LeftButton);
    SendMouse(Viewport(), QEvent::MouseButtonRelease, Centre() + by, Qt::LeftButton, Qt::NoButton);
  };
  TDummy& turn = form->Views().Rig().Cam3DDummyY();
  const float before = turn.RotationAngle().Y;
  form->findChild<QToolButton*>("CamRotB")->click();
  EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmCamRotation);
  leftDrag({10, 0});
  EXPECT_NEAR(turn.RotationAngle().Y, before + 3.0f, 1e-3);
  form->findChild<QToolButton*>("CamPanB")->click();
  const double x0 = form->Views().CamXScrollBar().Value;
  leftDrag({-100, 0});
  EXPECT_GT(form->Views().CamXScrollBar().Value, x0);
  form->findChild<QToolButton*>("DefaultMouseB")->click();
  EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmDefault);
  leftDrag({10, 0});
  EXPECT_NEAR(turn.RotationAngle().Y, before + 3.0f, 1e-3);
  // Rotating is for the 3D view only.
  form->Actions().Find("TopViewAction")->trigger();
  EXPECT_FALSE(form->findChild<QToolButton*>("CamRotB")->isEnabled());
}

TEST_F(ViewportMouse, EveryZoomFigureOfTheBoxKeepsTheSceneInView) {
  auto* box = form->findChild<QDoubleSpinBox*>("ZoomSpinBox");
  ASSERT_NE(box, nullptr);
  // The track bar is the hidden carrier: the box is the control.
  EXPECT_FALSE(form->findChild<QWidget*>("CamZTrackBar")->isVisible());
  for (double figure : {-5.0, 0.5, 5.0, 40.0}) {
    SCOPED_TRACE(figure);
    box->setValue(figure);
    EXPECT_GT(RedPixels(Viewport().MakeScreenshot()), 50);
  }
  box->setValue(-5.0);
  EXPECT_NEAR(form->Views().ZoomOut(), 5.0, 1e-9);
}

TEST_F(ViewportMouse, TheTopViewShowsItsAxisNumbersAsWholeGlyphs) {
  // A view about 540 pixels tall (the editors' pane hidden, the window at
  // its least height), where the numbers are drawn at a size to read.
  form->Actions().Find("ConfigPanelItem")->trigger();
  form->resize(form->width(), form->minimumHeight());
  ASSERT_TRUE(test::PumpUntil([&] { return Viewport().height() < 550; })) << Viewport().height();
  form->Actions().Find("TopViewAction")->trigger();
  // The number alone, without the axis line and the grid drawn across it.
  form->VenueGrid().AxisLines().SetVisible(false);
  form->VenueGrid().SetShowFloor(false);
  // The number 50 along the length.
  const std::vector<TText3D*>& lengths = form->VenueGrid().AxisTexts(TVenueAxis::Length);
  ASSERT_GT(lengths.size(), 5u);
  TText3D& fifty = *lengths[5];
  ASSERT_EQ(fifty.Text(), "50");
  const QImage shot = Viewport().MakeScreenshot();
  const qreal ratio = shot.width() / static_cast<qreal>(Viewport().width());
  const TPoint3D at = Viewport().WorldToScreen(fifty.AbsolutePosition());
  const int boxW = static_cast<int>(60 * ratio), boxH = static_cast<int>(30 * ratio);
  const QRect around(static_cast<int>(at.X * ratio) - boxW / 2, static_cast<int>(at.Y * ratio) - boxH / 2, boxW,
                     boxH);
  const QImage crop = shot.copy(around);
  const QRect ink = InkBox(crop, 100);
  // Tall enough to read, and the same picture as QPainter's own text.
  EXPECT_GE(ink.height(), 7);
  const QImage rendered = crop.copy(ink);
  const QImage reference = PainterText("50", ink.height()).scaled(rendered.size(), Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation);
  EXPECT_GT(Correlation(rendered, reference), 0.7);
}

TEST_F(ViewportMouse, TheWindowSeesKeysWithoutTakingThemFromTheFocusedField) {
  TDummy& turn = form->Views().Rig().Cam3DDummyY();
  const float before = turn.RotationAngle().Y;
  const auto key = [&](QWidget& to, Qt::Key k) {
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(to.window()->windowHandle(), k);
  };
  Viewport().setFocus();
  key(Viewport(), Qt::Key_Left);  // the 3D view turns
  EXPECT_NEAR(turn.RotationAngle().Y, before - 5.0f, 1e-4);
  // In a text field the arrows stay the field's, and letters are typed.
  auto* field = new QLineEdit(form.get());
  field->show();
  field->setFocus();
  key(*field, Qt::Key_R);
  key(*field, Qt::Key_Left);
  EXPECT_EQ(field->text(), "r");
  EXPECT_NEAR(turn.RotationAngle().Y, before - 5.0f, 1e-4);
}

TEST_F(ViewportMouse, EscOrARightPressEndsAPlacementWithoutAPopup) {
  TPlacementTools& tools = form->ViewportInput().Placement();
  tools.Start(TPlacementTool::Mic);
  QApplication::setActiveWindow(form.get());
  QTest::keyClick(Viewport().window()->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(tools.IsInsertigInViewPort3D());
  tools.Start(TPlacementTool::Mic);
  SendMouse(Viewport(), QEvent::MouseButtonPress, Centre(), Qt::RightButton, Qt::RightButton);
  SendMouse(Viewport(), QEvent::MouseButtonRelease, Centre(), Qt::RightButton, Qt::NoButton);
  EXPECT_FALSE(tools.IsInsertigInViewPort3D());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ViewportMouse, AClickOnAPlacedZoneSelectsItAndOneOnEmptySpaceClearsIt) {
  // A zone as its builder makes it: 3D object in the scene, handlers on
  // its surface.
  TMappingZone* zone = form->AcousticProject().AddMappingZone("Zone", {0, 0, 0}, {0, 0, 0}, 20, 10, 0.1, false,
                                                              TSurfaceType::zeaRectangle, true);
  BuildZoneObject(form->AcousticProject(), *zone, Viewport().Root());
  form->ObjectMouse().Bind(*ZoneSurface(*zone), TMouseKind::Zone);
  form->Actions().Find("TopViewAction")->trigger();
  const TPoint3D middle = Viewport().WorldToScreen(ZoneSurface(*zone)->GlobalBounds().CenterPoint());
  const QPointF on(middle.X, middle.Y);
  LeftClick(Viewport(), on);
  EXPECT_TRUE(zone->IsObjectSelected());
  EXPECT_EQ(form->Selection().NZonesSelected(), 1);
  EXPECT_TRUE(form->Actions().Find("SelectAllAction")->isEnabled());
  const QPointF empty(5, 5);
  LeftClick(Viewport(), empty);
  EXPECT_FALSE(zone->IsObjectSelected());
  EXPECT_TRUE(form->Document().SelectedObjList().Empty());
  // Select All finds it again.
  form->Actions().Find("SelectAllAction")->trigger();
  EXPECT_TRUE(zone->IsObjectSelected());
  Viewport().Root().DeleteObject(zone->GraphicalObject);
  zone->GraphicalObject = nullptr;
}

// Counts the key presses the application delivers.
class TKeyCounter : public QObject {
public:
  int Presses = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++Presses;
    return false;
  }
};

TEST_F(ViewportMouse, NoKeyIsSentAfterAnAltDrag) {
  // An Alt-drag once ended with an Enter key sent two seconds later to
  // whatever had the focus then (a confirmation, say): nothing is sent.
  TKeyCounter keys;
  qApp->installEventFilter(&keys);
  const QPointF from = Centre();
  SendMouse(Viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
  SendMouse(Viewport(), QEvent::MouseMove, from + QPointF(30, 0), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
  SendMouse(Viewport(), QEvent::MouseButtonRelease, from + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
  test::PumpUntil([] { return false; }, 2300);
  qApp->removeEventFilter(&keys);
  EXPECT_EQ(keys.Presses, 0);
}

}  // namespace
}  // namespace lumira
