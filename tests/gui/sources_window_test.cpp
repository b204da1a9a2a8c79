// The layer panel and the single cabinets in a real window: layers made,
// listed with their colours in the four layer menus, renamed and deleted
// from their own item; a demo model picked from the model menu, placed
// with the mouse (turned by the Insert Offset group), shown as a row and
// a mesh, and moved by typing in its row; zones asking about hidden layers
// and going with their layer; a list of rows scrolled to its newest row.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QWindow>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <vector>

#include "demo_library.h"
#include "dialogs/layer/layer_frame.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "document/project_document.h"
#include "editors/cabinet/cabinets_frame.h"
#include "editors/kit/row_list.h"
#include "editors/kit/tagged_menu.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "layers/layer_operations.h"
#include "qtplatform/qt_picture_decoder.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport_tools/paste_state.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/generic_dsp_process.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"
#include "platform/service_registry.h"
#include "scene/model3d.h"
#include "sources/single_cabinets.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zones.h"

namespace lumira {
namespace {

using test::MainFormTest;

// The window made active on its Cabinets tab, in the top view.
void ShowCabinetsInTopView(TMainForm& form) {
  form.ShowMainTab(TMainTab::Cabinets);
  QApplication::setActiveWindow(&form);
  EXPECT_TRUE(test::PumpUntil([&] { return form.isActiveWindow(); }, 2000));
  form.Actions().Find("TopViewAction")->trigger();
}

std::vector<std::string> Texts(const QMenu& menu) {
  std::vector<std::string> texts;
  for (const QAction* a : menu.actions()) texts.push_back(a->text().toStdString());
  return texts;
}

// A list four rows high on the screen; rows added in one go, as the
// window adds a cabinet's row and arranges the list: it shows the last.
TEST(RowList, ArrangingShowsTheLastRow) {
  QWidget window;
  auto* list = new TRowList(window, "CabinetScrollBox");
  list->setGeometry(0, 0, 300, 4 * 23);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<QWidget*> rows;
  for (int i = 0; i < 12; ++i) {
    auto* row = new QWidget(&list->Holder());
    row->setFixedHeight(23);
    list->Add(*row);
    rows.push_back(row);
  }
  list->Arrange(rows);
  ASSERT_TRUE(test::PumpUntil([&] { return list->verticalScrollBar()->value() > 0; }, 2000));
  const QPoint top = rows.back()->mapTo(list->viewport(), QPoint(0, 0));
  EXPECT_GE(top.y(), 0);
  EXPECT_LE(top.y() + 23, list->viewport()->height());
}

TEST_F(MainFormTest, LayersAreMadeListedRenamedAndDeletedFromTheirItem) {
  auto form = StartedForm();
  // Made active at once: a window manager-less display may take long to
  // grant a request.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(test::PumpUntil([&] { return form->isActiveWindow(); }, 2000));
  QAction* add = form->Actions().Find("AddLayerAction");
  ASSERT_TRUE(add->isEnabled());
  EXPECT_FALSE(form->Actions().Find("DeleteLayerAction")->isEnabled());  // one layer
  add->trigger();
  add->trigger();
  TMainLayers& panel = form->LayerPanel();
  EXPECT_EQ(panel.TopSelLayerframe()->AsignedLayer()->Name(), "Layer 2");
  for (const char* menu : {"MoveToLayerMenuItem", "ChangeLayerMenuItem", "ChangeToLayerMenuItem", "ChangeModelMenuItem"}) {
    EXPECT_EQ(Texts(*form->Menus().Menu(menu)),
              (std::vector<std::string>{"0: Layer 0 (Global)", "1: Layer 1", "2: Layer 2"})) << menu;
    EXPECT_FALSE(form->Menus().Menu(menu)->actions().front()->icon().isNull()) << menu;
  }
  EXPECT_NE(form->Menus().Menu("ChangeToLayerMenuItem")->findChild<QAction*>("ChangeLayersPopUp3"), nullptr);

  dialogs_.ScriptInput(std::string("Stage"));
  form->Actions().Find("ChangeLayerNameAction")->trigger();
  EXPECT_EQ(dialogs_.Calls().back().caption, "Change Layer Name");
  EXPECT_EQ(dialogs_.Calls().back().text, "New Name:");
  EXPECT_EQ(Texts(*form->Menus().Menu("ChangeLayerMenuItem")).back(), "2: Stage");

  // Open the list, then delete Layer 1 from its own item.
  QWidget* top = form->findChild<QWidget*>("LayerTopPanel");
  QTest::mouseClick(top, Qt::LeftButton);
  EXPECT_TRUE(panel.IsDroppedDown());
  TZeLayer& layer1 = form->Document().Layers().At(1);
  QPointer<TLayerFr> item = dynamic_cast<TLayerFr*>(layer1.GraphicalInterface);
  ASSERT_NE(item, nullptr);
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  QTest::mouseClick(item->findChild<QToolButton*>("RemoveB"), Qt::LeftButton);
  EXPECT_EQ(form->Document().Layers().Count(), 2);
  EXPECT_EQ(form->Document().Layers().At(1).NumID(), 1);
  // The item outlived its own click, and goes once the event loop has it.
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(item->AsignedLayer(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(item.isNull());
  EXPECT_EQ(panel.TopSelLayerframe()->AsignedLayer(), &form->Document().GlobalLayer());
  // A press outside the open list closes it.
  QTest::mousePress(&form->Viewport3D1(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(panel.IsDroppedDown());
}

// Zones ask before going onto a hidden active layer, and go with their
// layer when it is deleted.
TEST_F(MainFormTest, ZonesFollowTheirLayers) {
  auto form = StartedForm();
  TZones& zones = form->Zones().Zones();
  TZeLayer& stage = form->LayerPanel().Operations().AddLayer();
  form->Document().Layers().SetSelectedLayer(&stage);
  stage.SetVisible(false);
  dialogs_.ScriptAnswer(TModalResult::mrNo);
  EXPECT_EQ(zones.AddNewZoneButtonClick(TSurfaceType::zeaRectangle), nullptr);
  EXPECT_EQ(dialogs_.Calls().back().text, kInvisibleLayerQuestion);
  stage.SetVisible(true);
  TMappingZone* zone = zones.AddNewZoneButtonClick(TSurfaceType::zeaRectangle);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->MyLayer(), &stage);
  // A press on the layer name in the zone's editor offers the layers.
  form->ShowMainTab(TMainTab::VenueAndZones);
  auto* editor = dynamic_cast<TZoneFramePresenter*>(zone->GraphicalInterface);
  ASSERT_NE(editor, nullptr);
  QWidget* name = nullptr;
  for (auto* widget : form->findChildren<TZoneFr*>()) {
    if (&widget->Presenter() == editor) name = widget->findChild<QWidget*>("LayerNameLabel");
  }
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return name->isVisible(); }, 2000));
  QTest::mousePress(name, Qt::LeftButton);
  QMenu* changeLayer = form->Menus().Menu("PopupChangeLayer");
  EXPECT_TRUE(test::PumpUntil([&] { return changeLayer->isVisible(); }, 2000));
  EXPECT_EQ(form->Document().PopupTagObject(TPopupTag::PopupChangeLayer), TObjectRef(zone));
  changeLayer->hide();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(form->LayerPanel().Operations().RemoveLayer(stage));
  EXPECT_TRUE(form->AcousticProject().MappingZones.empty());
}

TEST_F(MainFormTest, ADemoCabinetIsPickedPlacedWithTheMouseAndMovedFromItsRow) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  form->ShowMainTab(TMainTab::Cabinets);
  // Made active at once: a window manager-less display may take long to
  // grant a request.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(test::PumpUntil([&] { return form->isActiveWindow(); }, 2000));
  QTest::qWait(200);
  // The tab's "Add New Cabinet", then the model in its family.
  QMenu* models = form->Menus().Menu("PopupModels");
  QToolButton* add = nullptr;
  for (auto* button : form->findChildren<QToolButton*>()) {
    if (button->defaultAction() == form->Actions().Find("AddCabinetAction")) add = button;
  }
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);

