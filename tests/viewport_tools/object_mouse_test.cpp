// The scene objects' mouse handlers driven with rays through the viewport's
// dispatch: a press selects, the placement tools land on objects, Alt only
// records, a locked object refuses a drag, a drag's release commits,
// releases without a pressed object are harmless, a dragged microphone
// commits its place, and a removed microphone is forgotten.
#include "viewport_tools/object_mouse.h"

#include <gtest/gtest.h>

#include "document/document_fixture.h"
#include "model/zone_object.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_layer.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

class ObjectMouse : public DocumentFixture {
protected:
  // Change notifications are switched on so the subscription below sees them. The subscription
  // keeps, in order, the control of each Changed notification that carries the Position bit, so
  // placedObjects records what the tools commit and nothing else.
  ObjectMouse() {
    document.SetDisableOnChange(false);
    // The recording placement fake serves as both hosts, so a microphone placed through the
    // placement tools lands in placer.Mics.
    placement.SetHosts(placer, placer);
    mouse.SetHost(host);
    positions = document.Subscribe([this](const TChange& change) {
      if (change.Kind == TChangeKind::Changed && (change.Fields & FieldBit::Position) != 0)
        placedObjects.push_back(change.Object.Control());
    });
  }
  // Removes the nodes the tests added to the scene (zone objects, microphone cones) before the
  // fixture's document goes away.
  ~ObjectMouse() override { scene.DeleteChildren(); }
  // A zone of 4 x 3 on the floor, its surface carrying the zone handlers.
  TMappingZone* FloorZone() {
    TMappingZone* zone = Zone();
    // Builds the zone's scene object in this fixture's scene and binds its surface as a Zone node,
    // so presses that the dispatch routes there reach the zone handlers.
    BuildZoneObject(*project, *zone, scene);
    mouse.Bind(*ZoneSurface(*zone), TMouseKind::Zone);
    return zone;
  }
  // Straight down onto (x, z).
  static TSceneRay Down(float x, float z) { return {{x, -10, z}, {0, 1, 0}}; }
  void Click(const TSceneRay& ray, TShiftState shift = 0) {
    // The press carries ssLeft because the button is held; the release carries only the extra
    // shift because the button is up by then.
    dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft | shift, 0, 0, ray);
    dispatch.MouseUp(TMouseButton::mbLeft, shift, 0, 0, ray);
  }

  // Members are built in declaration order: the dispatch needs the scene, the rig needs the
  // builders, and the mouse needs the rig and the placement tools. Reordering them would hand
  // references to objects not yet constructed.
  TDummy scene;
  TMouseDispatch dispatch{scene};
  test::TProjectBuilders builders{*project};
  test::TSelectionRig rig{document, builders};
  test::TRecordingPlacement placer{project.get()};
  TPlacementTools placement;
  test::TRecordingObjectMouseHost host;
  TObjectMouse mouse{{document, rig.selection, placement, rig.drag, rig.paste}};
  TSubscription positions;
  std::vector<TControl3D*> placedObjects;
};

// A plain left click straight down onto (2, 0), which lies inside the 4 x 3 floor zone.
TEST_F(ObjectMouse, AClickOnAZoneSelectsItAndMakesItTheClickedObject) {
  TMappingZone* zone = FloorZone();
  Click(Down(2, 0));
  EXPECT_TRUE(zone->IsObjectSelected());
  EXPECT_EQ(document.SelectedObjList().Last(), zone);
  EXPECT_EQ(document.AcousticPrjItemClicked(), zone);
  // ViewportUps counts the releases that reach the host; one click gives one.
  EXPECT_EQ(host.ViewportUps, 1);
  // A press on a zone refreshes the memory read-out.
  EXPECT_EQ(host.MemoryShown, 1);
}

