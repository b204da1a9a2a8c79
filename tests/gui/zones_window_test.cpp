// Zones in a real window, driven as a person drives them: a polygon zone
// drawn with the mouse in the top view, one of its vertices typed in its
// row, the zone's mesh following, and a demo cabinet's map painted on it;
// a picture zone sized by two reference points clicked on its picture,
// a library texture put on a zone, and zones on the layer panel's layers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest/QTest>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "demo_library.h"
#include "dialogs/texture_pick_form.h"
#include "dialogs/venue_pages/venue_list_box.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "document/project_document.h"
#include "layers/layer_operations.h"
#include "dialogs/zone_editor/image_color_pick_form.h"
#include "dialogs/zone_editor/point3d_fr.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/widget_input.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "library/model_lookup.h"
#include "qtplatform/qt_picture_decoder.h"
#include "qtplatform/qt_ui_queue.h"
#include "mainwindow/result_views/render_button.h"
#include "results/render_button.h"
#include "mainwindow/result_views/results_view.h"
#include "viewport/qt_text_rasterizer.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_zones.h"
#include "projectio/project_commands.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "scene/ze_layer.h"
#include "platform/headless_file_dialogs.h"
#include "platform/service_registry.h"
#include "platform/ui_queue.h"
#include "scene/ze_extruded_shape3d.h"
#include "test_models.h"
#include "viewport_tools/selection.h"
#include "zones/picture_reference.h"
#include "zones/vertex_row_presenter.h"
#include "zones/zone_host.h"

namespace lumira {
namespace {

using test::DemoWindowTest;
using test::MainFormTest;
using test::Screenshot;
using test::WithModal;

// The pointer moves there first, as a hand's would.
void PointAndClick(QWidget& widget, QPointF at) {
  test::SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  test::LeftClick(widget, at);
}

class ZonesWindowTest : public DemoWindowTest {
protected:
  TViewport3D& Viewport() { return form->Viewport3D1(); }
  QPointF OnScreen(const TPoint3D& scene) {
    const TPoint3D at = Viewport().WorldToScreen(scene);
    return {at.X, at.Y};
  }
};

TEST_F(ZonesWindowTest, PolygonDrawnInTheTopViewTakesATypedVertexAndItsMap) {
  form->Actions().Find("TopViewAction")->trigger();
  form->findChild<QPushButton*>("DrawSurfaceButton")->click();
  // Four corners on the floor, the first clicked again to close.
  const std::vector<TPoint3D> corners{{-8, 0, -5}, {8, 0, -5}, {10, 0, 6}, {-8, 0, 6}};
  for (const TPoint3D& corner : corners) {
    const QPointF at = OnScreen(corner);
    ASSERT_TRUE(Viewport().rect().contains(at.toPoint()));
    PointAndClick(Viewport(), at);
  }
  PointAndClick(Viewport(), OnScreen(corners.front()));
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NMappingZones(), 1);
  TMappingZone& zone = *project.MappingZones.front();
  EXPECT_EQ(zone.SurfaceType, TSurfaceType::zeaPolygon);
  ASSERT_EQ(zone.NPolygonPoints(), 4);
  EXPECT_NEAR(zone.Width(), 18, 0.2);
  EXPECT_NEAR(zone.Depth(), 11, 0.2);
  EXPECT_TRUE(zone.IsObjectSelected());
  EXPECT_TRUE(zone.Active());
  // Its editor shows on the venue tab, with one row per vertex.
  TZoneFr* frame = form->Zones().FrameWidget(zone);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisibleTo(form.get()));
  ASSERT_EQ(frame->Rows().size(), 4u);
  Screenshot(*form, "zones_drawn.png");

  // The row of the vertex at (10, 6) takes a new X.
  TPoint3DFr* row = nullptr;
  for (TPoint3DFr* r : frame->Rows()) {
    const TPoint3D& v = zone.PolygonPoints[std::size_t(r->Presenter().pointID() - 1)];
    if (std::abs(v.X - 10) < 0.2f) row = r;
  }
  ASSERT_NE(row, nullptr);
  const TPolygon before = ZoneShape(zone)->Outline();
  const auto vertex = [&] { return zone.PolygonPoints[std::size_t(row->Presenter().pointID() - 1)]; };
  auto* x = row->findChild<QLineEdit*>("XBox");
  auto* y = row->findChild<QLineEdit*>("YBox");
  test::TypeIn(*y, "6.1479");
  const TPoint3D first = vertex();
  EXPECT_EQ(y->text(), "6.1479");
  test::TypeIn(*x, "14");
  // Only X moves; the coordinate typed before stays as stored, and every
  // box shows its shortest form.
  EXPECT_EQ(vertex().X, 14);
  EXPECT_EQ(vertex().Y, first.Y);
  EXPECT_EQ(vertex().Z, first.Z);
  EXPECT_EQ(x->text(), "14");
  EXPECT_EQ(y->text(), "6.1479");
  EXPECT_NEAR(zone.Width(), 22, 0.2);
  EXPECT_NE(ZoneShape(zone)->Outline(), before);
  EXPECT_EQ(frame->findChild<QLineEdit*>("LengthEdit")->text().left(4), "22.0");
  Screenshot(*form, "zones_vertex_typed.png");