  ASSERT_TRUE(test::PumpUntil([&] { return models->isVisible(); }, 2000));
  QMenu* family = models->findChild<QMenu*>("DemoPointFamilyItem");
  ASSERT_NE(family, nullptr);
  models->hide();
  family->actions().at(0)->trigger();  // LD-P12
  EXPECT_EQ(form->CabinetList().InsertModel(), "LD-P12");
  EXPECT_EQ(form->ViewportInput().Placement().Running(), TPlacementTool::Cabinet);
  // The viewport pop-up's "Add Cabinets" leads to the same placement.
  form->Menus().Menu("GlobalFamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem")->actions().at(1)->trigger();
  EXPECT_EQ(form->CabinetList().InsertModel(), "LD-S18");
  form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem")->actions().at(0)->trigger();

  // A left press on the floor of the top view places it there.
  TViewport3D& viewport = form->Viewport3D1();
  QTest::mouseClick(&viewport, Qt::LeftButton, {}, viewport.rect().center());
  ASSERT_EQ(form->AcousticProject().NCabinets(), 1);
  TCabinet& cabinet = *form->AcousticProject().Cabinets[0];
  ASSERT_NE(cabinet.GraphicalObject, nullptr);
  EXPECT_TRUE(viewport.Root().IsAncestorOf(cabinet.GraphicalObject));
  TCabinetsFr* row = form->CabinetList().RowWidget(cabinet);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(test::PumpUntil([&] { return row->isVisible(); }, 2000));
  auto* x = row->findChild<QLineEdit*>("XCabBox");
  test::TypeIn(*x, "3");
  EXPECT_EQ(x->text(), "3.000");
  EXPECT_FLOAT_EQ(cabinet.GraphicalObject->Position().X, 3);