// While the microphone tool runs, the zone press goes to the placement tools rather than the
// selection. The microphone lands at the hit point (2, 0.5) on the floor.
TEST_F(ObjectMouse, WhilePlacingAMicrophoneAZonePressPlacesItWithoutSelecting) {
  TMappingZone* zone = FloorZone();
  placement.Start(TPlacementTool::Mic);
  Click(Down(2, 0.5f));
  EXPECT_FALSE(zone->IsObjectSelected());
  ASSERT_EQ(placer.Mics.size(), 1u);
  EXPECT_NEAR(placer.Mics[0].X, 2.0f, 1e-4);
  EXPECT_NEAR(placer.Mics[0].Z, 0.5f, 1e-4);
}

TEST_F(ObjectMouse, AnAltPressOnlyRecordsWhereItBegan) {
  TMappingZone* zone = FloorZone();
  // The press is made at screen (30, 40) with Alt held; those screen coordinates, not the ray, are
  // what gets recorded.
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft | TShift::ssAlt, 30, 40, Down(2, 0));
  EXPECT_EQ(mouse.AltDupMouseDown(), TPointF(30, 40));
  EXPECT_FALSE(zone->IsObjectSelected());
}

// A Shift drag of a zone whose layer is locked leaves the zone where it is and shows the crNo
// cursor. Unlocking the layer in the middle of the drag lets the next move take effect.
TEST_F(ObjectMouse, ALockedLayerRefusesADragOfItsObject) {
  TMappingZone* zone = FloorZone();
  Click(Down(2, 0));
  TZeLayer layer;
  zone->SetMyLayer(&layer);
  layer.SetIsLocked(true);
  const TPoint3D at = zone->GraphicalObject->Position();
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft | TShift::ssShift, 0, 0, Down(2, 0));
  dispatch.MouseMove(TShift::ssLeft | TShift::ssShift, 5, 0, Down(2.5f, 0));
  EXPECT_EQ(zone->GraphicalObject->Position(), at);
  EXPECT_EQ(host.Cursor, crNo);
  layer.SetIsLocked(false);
  dispatch.MouseMove(TShift::ssLeft | TShift::ssShift, 6, 0, Down(2.6f, 0));
  EXPECT_NE(zone->GraphicalObject->Position(), at);
  // The zone is detached before the stack-local layer is destroyed at the end of the test.
  zone->SetMyLayer(nullptr);
}

// A click alone commits no position. A Shift drag commits the zone exactly once, on its release,
// and a later click adds nothing more.
TEST_F(ObjectMouse, TheReleaseOfAZoneDragCommitsItAndAClickDoesNot) {
  TMappingZone* zone = FloorZone();
  Click(Down(2, 0));
  EXPECT_TRUE(placedObjects.empty());
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft | TShift::ssShift, 0, 0, Down(2, 0));
  dispatch.MouseMove(TShift::ssLeft | TShift::ssShift, 5, 0, Down(2.5f, 0));
  dispatch.MouseUp(TMouseButton::mbLeft, TShift::ssShift, 5, 0, Down(2.5f, 0));
  EXPECT_EQ(placedObjects, std::vector<TControl3D*>{zone});
  // The drag from x 2 to x 2.5 has moved the zone's start point away from the origin.
  EXPECT_NE(zone->XYZBegin(), TPoint3D(0, 0, 0));
  Click(Down(2, 0));
  EXPECT_EQ(placedObjects.size(), 1u);
}

TEST_F(ObjectMouse, GroupReleasesAfterAPressOnEmptySpaceAreHarmless) {
  TControl3D node;
  document.SetAcousticPrjItemClicked(nullptr);
  // The clicked object is cleared first, so each release finds no pressed object.
  mouse.MouseUp(TMouseKind::Cluster, node, TMouseButton::mbLeft, 0, 0, 0);
  mouse.MouseUp(TMouseKind::Beam, node, TMouseButton::mbLeft, 0, 0, 0);
  mouse.MouseUp(TMouseKind::ArrayElement, node, TMouseButton::mbLeft, 0, 0, 0);
  // The cluster and beam releases still report to the host, while the array-element release stops
  // before doing so, which gives 2 and not 3.
  EXPECT_EQ(host.ViewportUps, 2);  // the array's release stops without its array
}

