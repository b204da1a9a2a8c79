// The rubber band and the ruler in a real window: a band dragged with
// Shift + Ctrl in the top view selects the cabinets it covers, and the
// ruler measures between two cabinets until Esc puts the selecting tool
// back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "demo_library.h"
#include "editors/cabinet/cabinets_frame.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "qtplatform/qt_picture_decoder.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/commands/main_menus.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "platform/service_registry.h"
#include "scene/cube3d.h"
#include "viewport_tools/area_selection.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

using test::MainFormTest;
using test::SendMouse;

TEST_F(MainFormTest, ABandInTheTopViewSelectsTheCabinetsItCoversAndTheRulerMeasuresBetweenThem) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  ASSERT_TRUE(test::ShowActive(*form));
  form->Actions().Find("TopViewAction")->trigger();
  // Close enough that a click finds a cabinet under the pointer.
  form->findChild<QDoubleSpinBox*>("ZoomSpinBox")->setValue(-20);
  TViewport3D& viewport = form->Viewport3D1();
  QMenu* family = form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem");
  ASSERT_NE(family, nullptr);
  // The camera follows each new cabinet: three in a row, 150 px apart.
  const QPoint centre = viewport.rect().center();
  for (const QPoint at : {centre - QPoint(150, 0), centre + QPoint(150, 0), centre + QPoint(150, 0)}) {
    family->actions().at(0)->trigger();
    // The preview follows the pointer; the press places it.
    SendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, at);
  }
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NCabinets(), 3);
  // Placing and selecting pan the camera; the zoom typed before stays.
  EXPECT_DOUBLE_EQ(form->Views().ZoomSpinBox().Value, -20.0);
  EXPECT_DOUBLE_EQ(form->findChild<QDoubleSpinBox*>("ZoomSpinBox")->value(), -20.0);
  QTest::keyClick(viewport.window()->windowHandle(), Qt::Key_Escape);  // the placement ends
  form->Selection().UnSelectAllObjects();
  // Where each cabinet's mesh shows.
  const auto shown = [&](int i) {
    const TPoint3D p = viewport.WorldToScreen(CabinetMesh(*project.Cabinets[i])->GlobalBounds().CenterPoint());
    return QPoint(static_cast<int>(p.X), static_cast<int>(p.Y));
  };

  // The band over the two left cabinets, selecting live.
  const Qt::KeyboardModifiers band = Qt::ShiftModifier | Qt::ControlModifier;
  const QPoint from = shown(0) - QPoint(40, 40), to = (shown(1) + shown(2)) / 2 + QPoint(0, 40);
  SendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, band);
  EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmSelectArea);
  SendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, band);
  EXPECT_EQ(form->Selection().SelectedObjList().Count(), 2);
  SendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, band);
  EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmDefault);
  EXPECT_TRUE(project.Cabinets[0]->IsObjectSelected());
  EXPECT_TRUE(project.Cabinets[1]->IsObjectSelected());
  EXPECT_FALSE(project.Cabinets[2]->IsObjectSelected());
  EXPECT_EQ(form->Selection().NCabinetsSelected(), 2);

  // The ruler from the left cabinet to the right one.
  auto* rulerB = form->findChild<QToolButton*>("RulerB");
  ASSERT_NE(rulerB, nullptr);
  EXPECT_EQ(rulerB->toolTip(), "Ruler");
  rulerB->click();
  EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmRuler);
  const QPoint first = shown(0), last = shown(2);
  test::LeftClick(viewport, first);
  SendMouse(viewport, QEvent::MouseMove, last, Qt::NoButton, Qt::NoButton);
  const TRulerTool& ruler = form->MeasureTools().Ruler();
  ASSERT_TRUE(ruler.LabelsShown());
  EXPECT_TRUE(form->MeasureTools().RulerCube().Visible());
  const double measured = ruler.RulerPointMove_3D().X - ruler.RulerPoint1_3D().X;
  const double apart = project.Cabinets[2]->Position().X - project.Cabinets[0]->Position().X;
  EXPECT_NEAR(measured, apart, 0.5);
  // The press measured and selected nothing.
  EXPECT_EQ(form->Selection().SelectedObjList().Count(), 2);

  QTest::keyClick(viewport.window()->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmDefault);
  EXPECT_FALSE(form->MeasureTools().RulerCube().Visible());
  EXPECT_TRUE(form->findChild<QToolButton*>("DefaultMouseB")->isChecked());
}

// A band that picks one cabinet brings its row into the cabinet list's view.
TEST_F(MainFormTest, ABandOverOneCabinetScrollsItsRowIntoView) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = StartedForm();
  form->ReadLibraryFiles();
  form->resize(1100, 700);
  std::vector<TCabinet*> cabinets;
  for (int i = 0; i < 40; ++i) {
    TNewCabinet spec;
    spec.ModelName = "LD-P12";
    spec.Position = {2.0f * static_cast<float>(i), 0, 0};
    cabinets.push_back(form->CabinetList().Cabinets().CreateCabinet(spec));
    ASSERT_NE(cabinets.back(), nullptr);
  }
  auto* tabs = form->findChild<QTabWidget*>("MainTabControl");
  tabs->setCurrentWidget(tabs->findChild<QWidget*>("CabinetsTabItem"));
  auto* list = form->findChild<QAbstractScrollArea*>("CabinetScrollBox");
  ASSERT_NE(list, nullptr);
  QApplication::processEvents();
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  const auto shown = [&] {
    const QWidget* row = form->CabinetList().RowWidget(*cabinets.front());
    if (row == nullptr || !row->isVisible()) return false;
    const int top = row->mapTo(list->viewport(), QPoint(0, 0)).y();
    return top >= 0 && top + row->height() <= list->viewport()->height();
  };
  ASSERT_FALSE(shown());
  const TPoint3D p = AreaReferencePoint(*cabinets.front());
  form->MeasureTools().Area().SelectObjectsInArea({{p.X - 0.5f, p.Y - 0.5f, p.Z - 0.5f}, {p.X + 0.5f, p.Y + 0.5f, p.Z + 0.5f}});
  EXPECT_EQ(form->Selection().SelectedObjList().Count(), 1);
  EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace lumira