  // A demo cabinet above the zone paints its map on it. The demo model's
  // flat preset passes its normalised balloon unchanged; a louder one
  // brings the levels into the colour map's range.
  std::shared_ptr<TCabModel> model = form->Library().Lookup().GetCabModelByName("LD-P12", "");
  ASSERT_NE(model, nullptr);
  TCabinet* cabinet = project.AddCabinet(model, {0, -6, 0}, {0, 0, 0}, false, model->DefaultPlacement, 0, true);
  cabinet->SetInternalDSPPreset(test_models::AddFlatPreset(*model, 1e4, 0));
  cabinet->SetExternalDSPProcess(project.BypassProcess.get());
  form->RenderCommand();
  ASSERT_TRUE(test::PumpUntil([&] { return form->ResultsView().RenderB().ImageIndex() == kCalculatedImage; }, 60000));
  EXPECT_EQ(zone.MapState(), TCalcState::zeaIsSumed);
  form->ResultsView().Results().FinishPictures();
  const std::vector<TAlphaColor>& painted = zone.MapMaterial.Texture().Pixels();
  ASSERT_FALSE(painted.empty());
  EXPECT_NE(std::count(painted.begin(), painted.end(), painted.front()), static_cast<long>(painted.size()));
  Screenshot(*form, "zones_rendered.png");
}

// A vertex typed in its row is kept as it was typed (to the single the
// file keeps), its box shows it whole, and no other vertex moves by a bit:
// in the window, and after the project is saved and opened again.
TEST_F(ZonesWindowTest, ATypedVertexIsKeptAsTypedAndMovesNoOtherVertex) {
  form->Actions().Find("TopViewAction")->trigger();
  form->findChild<QPushButton*>("DrawSurfaceButton")->click();
  const std::vector<TPoint3D> corners{{-7.3f, 0, -4.1f}, {6.7f, 0, -5.3f}, {9.1f, 0, 2.9f}, {2.2f, 0, 6.6f},
                                      {-8.8f, 0, 3.4f}};
  for (const TPoint3D& corner : corners) PointAndClick(Viewport(), OnScreen(corner));
  PointAndClick(Viewport(), OnScreen(corners.front()));
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NMappingZones(), 1);
  ASSERT_EQ(project.MappingZones.front()->NPolygonPoints(), 5);
  // The row of the third vertex, in a zone's editor.
  const auto thirdRow = [this](TMappingZone& zone) -> TPoint3DFr* {
    TZoneFr* frame = form->Zones().FrameWidget(zone);
    if (frame == nullptr) return nullptr;
    for (TPoint3DFr* row : frame->Rows())
      if (row->Presenter().pointID() == 3) return row;
    return nullptr;
  };
  const auto sameBytes = [](const std::vector<TPoint3D>& a, const std::vector<TPoint3D>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(TPoint3D)) == 0;
  };
  TMappingZone& zone = *project.MappingZones.front();
  TPoint3DFr* row = thirdRow(zone);
  ASSERT_NE(row, nullptr);
  std::vector<TPoint3D> expected = zone.PolygonPoints;
  expected[2].Y = -8.123456f;
  test::TypeIn(*row->findChild<QLineEdit*>("YBox"), "8.123456");
  EXPECT_TRUE(sameBytes(zone.PolygonPoints, expected));
  EXPECT_EQ(row->findChild<QLineEdit*>("YBox")->text(), "8.123456");
  Screenshot(*form, "zones_vertex_typed_whole.png");

  const std::filesystem::path file = home_.Base().documents / "Typed vertex.L3DPrj";
  std::filesystem::create_directories(file.parent_path());
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.SaveTo(file));
  ASSERT_TRUE(commands.NewProject());
  ASSERT_TRUE(commands.OpenFile(file));
  ASSERT_EQ(project.NMappingZones(), 1);
  TMappingZone& opened = *project.MappingZones.front();
  EXPECT_TRUE(sameBytes(opened.PolygonPoints, expected));
  form->Selection().UnSelectAllObjects();
  form->Selection().Append(opened);
  ASSERT_TRUE(test::PumpUntil([&] { return thirdRow(opened) != nullptr; }));
  EXPECT_EQ(thirdRow(opened)->findChild<QLineEdit*>("YBox")->text(), "8.123456");
  // The longest shortest text a box shows, whole.
  QLineEdit& x = *thirdRow(opened)->findChild<QLineEdit*>("XBox");
  test::TypeIn(x, "-1.2345678e-05");
  EXPECT_EQ(opened.PolygonPoints[2].X, -1.2345678e-05f);
  EXPECT_EQ(x.text(), "-1.2345678e-05");
  EXPECT_LT(x.fontMetrics().horizontalAdvance(x.text()), x.contentsRect().width() - 4);
  Screenshot(*form, "zones_vertex_long_text.png");
}

