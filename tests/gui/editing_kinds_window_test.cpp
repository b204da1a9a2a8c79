// Editing line arrays, clusters and ornaments in a real window on the
// demo library: an array and a cluster picked with the mouse, copied,
// pasted and placed, mirrored, and deleted with an ornament; all three
// gone with their layer; a sound system loaded from a file opens the
// Offsets window that moves it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "clusters/cluster_object3d.h"
#include "clusters/clusters.h"
#include "dialogs/duplication_form.h"
#include "support_qt/demo_window_fixture.h"
#include "viewport/viewport3d.h"
#include "support_qt/widget_input.h"
#include "layers/layer_operations.h"
#include "library/model_lookup.h"
#include "views/view_controller.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/scene_kinds.h"
#include "platform/headless_file_dialogs.h"
#include "scene/ze_layer.h"
#include "sources/single_cabinets.h"
#include "venue/ornaments.h"
#include "viewport/viewport3d.h"
#include "zones/zones.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection_drag.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

using test::DemoWindowTest;
using test::Screenshot;

class EditingKindsWindowTest : public DemoWindowTest {
protected:
  // Three line elements under the demo frame, as the wizard leaves an
  // array, given its interface.
  TCabArray& NewArray(const TPoint3D& at) {
    TAcousticProject& project = form->AcousticProject();
    TModelLookup& lookup = form->Library().Lookup();
    EXPECT_NE(lookup.GetCabModelByName("LD-L10", ""), nullptr);
    TCabArray* array = project.AddArray(std::make_unique<TCabArray>(form->PhysicalSpace(), &project));
    array->NumberID = project.NCabArrays();
    array->AddFrame(lookup.GetFrameModelByName("LD-L10 Frame"));
    for (int i = 0; i < 3; ++i) array->AddCabinet(lookup.GetCabModelByName("LD-L10", ""), false);
    array->SetPositionsInsideArray();
    array->SetPosition(at);
    form->LineArrays().Arrays().InsertNewArray(*array, form->Document().SelectedLayer(), true);
    return *array;
  }
  TCluster& NewCluster(const TPoint3D& at) {
    const auto model = form->Library().Lookup().GetCabModelByName("LD-P12", "");
    EXPECT_NE(model, nullptr);
    TCluster* cluster = form->ClusterTabs().Clusters().NewCluster(model->ModelID);
    cluster->SetPosition(at);
    PlaceClusterContainer(*cluster);
    return *cluster;
  }
  // A press and release at the middle of the mesh, as the user clicks it.
  void ClickOn(const TControl3D& mesh, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const TPoint3D middle = form->Viewport3D1().WorldToScreen(mesh.GlobalBounds().CenterPoint());
    Click({middle.X, middle.Y}, modifiers);
  }
  void Click(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    test::LeftClick(form->Viewport3D1(), at, modifiers);
  }
  std::array<int, 3> Counts() const {
    const TAcousticProject& p = form->AcousticProject();
    return {p.NCabArrays(), p.NClusters(), p.NOrnaments()};
  }
};