  // A press on the row's model name opens the model menu for this cabinet;
  // the model picked there replaces its model, and nothing is placed.
  QTest::mousePress(row->findChild<QLineEdit*>("ModelCabEdit"), Qt::LeftButton);
  ASSERT_TRUE(test::PumpUntil([&] { return models->isVisible(); }, 2000));
  models->hide();
  family->actions().at(1)->trigger();  // LD-S18
  EXPECT_EQ(cabinet.Model()->ModelName(), "LD-S18");
  EXPECT_EQ(row->findChild<QLineEdit*>("ModelCabEdit")->text(), "LD-S18");
  EXPECT_EQ(form->ViewportInput().Placement().Running(), TPlacementTool::None);
  EXPECT_EQ(form->AcousticProject().NCabinets(), 1);
}

// A cabinet's row follows the document, whatever moved the cabinet: an
// arrow key in a 2D view (a later focus-out of the position field writes
// nothing back), and a pasted copy placed at the pointer.
TEST_F(MainFormTest, ACabinetsRowFollowsArrowMovesAndPastedCopies) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  ShowCabinetsInTopView(*form);
  TNewCabinet spec;
  spec.ModelName = "LD-P12";
  spec.Position = {-8, 0, 4};
  spec.IsSelected = true;
  TCabinet* cabinet = form->CabinetList().Cabinets().CreateCabinet(spec);
  ASSERT_NE(cabinet, nullptr);
  TCabinetsFr* row = form->CabinetList().RowWidget(*cabinet);
  ASSERT_NE(row, nullptr);
  auto* x = row->findChild<QLineEdit*>("XCabBox");
  ASSERT_EQ(x->text(), "-8.000");

  TViewport3D& viewport = form->Viewport3D1();
  viewport.setFocus();
  QTest::keyClick(viewport.window()->windowHandle(), Qt::Key_Right);
  const float moved = cabinet->Position().X;
  ASSERT_NE(moved, -8.0f);
  EXPECT_EQ(x->text().toStdString(), FormatNumber(moved, "0.000"));
  x->setFocus();
  viewport.setFocus();  // the field is left unchanged
  EXPECT_EQ(cabinet->Position().X, moved);
  EXPECT_EQ(cabinet->GraphicalObject->Position().X, moved);

  form->Actions().Find("CopyAction")->trigger();
  form->Actions().Find("PasteAction")->trigger();
  ASSERT_EQ(form->AcousticProject().NCabinets(), 2);
  TCabinet& copy = *form->AcousticProject().Cabinets[1];
  const QPoint floor = viewport.rect().center() + QPoint(-70, 40);
  QTest::mouseMove(&viewport, floor);
  QTest::mouseClick(&viewport, Qt::LeftButton, {}, floor);
  ASSERT_FALSE(form->Paste().IsPasting());
  ASSERT_NE(copy.Position().X, moved);
  TCabinetsFr* copyRow = form->CabinetList().RowWidget(copy);
  ASSERT_NE(copyRow, nullptr);
  EXPECT_EQ(copyRow->findChild<QLineEdit*>("XCabBox")->text().toStdString(), FormatNumber(copy.Position().X, "0.000"));
  EXPECT_EQ(copyRow->findChild<QLineEdit*>("ZCabBox")->text().toStdString(), FormatNumber(copy.Position().Z, "0.000"));
}