TEST_F(ZonesWindowTest, ButtonsAddZonesAndTheListShowsThem) {
  for (const char* command : {"AddZoneMenuItem", "ClearVenueAction", "ListVenueObjectsAction", "DrawSurfaceAction"}) {
    EXPECT_TRUE(form->Actions().HasHandler(command)) << command;
  }
  EXPECT_EQ(form->Actions().Find("ClearVenueAction")->toolTip(), "Clear Venue, removing all its Zones");
  form->findChild<QPushButton*>("AddSurfaceButton")->click();
  form->findChild<QPushButton*>("AddTrapeziumButton")->click();
  ASSERT_EQ(form->AcousticProject().NMappingZones(), 2);
  auto* tabs = form->findChild<TVenueTabControl*>("ZonesTabControl");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Zone 1: No Name");
  form->Actions().Find("ListVenueObjectsAction")->trigger();
  auto* list = form->findChild<TVenueListBox*>("ZonesListBox");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->Text(1), "Zone 2: No Name");
  Screenshot(*form, "zones_buttons.png");
  tabs->setCurrentIndex(0);
  Screenshot(*form, "zones_rectangle.png");
  // Its remove button removes the zone once its click has ended.
  TMappingZone& second = *form->AcousticProject().MappingZones.back();
  tabs->setCurrentIndex(1);
  form->Zones().FrameWidget(second)->findChild<QToolButton*>("RemoveButton")->click();
  ASSERT_TRUE(test::PumpUntil([&] { return form->AcousticProject().NMappingZones() == 1; }));
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(list->count(), 1);
}

// Selecting many zones and deleting them lays the Objects list out once
// per command, whatever each zone's removal announced; the list then
// shows what is left.
TEST_F(ZonesWindowTest, ManyZonesSelectedAndDeletedLayTheObjectsListOutOncePerCommand) {
  constexpr int kZones = 120;
  {
    const auto hold = form->Document().HoldChanges();
    for (int i = 0; i < kZones; ++i) {
      TNewZone spec;
      spec.Name = "Many";
      spec.Position = {static_cast<float>(i % 12) * 2, 0, static_cast<float>(i / 12) * 2};
      form->Zones().Zones().CreateMappingZone(spec);
    }
  }
  form->Actions().Find("SelectZonesAction")->trigger();
  TVenueListBox& list = form->Zones().ZonesListBox();
  ASSERT_EQ(list.count(), kZones);
  EXPECT_EQ(list.Text(kZones - 1), QString("Zone %1: Many").arg(kZones));
  // The last one is marked once the window handles its events.
  EXPECT_TRUE(test::PumpUntil([&] { return list.currentRow() == kZones - 1; }));
  Screenshot(*form, "zones_many_selected.png");
  const int layouts = list.Layouts();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  form->Actions().Find("DeleteAction")->trigger();
  EXPECT_EQ(form->AcousticProject().NMappingZones(), 0);
  EXPECT_EQ(list.Layouts(), layouts + 1);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(form->Zones().TabControl().count(), 0);
  Screenshot(*form, "zones_many_deleted.png");
}

