// Where cabinets and ornaments placed with the mouse land.
#include "viewport_tools/placement_geometry.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

void ExpectNear(const TPoint3D& a, const TPoint3D& b) {
  EXPECT_NEAR(a.X, b.X, 1e-5);
  EXPECT_NEAR(a.Y, b.Y, 1e-5);
  EXPECT_NEAR(a.Z, b.Z, 1e-5);
}

const TBoxSize kModel{1.0, 0.5, 0.4};

TEST(CabinetPlacement, StandsOnThePointTurnedByThePanelTimesTheCount) {
  const TPanelTurn turn{10.0, 5.0, 2};
  const TPlacement onPlane = PlaceCabinet(kModel, {}, TDropTarget::Plane, {2, 0, 3}, nullptr, turn);
  ExpectNear(onPlane.Position, {2, -0.25, 3});
  ExpectNear(onPlane.Rotation, {0, -20, -10});
  // A zone's surface is the listening height already: no lift. The
  // origin centre is taken off.
  const TPlacement onZone = PlaceCabinet(kModel, {0.1f, 0, 0}, TDropTarget::ZoneSurface, {2, -1, 3}, nullptr, {});
  ExpectNear(onZone.Position, {1.9f, -1, 3});
}

TEST(CabinetPlacement, StacksOnTheTopFaceOrInFrontOfAnotherCabinet) {
  TStackBase base;
  base.Position = {0, -1, 0};
  base.Model = kModel;
  const TPlacement top = PlaceCabinet(kModel, {}, TDropTarget::CabinetMesh, {0.1f, -1.25f, 0.05f}, &base, {});
  ExpectNear(top.Position, {0, -1.5f, 0});
  ExpectNear(top.Rotation, {0, 0, 0});
  // A wider cabinet on the front face: centred across the widths, in front.
  const TBoxSize wide{2.0, 0.5, 0.4};
  const TPlacement front = PlaceCabinet(wide, {}, TDropTarget::CabinetMesh, {0.1f, -1.0f, -0.2f}, &base, {});
  ExpectNear(front.Position, {-0.5f, -1, -0.4f});
  // The base's turn carries over.
  base.RotY = 90;
  const TPlacement turned = PlaceCabinet(kModel, {}, TDropTarget::CabinetMesh, {0, -1.25f, 0}, &base, {});
  ExpectNear(turned.Rotation, {0, 90, 0});
  ExpectNear(turned.Position, {0, -1.5f, 0});
}

TEST(OrnamentPlacement, LiftedToTheZonesListeningHeightAboutItsOrigin) {
  const TPanelTurn turn{10.0, 0.0, 1};
  const TPlacement onZone = PlaceOrnament({0.5f, 0.2f, 0}, {2, -1, 3}, 1.7, turn);
  ExpectNear(onZone.Position, {1.5f, -1 + 1.7f - 0.2f, 3});
  ExpectNear(onZone.Rotation, {0, -10, 0});
  ExpectNear(PlaceOrnament({}, {2, 0, 3}, std::nullopt, {}).Position, {2, 0, 3});
}

}  // namespace
}  // namespace lumira