// Hundreds of single cabinets: row widgets only for the rows in the list's
// sight, the others' rows kept by their presenters (a tick out of sight
// counts), and a row out of sight brought into it on request.
TEST_F(MainFormTest, ManyCabinetsHaveRowWidgetsOnlyInSightAndTheirRowsKeepTheirTicks) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  form->ShowMainTab(TMainTab::Cabinets);
  TMainCabinets& list = form->CabinetList();
  std::vector<TCabinet*> cabinets;
  {
    // Added as one edit, as an open adds them: the list is arranged once.
    const auto hold = form->Document().HoldChanges();
    for (int i = 0; i < 400; ++i) {
      TNewCabinet spec;
      spec.ModelName = "LD-P12";
      spec.Position = {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)};
      cabinets.push_back(list.Cabinets().CreateCabinet(spec));
    }
  }
  ASSERT_EQ(std::count(cabinets.begin(), cabinets.end(), nullptr), 0);
  auto* box = form->findChild<QAbstractScrollArea*>("CabinetScrollBox");
  ASSERT_NE(box, nullptr);
  EXPECT_LT(box->findChildren<TCabinetsFr*>().size(), 200);
  EXPECT_EQ(list.Rows().size(), cabinets.size());
  ASSERT_NE(list.RowWidget(*cabinets.back()), nullptr);
  ASSERT_EQ(list.RowWidget(*cabinets.front()), nullptr);

  TMainCabinets::ScrollToRow(*cabinets.front());
  const TCabinetsFr* first = list.RowWidget(*cabinets.front());
  ASSERT_NE(first, nullptr);
  const int top = first->mapTo(box->viewport(), QPoint(0, 0)).y();
  EXPECT_TRUE(top >= 0 && top + first->height() <= box->viewport()->height()) << top;

  list.SelCabCheckBoxClick(true);
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  list.DeleteCabsActionExecute();
  EXPECT_EQ(form->AcousticProject().NCabinets(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box->findChildren<TCabinetsFr*>().isEmpty());
}

// The panel's "Insert Offset" group turns each cabinet placed with the
// mouse: "Incremental" by one more RotZNB each time, "Absolute" (which
// starts the count again) by one RotZNB.
TEST_F(MainFormTest, TheInsertOffsetGroupTurnsEachPlacedCabinet) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  ShowCabinetsInTopView(*form);
  auto* group = form->findChild<QWidget*>("CabinetsSideLayout")->findChild<QGroupBox*>("DuplicateOffsetGroupBox");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Insert Offset");
  auto* rotZ = group->findChild<QDoubleSpinBox*>("RotZNB");
  auto* absolute = group->findChild<QRadioButton*>("AbsOffRB");
  auto* incremental = group->findChild<QRadioButton*>("AcumOffRB");
  ASSERT_TRUE(rotZ && absolute && incremental);
  EXPECT_EQ(rotZ->toolTip(), "Cabinet Rotation. Z axis");
  EXPECT_EQ(group->findChild<QDoubleSpinBox*>("RotYNB")->toolTip(), "Cabinet Rotation. Y axis");
  EXPECT_EQ(absolute->text(), "Absolute");
  EXPECT_EQ(absolute->toolTip(), "Will apply same values for each Insertion");
  EXPECT_EQ(incremental->text(), "Incremental");
  EXPECT_EQ(incremental->toolTip(), "Will sum values for next Insertion");
  EXPECT_TRUE(absolute->isChecked());
  EXPECT_TRUE(test::PumpUntil([&] { return rotZ->isVisible(); }, 2000));

  rotZ->setFocus();
  rotZ->selectAll();
  QTest::keyClicks(rotZ, "10");
  QTest::keyClick(rotZ, Qt::Key_Return);
  QTest::mouseClick(incremental, Qt::LeftButton);
  ASSERT_TRUE(incremental->isChecked());
  form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem")->actions().at(0)->trigger();
  TViewport3D& viewport = form->Viewport3D1();
  const auto place = [&](int dx) {
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, viewport.rect().center() + QPoint(dx, 0));
  };
  for (int dx : {-60, 0, 60}) place(dx);
  const auto turn = [&](int i) { return form->AcousticProject().Cabinets.at(size_t(i))->RotationAngle().Y; };
  ASSERT_EQ(form->AcousticProject().NCabinets(), 3);
  EXPECT_FLOAT_EQ(turn(0), -10.0f);
  EXPECT_FLOAT_EQ(turn(1), -20.0f);
  EXPECT_FLOAT_EQ(turn(2), -30.0f);

  QTest::mouseClick(absolute, Qt::LeftButton);
  place(120);
  place(-120);
  ASSERT_EQ(form->AcousticProject().NCabinets(), 5);
  EXPECT_FLOAT_EQ(turn(3), -10.0f);
  EXPECT_FLOAT_EQ(turn(4), -10.0f);
}

