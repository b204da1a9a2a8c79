// Editing the selection in a real window: two demo cabinets placed with
// the mouse, copied and pasted; the paste ends on the release that places
// the copies and gives every bulk-edit flag back; a second paste dropped
// with Esc; the copies deleted after the question. A cabinet dragged with
// Shift and copied by dragging with Alt. Duplicate with Offset onto a
// hidden active layer asks before its dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QWindow>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "demo_library.h"
#include "layers/layer_operations.h"
#include "mainwindow/window/main_cabinets.h"
#include "platform/headless_dialogs.h"
#include "scene/ze_layer.h"
#include "sources/single_cabinets.h"
#include "dialogs/duplication_form.h"
#include "document/project_document.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "qtplatform/qt_picture_decoder.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/viewport_input.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "platform/dialogs.h"
#include "platform/service_registry.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

using test::MainFormTest;

TEST_F(MainFormTest, TwoCabinetsCopiedPastedPlacedAndDeleted) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  ASSERT_TRUE(test::ShowActive(*form));
  TViewport3D& viewport = form->Viewport3D1();
  QMenu* family = form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem");
  ASSERT_NE(family, nullptr);
  for (const QPoint at : {viewport.rect().center(), viewport.rect().center() + QPoint(80, 0)}) {
    family->actions().at(0)->trigger();
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, at);
  }
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NCabinets(), 2);
  // The placement ends: a press on empty space would place one more.
  QTest::keyClick(viewport.window()->windowHandle(), Qt::Key_Escape);

  TMainActions& actions = form->Actions();
  EXPECT_FALSE(actions.Find("PasteAction")->isEnabled());
  form->Selection().SelectAllAction();
  ASSERT_TRUE(actions.Find("CopyAction")->isEnabled());
  actions.Find("CopyAction")->trigger();
  ASSERT_TRUE(actions.Find("PasteAction")->isEnabled());
  actions.Find("PasteAction")->trigger();
  EXPECT_TRUE(form->Paste().IsPasting());
  EXPECT_EQ(project.NCabinets(), 4);
  actions.Find("PasteAction")->trigger();  // a second paste waits
  EXPECT_EQ(project.NCabinets(), 4);
  // The release that places the copies ends the paste, wherever it lands.
  QTest::mouseClick(&viewport, Qt::LeftButton, {}, viewport.rect().center() + QPoint(0, 60));
  EXPECT_FALSE(form->Paste().IsPasting());
  EXPECT_EQ(project.NCabinets(), 4);
  EXPECT_FALSE(project.DontSumAllMaps.load());
  EXPECT_TRUE(project.CalcHitPointEnabled);
  EXPECT_TRUE(project.AllowRendering.load());
  EXPECT_TRUE(project.EventsEnabled());

  // Esc drops a paste's copies without a question.
  actions.Find("PasteAction")->trigger();
  EXPECT_EQ(project.NCabinets(), 6);
  QTest::keyClick(viewport.window()->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(form->Paste().IsPasting());
  EXPECT_EQ(project.NCabinets(), 4);

  // Move / Rotate: one metre along X through the Offsets window, opened
  // at the mouse by the screen's bottom edge and kept whole on the screen.
  form->Selection().SelectAllAction();
  const float x = project.Cabinets[0]->Position().X;
  const QRect screen = form->screen()->availableGeometry();
  QCursor::setPos(screen.left() + 300, screen.bottom() - 10);
  const QPoint mouse = QCursor::pos();
  actions.Find("ApplyOfssetAction")->trigger();
  TDuplicationForm& offsets = form->Editing().OffsetsWindow();
  ASSERT_TRUE(offsets.isVisible());
  EXPECT_TRUE(screen.contains(offsets.frameGeometry()));
  EXPECT_EQ(offsets.frameGeometry().x(), mouse.x());
  EXPECT_EQ(offsets.windowTitle(), "Move and Rotate selection");
  offsets.Edit(TOffsetEdit::XCabOffset).setText("1");
  offsets.OkClicked();
  EXPECT_FALSE(offsets.isVisible());
  EXPECT_NEAR(project.Cabinets[0]->Position().X, x + 1, 1e-4);
  EXPECT_NEAR(project.Cabinets[0]->GraphicalObject->Position().X, x + 1, 1e-4);
  // Duplicate with Offset asks once, then repeats the offsets.
  actions.Find("DuplicateOffsetAction")->trigger();
  ASSERT_TRUE(offsets.isVisible());
  EXPECT_EQ(offsets.windowTitle(), "Duplicate selection");
  offsets.Edit(TOffsetEdit::YCabOffset).setText("2");
  offsets.OkClicked();
  EXPECT_EQ(project.NCabinets(), 8);
  actions.Find("DuplicateOffsetAction")->trigger();
  EXPECT_FALSE(offsets.isVisible());
  EXPECT_EQ(project.NCabinets(), 12);
  EXPECT_TRUE(project.CalcHitPointEnabled);

  form->Selection().SelectAllAction();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  actions.Find("DeleteAction")->trigger();
  EXPECT_EQ(dialogs_.Calls().back().text, "Delete all selected (and not locked) objects? (12)");
  EXPECT_EQ(project.NCabinets(), 0);
}

