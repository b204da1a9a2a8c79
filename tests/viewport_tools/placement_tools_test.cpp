// The placement tools driven with rays on a floor plane and on a cabinet,
// with recording builders.
#include "viewport_tools/placement_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene3d/dummy.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "scene/ze_control3d.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

// The fixture has a large thin floor plane tagged InputTop under a dummy root. The recording fake
// serves as both hosts, and the reference members below alias its fields for shorter assertions.
class PlacementTools : public ::testing::Test {
protected:
  PlacementTools() {
    // The top input plane: the floor, turned as the window turns it.
    floor = root.AddObject(std::make_unique<TControl3D>());
    floor->SetTagString("InputTop");
    floor->SetWidth(2000);
    floor->SetHeight(2000);
    floor->SetDepth(0.0001f);
    floor->SetRotationAngleX(270);
    tools.SetHosts(fake, fake);
  }
  // A press (and the move before it) straight down onto (x, z).
  void ClickFloor(float x, float z, TMouseButton button = TMouseButton::mbLeft) {
    const TSceneRay ray{{x, -10, z}, {0, 1, 0}};
    // The scene ray is converted into the floor's own frame, as the handlers expect local rays.
    const TLocalRay local = LocalRayOf(*floor, ray);
    // Every tool's handlers are called; only the running tool acts. The moves come before the
    // presses because a press places at the point the last move found.
    tools.InsertingCabinetOnMouseMove(*floor, local.Pos, local.Dir);
    tools.InsertingSurfacePointOnMouseMove(*floor, local.Pos, local.Dir);
    tools.InsertingMicOnMouseDown(*floor, button, local.Pos, local.Dir);
    tools.InsertingCabinetOnMouseDown(*floor, button, local.Pos, local.Dir);
    tools.InsertingOrnamentOnMouseDown(*floor, button, local.Pos, local.Dir);
    tools.InsertingSurfacePointOnMouseDown(*floor, button, local.Pos, local.Dir);
  }

  TDummy root;
  TControl3D* floor = nullptr;
  test::TRecordingPlacement fake;
  TPlacementTools tools;
  // These references bind to the fake, which is declared just above them, so it is already
  // constructed.
  std::optional<TModelToPlace>& cabinetModel = fake.CabinetToPlace;
  bool& builderMakes = fake.BuilderMakes;
  bool& layerAnswer = fake.LayerAnswer;
  std::vector<TPlacement>& placed = fake.Placed;
  std::vector<std::unique_ptr<TZeControl3D>>& made = fake.Made;
  std::vector<TPoint3D>& mics = fake.Mics;
  std::vector<std::vector<TPoint3D>>& zones = fake.Zones;
  TZeControl3D*& selected = fake.Selected;
  bool& zonesHitTest = fake.ZonesHitTest;
  bool& planesHitTest = fake.PlanesHitTest;
};

// Starting the cabinet tool turns on plane hit-testing. The cabinet keeps the hit point's X and Z
// and is lifted to Y -0.25.
TEST_F(PlacementTools, ACabinetLandsOnTheHitPointOfThePlaneAndIsSelectedAlone) {
  tools.Start(TPlacementTool::Cabinet);
  EXPECT_TRUE(planesHitTest);
  EXPECT_TRUE(tools.IsInsertigInViewPort3D());
  ClickFloor(2, 3);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed[0].Position.X, 2.0f, 1e-4);
  EXPECT_NEAR(placed[0].Position.Y, -0.25f, 1e-3);
  EXPECT_NEAR(placed[0].Position.Z, 3.0f, 1e-4);
  EXPECT_EQ(selected, made[0].get());
  // The tool stays for the next press; a right press places nothing.
  ClickFloor(5, 3, TMouseButton::mbRight);
  ClickFloor(6, 3);
  EXPECT_EQ(placed.size(), 2u);
  EXPECT_EQ(tools.Running(), TPlacementTool::Cabinet);
}