// The DSP menus and a cabinet's row meet through the document: a process
// made and assigned to the selected cabinet shows in its row's selector,
// and deleting it puts the row back on the bypass process.
TEST_F(MainFormTest, AProcessAssignedFromTheDSPMenusShowsInTheCabinetsRow) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = StartedForm();
  form->ReadLibraryFiles();
  TNewCabinet spec;
  spec.ModelName = "LD-P12";
  spec.IsSelected = true;
  TCabinet* cabinet = form->CabinetList().Cabinets().CreateCabinet(spec);
  ASSERT_NE(cabinet, nullptr);
  TCabinetsFr* row = form->CabinetList().RowWidget(*cabinet);
  ASSERT_NE(row, nullptr);
  auto* selector = row->findChild<QComboBox*>("ExtProcessComboBox");
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->count(), 1);

  form->Actions().Find("CreateAndAssigNewDSPProcessAction")->trigger();
  TGenericDSPProcess* process = form->AcousticProject().DSPProcessList.at(0).get();
  EXPECT_EQ(cabinet->ExternalDSPProcess(), process);
  EXPECT_EQ(selector->count(), 2);
  EXPECT_EQ(selector->currentText(), "1 : No Name 1");

  form->Document().SelectedProcessList().Add(process);
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  form->Actions().Find("DeleteDSPProcessAction")->trigger();
  EXPECT_EQ(cabinet->ExternalDSPProcess(), form->AcousticProject().BypassProcess.get());
  EXPECT_EQ(selector->count(), 1);
  EXPECT_EQ(selector->currentIndex(), 0);
}

// With the camera on the selection (the default), each click places a
// cabinet under the pointer, where the picture shows the floor at that
// moment; the cabinet, selected, then moves the cameras to it, so it shows
// at the view's centre and the next click reads the new picture.
TEST_F(MainFormTest, CabinetsPlacedByClicksLandUnderThePointerAndTheViewFollowsThem) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  auto form = FormOnDemoLibrary(1400, 900);
  ASSERT_TRUE(form->Views().CenterOnSelection());
  form->Menus().Menu("FamilyMenuItem")->findChild<QMenu*>("DemoPointFamilyItem")->actions().at(0)->trigger();
  TViewport3D& viewport = form->Viewport3D1();
  const QPoint c = viewport.rect().center();
  std::optional<TPoint3D> originOffset;
  std::optional<TPoint3D> centreShown;
  for (const QPoint at : {c + QPoint(-200, 100), c + QPoint(150, 50), c + QPoint(0, -80)}) {
    TPoint3D pos, dir;
    viewport.ScreenToRay({float(at.x()), float(at.y())}, pos, dir);
    const TPoint3D floor = pos + dir * (-pos.Y / dir.Y);
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, at);
    const TPoint3D placed = form->AcousticProject().Cabinets.back()->GraphicalObject->Position();
    // The model's origin lies the same way from the floor point every time.
    const TPoint3D offset = floor - placed;
    if (!originOffset) originOffset = offset;
    EXPECT_NEAR(offset.X, originOffset->X, 1e-3) << at.x() << "," << at.y();
    EXPECT_NEAR(offset.Z, originOffset->Z, 1e-3) << at.x() << "," << at.y();
    const TPoint3D shown = viewport.WorldToScreen(placed);
    if (!centreShown) centreShown = shown;
    EXPECT_NEAR(shown.X, centreShown->X, 1.0);
    EXPECT_NEAR(shown.Y, centreShown->Y, 1.0);
  }
  EXPECT_NEAR(centreShown->X, c.x(), 2.0);
  EXPECT_EQ(form->AcousticProject().NCabinets(), 3);
}

}  // namespace
}  // namespace lumira