TEST_F(MainFormTest, ACabinetDraggedWithShiftAndCopiedByDraggingWithAlt) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  ASSERT_TRUE(test::ShowActive(*form));
  TViewport3D& viewport = form->Viewport3D1();
  QMenu* family = form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem");
  ASSERT_NE(family, nullptr);
  family->actions().at(0)->trigger();
  QTest::mouseClick(&viewport, Qt::LeftButton, {}, viewport.rect().center());
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NCabinets(), 1);
  TCabinet& cabinet = *project.Cabinets[0];
  form->Actions().Find("DefaultMouseAction")->trigger();  // placing ends
  form->Selection().UnSelectAllObjects();
  form->Selection().Append(cabinet);
  form->Selection().UpdateAllSelection();
  const auto onScreen = [&viewport](const TCabinet& c) {
    const TPoint3D p = viewport.WorldToScreen(c.GraphicalObject->LocalToAbsolute({0, 0, 0}));
    return QPoint(static_cast<int>(p.X), static_cast<int>(p.Y));
  };

  const TPoint3D before = cabinet.Position();
  test::LeftDrag(viewport, onScreen(cabinet), {60, 20}, Qt::ShiftModifier);
  EXPECT_GT(cabinet.Position().Distance(before), 0.1f);
  // Written as the row shows it: to the millimetre.
  EXPECT_NEAR(cabinet.Position().X * 1000, std::round(cabinet.Position().X * 1000), 1e-2);
  EXPECT_EQ(cabinet.GraphicalObject->Position(), cabinet.Position());

  const TPoint3D dragged = cabinet.Position();
  test::LeftDrag(viewport, onScreen(cabinet), {-40, 30}, Qt::AltModifier);
  ASSERT_EQ(project.NCabinets(), 2);
  EXPECT_EQ(cabinet.Position(), dragged);
  TCabinet& copy = *project.Cabinets[1];
  EXPECT_GT(copy.Position().Distance(dragged), 0.1f);
  EXPECT_EQ(form->Document().SelectedObjList().Snapshot(), std::vector<TZeControl3D*>{&copy});
  EXPECT_FALSE(project.DontSumAllMaps.load());
  EXPECT_FALSE(project.DontCalcMICS.load());
  EXPECT_TRUE(project.CalcHitPointEnabled);
  EXPECT_TRUE(project.AllowRendering.load());
  EXPECT_TRUE(project.EventsEnabled());
}

// Duplicate with Offset onto a hidden active layer asks before its dialog
// opens: No leaves no dialog and no copy; Yes opens it, and its OK asks
// again (the dialog waits without holding the window, so the active layer
// may have changed meanwhile) before the copy joins the hidden layer. A
// repeat without the dialog asks once.
TEST_F(MainFormTest, DuplicateWithOffsetAsksAboutAHiddenActiveLayerBeforeItsDialog) {
  auto form = FormOnDemoLibrary(1400, 900);
  TNewCabinet spec;
  spec.ModelName = "LD-P12";
  TCabinet* cabinet = form->CabinetList().Cabinets().CreateCabinet(spec);
  ASSERT_NE(cabinet, nullptr);
  TAcousticProject& project = form->AcousticProject();
  TMainActions& actions = form->Actions();
  actions.Find("AddLayerAction")->trigger();
  TZeLayer& hidden = form->Document().SelectedLayer();
  ASSERT_NE(&hidden, cabinet->MyLayer());
  hidden.SetVisible(false);
  form->Selection().SelectAllAction();
  TDuplicationForm& offsets = form->Editing().OffsetsWindow();
  const auto questions = [&] {
    const auto calls = dialogs_.Calls();
    return std::count_if(calls.begin(), calls.end(), [](const TDialogCall& call) {
      return call.text == kInvisibleLayerQuestion;
    });
  };

  dialogs_.ScriptAnswer(TModalResult::mrNo);
  actions.Find("DuplicateOffsetAction")->trigger();
  EXPECT_EQ(questions(), 1);
  EXPECT_FALSE(offsets.isVisible());
  EXPECT_EQ(project.NCabinets(), 1);

  dialogs_.ScriptAnswer(TModalResult::mrYes);
  actions.Find("DuplicateOffsetAction")->trigger();
  EXPECT_EQ(questions(), 2);
  ASSERT_TRUE(offsets.isVisible());
  offsets.Edit(TOffsetEdit::XCabOffset).setText("3");
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  offsets.OkClicked();
  EXPECT_EQ(questions(), 3);
  ASSERT_EQ(project.NCabinets(), 2);
  EXPECT_EQ(project.Cabinets[1]->MyLayer(), &hidden);
  EXPECT_NEAR(project.Cabinets[1]->Position().X, cabinet->Position().X + 3, 1e-4);

  dialogs_.ScriptAnswer(TModalResult::mrYes);
  actions.Find("DuplicateOffsetAction")->trigger();
  EXPECT_EQ(questions(), 4);
  EXPECT_FALSE(offsets.isVisible());
  EXPECT_EQ(project.NCabinets(), 3);
}

}  // namespace
}  // namespace lumira