TEST_F(EditingKindsWindowTest, ArraysAndClustersArePickedCopiedPastedMirroredAndDeleted) {
  TCabArray& array = NewArray({-3, -6, 0});
  TCluster& cluster = NewCluster({3, -2, 0});
  form->Views().SideViewActionExecute();
  TBoundingBox both = array.GlobalBounds().Union(cluster.CabinetsGlobalBounds());
  form->Views().ZoomToObjectBClick(&both);
  Screenshot(*form, "kinds_1_array_and_cluster.png");

  ClickOn(*array.CabinetList[1]->GraphicalObject);
  EXPECT_TRUE(array.IsObjectSelected());
  EXPECT_FALSE(cluster.IsObjectSelected());
  EXPECT_EQ(form->Document().ArrayInEdition(), &array);
  ClickOn(*cluster.CabinetList[0]->GraphicalObject->Child(0), Qt::ControlModifier);
  ASSERT_EQ(form->Document().SelectedObjList().Count(), 2);
  EXPECT_EQ(form->Selection().NArraysSelected(), 1);
  EXPECT_EQ(form->Selection().NClustersSelected(), 1);
  EXPECT_TRUE(form->Actions().Find("DuplicateArraySymYB")->isEnabled());
  Screenshot(*form, "kinds_2_selected.png");

  Trigger("CopyAction");
  Trigger("PasteAction");
  ASSERT_TRUE(form->Paste().IsPasting());
  EXPECT_EQ(Counts(), (std::array<int, 3>{2, 2, 0}));
  Click({40, 40});
  EXPECT_FALSE(form->Paste().IsPasting());
  EXPECT_EQ(form->Document().SelectedObjList().Count(), 2);
  EXPECT_FALSE(array.IsObjectSelected());
  EXPECT_EQ(form->LineArrays().LineArrayTabControl().count(), 4);  // two arrays, two clusters

  Trigger("DuplicateSymYAction");
  EXPECT_EQ(Counts(), (std::array<int, 3>{3, 3, 0}));
  const auto& mirrored = static_cast<const TCabArray&>(*form->AcousticProject().CabArrays.back());
  EXPECT_NE(mirrored.GraphicalObject, nullptr);
  Screenshot(*form, "kinds_3_pasted_and_mirrored.png");

  TNewOrnament stage;
  stage.Name = stage.ModelName = "Demo Stage";
  ASSERT_NE(form->VenueObjects().Ornaments().CreateOrnament(stage), nullptr);
  form->Selection().SelectAllAction();
  Trigger("DuplicateSymXAction");
  EXPECT_EQ(Counts(), (std::array<int, 3>{6, 6, 2}));
  form->Selection().SelectAllAction();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  Trigger("DeleteAction");
  EXPECT_EQ(dialogs_.Calls().back().text, "Delete all selected (and not locked) objects? (14)");
  EXPECT_EQ(Counts(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(form->LineArrays().LineArrayTabControl().count(), 0);
  EXPECT_TRUE(form->Document().SelectedObjList().Empty());
}

// A layer deleted takes its arrays, clusters and ornaments along.
TEST_F(EditingKindsWindowTest, ALayerDeletedTakesItsArraysClustersAndOrnamentsAlong) {
  Trigger("AddLayerAction");
  TZeLayer& layer = form->Document().SelectedLayer();
  ASSERT_NE(&layer, &form->Document().GlobalLayer());
  NewArray({-3, -6, 0});
  NewCluster({3, -2, 0});
  TNewOrnament stage;
  stage.Name = stage.ModelName = "Demo Stage";
  ASSERT_NE(form->VenueObjects().Ornaments().CreateOrnament(stage), nullptr);
  EXPECT_EQ(layer.ObjListInLayer.size(), 3u);
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(form->LayerPanel().Operations().RemoveLayer(layer));
  EXPECT_EQ(Counts(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(form->LineArrays().LineArrayTabControl().count(), 0);
  EXPECT_TRUE(form->Document().GlobalLayer().ObjListInLayer.empty());
}

// Where an object's model puts it in the scene: a zone's begin point with
// its height's sign turned, any other object's position.
TPoint3D ScenePlace(const TZeControl3D& object) {
  if (const auto* zone = dynamic_cast<const TMappingZone*>(&object)) {
    const TPoint3D begin = zone->XYZBegin();
    return {begin.X, -begin.Y, begin.Z};
  }
  return object.Position();
}

// The tools write the model alone: an arrow key and a drag of each kind
// move its 3D object with its model through the kind's scene listener. The
// drag's reach has sub-millimetre parts that the committed place rounds
// away, so a 3D object left where the drag showed it is caught.
TEST_F(EditingKindsWindowTest, AnArrowMoveAndADragOfEachKindMoveIts3DObjectWithItsModel) {
  TNewCabinet cabinet;
  cabinet.ModelName = "LD-P12";
  cabinet.Position = {-8, 0, 4};
  TNewOrnament stage;
  stage.Name = stage.ModelName = "Demo Stage";
  const auto column = form->Library().Lookup().GetCabModelByName("LD-V8", "");
  ASSERT_NE(column, nullptr);
  const std::vector<std::pair<const char*, TZeControl3D*>> kinds{
      {"zone", form->Zones().Zones().AddNewZoneButtonClick(TSurfaceType::zeaRectangle)},
      {"ornament", form->VenueObjects().Ornaments().CreateOrnament(stage)},
      {"single cabinet", form->CabinetList().Cabinets().CreateCabinet(cabinet)},
      {"line array", &NewArray({-3, -6, 0})},
      {"cluster", &NewCluster({3, -2, 0})},
      {"column", form->ClusterTabs().Clusters().CreateBeamSteering(column->ModelID)},
  };
  form->Actions().Find("TopViewAction")->trigger();
  TViewport3D& viewport = form->Viewport3D1();
  for (const auto& [kind, object] : kinds) {
    SCOPED_TRACE(kind);
    ASSERT_NE(object, nullptr);
    form->Selection().UnSelectAllObjects();
    form->Document().SelectedObjList().Assign(std::vector<TZeControl3D*>{object});
    const TControl3D* shown = GraphicalObjectOf(*object);
    ASSERT_NE(shown, nullptr);
    const auto expectFollowed = [&](const TPoint3D& model, const TPoint3D& scene) {
      const TPoint3D moved = ScenePlace(*object) - model;
      EXPECT_GT(moved.Length(), 0.01f) << "nothing moved";
      EXPECT_LT((shown->Position() - scene - moved).Length(), 1e-4f) << "the 3D object did not follow";
    };

    TPoint3D model = ScenePlace(*object), scene = shown->Position();
    viewport.setFocus();
    QTest::keyClick(viewport.window()->windowHandle(), Qt::Key_Right);
    expectFollowed(model, scene);

    model = ScenePlace(*object);
    scene = shown->Position();
    TSelectionDrag& drag = form->Drag();
    drag.BeginDragSelection({{0, 0, 0}, {0, 0, 0}});
    drag.DragSelection({{0, 0, 0}, {1.23456f, 0, 0.65432f}});
    drag.SyncSelectionFrames(true);
    expectFollowed(model, scene);
  }
  // What a user sees: the moved cabinet's row and zone's editor, and the
  // cabinet on a layer of its own.
  TZeControl3D& moved = *kinds[2].second;
  form->Document().SelectedObjList().Assign(std::vector<TZeControl3D*>{&moved});
  form->ShowMainTab(TMainTab::Cabinets);
  Screenshot(*form, "follow_1_cabinet_row.png");
  form->ShowMainTab(TMainTab::VenueAndZones);
  Screenshot(*form, "follow_2_zone.png");
  Trigger("AddLayerAction");
  form->LayerPanel().Operations().MoveSelectionToLayer(form->Document().SelectedLayer());
  EXPECT_EQ(moved.MyLayer(), &form->Document().SelectedLayer());
  form->ShowMainTab(TMainTab::Cabinets);
  Screenshot(*form, "follow_3_layer_move.png");
}

TEST_F(EditingKindsWindowTest, ALoadedSoundSystemOpensTheOffsetsWindowThatMovesIt) {
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scope(fileDialogs);
  fileDialogs.ScriptOpen(std::vector<std::string>{(form->Folders().SoundSystemsPath() / "Demo LR Line.system").string()});
  const TPoint3D before = form->Views().CurrentCamera().Position();
  Trigger("OpenFileSoundSystemAction");
  const TAcousticProject& project = form->AcousticProject();
  ASSERT_GT(project.NCabinets(), 0);
  // The imported sources are selected and framed by the camera.
  EXPECT_FALSE(form->Document().SelectedObjList().Empty());
  const TPoint3D after = form->Views().CurrentCamera().Position();
  EXPECT_FALSE(before.X == after.X && before.Y == after.Y && before.Z == after.Z);
  const float x = project.Cabinets[0]->Position().X;
  TDuplicationForm& offsets = form->Editing().OffsetsWindow();
  ASSERT_TRUE(offsets.isVisible());
  EXPECT_EQ(offsets.windowTitle(), "Move Sound Sytem");
  EXPECT_EQ(offsets.width(), 436);  // with the system's picture
  const auto* picture = offsets.findChild<QLabel*>("Image1");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(picture->pixmap().isNull());
  Screenshot(*form, "kinds_4_move_sound_system.png");
  offsets.Edit(TOffsetEdit::XCabOffset).setText("2");
  offsets.OkClicked();
  EXPECT_FALSE(offsets.isVisible());
  EXPECT_NEAR(project.Cabinets[0]->Position().X, x + 2, 1e-4);
}

}  // namespace
}  // namespace lumira