// RotZNB 10 shows as -10 on Y and RotYNB 5 as -5 on Z. In absolute mode every insert gets that
// offset and the count stays 1. In incremental mode the count multiplies it: 2 gives (0, -20, -10)
// and 3 gives (0, -30, -15), and cabinets and ornaments share one count.
TEST_F(PlacementTools, IncrementalTurnsCountCabinetsAndOrnamentsAlike) {
  TInsertOffset& offset = tools.InsertOffset;
  offset.RotZNB = 10;
  offset.RotYNB = 5;
  // "Absolute" at start: one offset for every insertion.
  tools.Start(TPlacementTool::Cabinet);
  ClickFloor(0, 0);
  ClickFloor(1, 0);
  EXPECT_EQ(placed[0].Rotation, TPoint3D(0, -10, -5));
  EXPECT_EQ(placed[1].Rotation, TPoint3D(0, -10, -5));
  EXPECT_EQ(offset.AcumOffRBTag, 1);

  offset.SetIncremental(true);
  offset.AcumOffRBTag = 2;
  ClickFloor(0, 0);
  EXPECT_EQ(placed.back().Rotation, TPoint3D(0, -20, -10));
  EXPECT_EQ(offset.AcumOffRBTag, 3);
  tools.Start(TPlacementTool::Ornament);
  ClickFloor(0, 0);
  EXPECT_EQ(placed.back().Rotation, TPoint3D(0, -30, -15));
  EXPECT_EQ(offset.AcumOffRBTag, 4);
  // Back to "Absolute": the count starts again from one.
  offset.SetIncremental(false);
  EXPECT_EQ(offset.AcumOffRBTag, 1);
}

// When the builder makes nothing, the placement is still recorded, but there is no selection and
// the count stays at 1.
TEST_F(PlacementTools, ABuilderThatMakesNothingLeavesSelectionAndCountAlone) {
  builderMakes = false;
  tools.InsertOffset.SetIncremental(true);
  tools.Start(TPlacementTool::Cabinet);
  ClickFloor(0, 0);
  EXPECT_EQ(placed.size(), 1u);
  EXPECT_EQ(selected, nullptr);
  EXPECT_EQ(tools.InsertOffset.AcumOffRBTag, 1);
  // A model missing from the library places nothing at all.
  cabinetModel.reset();
  ClickFloor(0, 0);
  EXPECT_EQ(placed.size(), 1u);
}

// When the layer question is answered no, the ornament is not placed at all.
TEST_F(PlacementTools, AnOrnamentOnAHiddenLayerAsksAndNoPlacesNothing) {
  layerAnswer = false;
  tools.Start(TPlacementTool::Ornament);
  ClickFloor(1, 1);
  EXPECT_TRUE(placed.empty());
}

TEST_F(PlacementTools, AMicrophoneIsMadeAtThePointWithoutTouchingTheSelection) {
  tools.Start(TPlacementTool::Mic);
  ClickFloor(4, -2);
  ASSERT_EQ(mics.size(), 1u);
  EXPECT_NEAR(mics[0].X, 4.0f, 1e-4);
  EXPECT_NEAR(mics[0].Z, -2.0f, 1e-4);
  EXPECT_EQ(selected, nullptr);
  EXPECT_TRUE(placed.empty());
}

// Four presses only add points. Pressing again on the first point closes them into one zone of
// four, ends the tool and swaps hit-testing from planes to zones.
TEST_F(PlacementTools, AnOutlineOfFourPointsClosesIntoAZone) {
  tools.Start(TPlacementTool::SurfacePoint);
  ClickFloor(0, 0);
  ClickFloor(4, 0);
  ClickFloor(4, 4);
  ClickFloor(0, 4);
  EXPECT_TRUE(zones.empty());
  // Back on the first point.
  ClickFloor(0, 0);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].size(), 4u);
  EXPECT_EQ(tools.Running(), TPlacementTool::None);
  EXPECT_TRUE(zonesHitTest);
  EXPECT_FALSE(planesHitTest);
}

// Switching from the outline tool with three points ends it, which makes a zone before the
// microphone tool starts.
TEST_F(PlacementTools, StartingAnotherToolEndsTheRunningOne) {
  tools.Start(TPlacementTool::SurfacePoint);
  ClickFloor(0, 0);
  ClickFloor(4, 0);
  ClickFloor(4, 4);
  tools.Start(TPlacementTool::Mic);
  EXPECT_EQ(zones.size(), 1u);  // three points made a zone on the way out
  EXPECT_EQ(tools.Running(), TPlacementTool::Mic);
  // Ending the insertion leaves no tool running in the viewport.
  tools.EndInsertionInViewPort3D();
  EXPECT_FALSE(tools.IsInsertigInViewPort3D());
}

}  // namespace
}  // namespace lumira