// Removing the project's microphone clears the mouse's clicked microphone. The later release must
// then find nothing to act on.
TEST_F(ObjectMouse, APressedMicrophoneIsForgottenWhenItIsRemoved) {
  TMicPoint* mic = Mic();
  TControl3D* cone = scene.AddObject(std::make_unique<TControl3D>());
  cone->SetTagObject(mic);
  mouse.BindMic(*cone);
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 0, 0, Down(0, 0));
  ASSERT_EQ(mouse.ClickedMic(), mic);
  project->RemoveMic(mic);
  EXPECT_EQ(mouse.ClickedMic(), nullptr);
  mouse.MicMouseUp();  // nothing left to touch
}

// A captured microphone cone dragged across the floor zone slides to the point under the new ray,
// (1, 1). The move commits through the change path, so the subscription sees the microphone
// itself.
TEST_F(ObjectMouse, AMicrophoneDraggedSlidesOnTheNearestZone) {
  FloorZone();
  TMicPoint* mic = Mic();
  TControl3D* cone = scene.AddObject(std::make_unique<TControl3D>());
  cone->SetTagObject(mic);
  cone->SetPosition({2, -5, 0});  // above the zone's listening surface
  mouse.BindMic(*cone);
  // With auto-capture on, the dispatch hands the cone every later move after the press, even when
  // the ray leaves its mesh.
  cone->SetAutoCapture(true);
  dispatch.MouseDown(TMouseButton::mbLeft, TShift::ssLeft, 0, 0, Down(2, 0));
  EXPECT_EQ(dispatch.Captured(), cone);
  dispatch.MouseMove(TShift::ssLeft, 0, 0, Down(1, 1));
  // The microphone's place goes through the commit path: its row hears it.
  EXPECT_EQ(placedObjects, std::vector<TControl3D*>{mic});
  EXPECT_NEAR(mic->Position().X, 1.0f, 1e-4);
  EXPECT_NEAR(mic->Position().Z, 1.0f, 1e-4);
  // The cone follows the microphone, so the drawing and the model agree.
  EXPECT_NEAR(cone->Position().X, 1.0f, 1e-4);
}

// Only a zone surface is reported as a zone target, with the zone's listening level. A node tagged
// with a cluster falls back to the plane target and carries neither a level nor a rotation.
TEST_F(ObjectMouse, OnlyAZoneGivesItsHeightAndTurnToPlacedThings) {
  TMappingZone* zone = FloorZone();
  const TDropInfo onZone = DropInfoOf(*project, *ZoneSurface(*zone));
  EXPECT_EQ(onZone.Target, TDropTarget::ZoneSurface);
  EXPECT_EQ(onZone.ZoneListenLevel, zone->ListenLevel());
  // A node tagged with another kind of object is no zone.
  TControl3D clusterMesh;
  clusterMesh.SetTagObject(Cluster(1));
  const TDropInfo onCluster = DropInfoOf(*project, clusterMesh);
  EXPECT_EQ(onCluster.Target, TDropTarget::Plane);
  EXPECT_FALSE(onCluster.ZoneListenLevel);
  EXPECT_FALSE(onCluster.ZoneRotation);
}

TEST_F(ObjectMouse, ACabinetMeshIsStackedAgainst) {
  TCabinet* cabinet = Single();
  TControl3D* object = scene.AddObject(std::make_unique<TDummy>());
  // The mesh is a child of the cabinet's graphical object, so the cabinet is found through the
  // mesh's parent.
  TControl3D* mesh = object->AddObject(std::make_unique<TControl3D>());
  cabinet->GraphicalObject = object;
  const TDropInfo drop = DropInfoOf(*project, *mesh);
  EXPECT_EQ(drop.Target, TDropTarget::CabinetMesh);
  ASSERT_TRUE(drop.Base);
  EXPECT_EQ(drop.Base->Position, cabinet->Position());
  EXPECT_EQ(CabinetFromSender(*project, *mesh), cabinet);
  // The cabinet's pointer into the scene is cleared before the fixture deletes the scene's
  // children.
  cabinet->GraphicalObject = nullptr;
}

}  // namespace
}  // namespace lumira