TEST_F(ZonesWindowTest, PictureZoneIsSizedByItsReferencePointsAndAZoneTakesALibraryTexture) {
  const std::filesystem::path textures = home_.Base().dataHome / "Lumira3D" / "Textures";
  THeadlessFileDialogs files;
  const TScopedFileDialogs filesScope(files);
  files.ScriptOpen(std::vector<std::string>{(textures / "Demo Wood.png").string()});
  double metersPerPixel = 0;
  // "Pic": the picture is asked for, then two points 10 m apart are
  // clicked on it in the reference tool.
  WithModal<TImageColorPickForm>([&] { form->findChild<QPushButton*>("AddPictureButton")->click(); },
                                 [&](TImageColorPickForm& tool) {
                                   ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
                                   QWidget& image = *tool.findChild<QWidget*>("Image1");
                                   const double w = image.width(), h = image.height();
                                   PointAndClick(image, {0.1 * w, 0.3 * h});
                                   PointAndClick(image, {0.7 * w, 0.3 * h});
                                   EXPECT_EQ(tool.ABLengthNB().text(), "10.00");
                                   metersPerPixel = tool.Tool().MetersPerPixel;
                                   tool.accept();
                                 });
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NMappingZones(), 1);
  TMappingZone& picture = *project.MappingZones.front();
  ASSERT_NE(picture.ImageTexture, nullptr);
  EXPECT_EQ(picture.ImageTextureType, TTextureType::zeaLoadedImage);
  EXPECT_EQ(picture.MappingSides(), TMappingSides::zeaNoSPLMap);
  ASSERT_GT(metersPerPixel, 0);
  const double pictureWidth = picture.ImageTexture->Width();
  // Six tenths of the shown picture span the 10 m.
  EXPECT_NEAR(metersPerPixel, 10 / (0.6 * pictureWidth), 0.02 * metersPerPixel);
  EXPECT_NEAR(picture.Width(), metersPerPixel * pictureWidth, 0.01);
  EXPECT_NEAR(picture.Depth(), metersPerPixel * picture.ImageTexture->Height(), 0.01);

  // "Lib Texture" dresses the selected rectangle, read from the textures
  // folder.
  form->findChild<QPushButton*>("AddSurfaceButton")->click();
  TMappingZone& floor = *project.MappingZones.back();
  ASSERT_TRUE(floor.IsObjectSelected());
  ASSERT_FALSE(picture.IsObjectSelected());
  WithModal<TTexturePickForm>(
      [&] { form->Zones().FrameWidget(floor)->findChild<QPushButton*>("SetTextureButton")->click(); },
      [](TTexturePickForm& picker) {
        QListWidget& list = picker.LibListView();
        QListWidgetItem* wood = nullptr;
        for (int i = 0; i < list.count(); ++i) {
          if (list.item(i)->data(Qt::UserRole + 1).toString() == "Demo Wood.png") wood = list.item(i);
        }
        ASSERT_NE(wood, nullptr);
        list.setCurrentItem(wood);
        emit list.itemClicked(wood);
        picker.OkButton().click();
      });
  EXPECT_EQ(floor.ImageTextureType, TTextureType::zeaLibTexture);
  EXPECT_EQ(floor.ImageTextureLibName, "Demo Wood.png");
  EXPECT_NE(floor.ImageTexture, nullptr);
  form->Actions().Find("TopViewAction")->trigger();
  Screenshot(*form, "zones_picture_and_texture.png");
}

TEST_F(ZonesWindowTest, ZonesLiveOnTheActiveLayerMoveBetweenLayersAndGoWithTheirLayer) {
  form->Actions().Find("AddLayerAction")->trigger();
  TProjectDocument& document = form->Document();
  TZeLayer& stage = document.SelectedLayer();
  ASSERT_EQ(stage.NumID(), 1);
  form->findChild<QPushButton*>("AddSurfaceButton")->click();
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NMappingZones(), 1);
  TMappingZone& zone = *project.MappingZones.front();
  EXPECT_EQ(zone.MyLayer(), &stage);
  TZoneFr& frame = *form->Zones().FrameWidget(zone);
  EXPECT_EQ(frame.findChild<QLabel*>("LayerNameLabel")->text(), "Layer 1");

  // On a hidden active layer the window asks first; No adds nothing.
  stage.SetVisible(false);
  dialogs_.ScriptAnswer(TModalResult::mrNo);
  form->findChild<QPushButton*>("AddSurfaceButton")->click();
  EXPECT_EQ(dialogs_.Calls().back().text, kInvisibleLayerQuestion);
  EXPECT_EQ(project.NMappingZones(), 1);
  stage.SetVisible(true);

  // A press on the zone's layer opens "Change to Layer" for the zone.
  QTest::mouseClick(frame.findChild<QWidget*>("LayerColorRect"), Qt::LeftButton);
  EXPECT_EQ(document.PopupTagObject(TPopupTag::PopupChangeLayer).Control(), &zone);
  QMenu& changeTo = *form->Menus().Menu("ChangeToLayerMenuItem");
  changeTo.actions().front()->trigger();  // "0: Layer 0 (Global)"
  EXPECT_EQ(zone.MyLayer(), &document.GlobalLayer());
  EXPECT_EQ(frame.findChild<QLabel*>("LayerNameLabel")->text(), "Layer 0 (Global)");
  form->Menus().Menu("PopupChangeLayer")->hide();

  // Back on Layer 1, the zone goes when its layer is deleted.
  form->Zones().Zones().Host().PopupChangeLayer(zone);
  changeTo.actions().at(1)->trigger();
  ASSERT_EQ(zone.MyLayer(), &stage);
  form->Menus().Menu("PopupChangeLayer")->hide();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(form->LayerPanel().Operations().RemoveLayer(stage));
  EXPECT_EQ(project.NMappingZones(), 0);
  EXPECT_EQ(form->findChild<TVenueTabControl*>("ZonesTabControl")->count(), 0);
}

}  // namespace
}  // namespace lumira
