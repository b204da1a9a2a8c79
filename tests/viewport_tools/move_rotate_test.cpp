// Move and rotate of the selection as one rigid group.
#include "viewport_tools/move_rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/document_fixture.h"
#include "model/zone_object.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

class MoveRotate : public DocumentFixture {
protected:
  void Turn(std::vector<TZeControl3D*> objects, TPoint3D position, TPoint3D rotation) {
    MoveAndRotate(document, objects, {position, rotation});
  }
  static TPoint3D Scene(const TMappingZone& zone) {
    const TPoint3D b = zone.XYZBegin();
    return {b.X, -b.Y, b.Z};
  }
  static float Distance(const TPoint3D& a, const TPoint3D& b) {
    const TPoint3D d = a - b;
    return std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  }
};

TEST_F(MoveRotate, GroupsTurnAboutTheCentreOfTheirPositions) {
  TCabArray* alone = FlownArray(1);
  alone->SetPosition({3, -2, 1});
  Turn({alone}, {}, {0, 90, 0});
  EXPECT_NEAR(Distance(alone->Position(), {3, -2, 1}), 0, 1e-4);
  EXPECT_FLOAT_EQ(alone->RotationAngle().Y, 90);
  TCabArray* left = FlownArray(1);
  TCabArray* right = FlownArray(1);
  left->SetPosition({0, 0, 0});
  right->SetPosition({10, 0, 0});
  Turn({left, right}, {}, {0, 180, 0});
  EXPECT_NEAR(left->Position().X, 10, 1e-4);
  EXPECT_NEAR(right->Position().X, 0, 1e-4);
  EXPECT_FLOAT_EQ(left->RotationAngle().Y, 180);
  // A turn below the threshold does nothing.
  Turn({left}, {}, {0, 0.00005f, 0});
  EXPECT_FLOAT_EQ(left->RotationAngle().Y, 180);
}

TEST_F(MoveRotate, AZoneAndACabinetTurnAsOneRigidGroupAndTheZoneRisesWithTheHeight) {
  TMappingZone* zone = Zone();
  zone->SetXYZBegin({1, 2, 0});  // 2 m up
  TCabinet* cabinet = Single();
  cabinet->SetPosition({4, -5, 3});  // 5 m up
  const float before = Distance(Scene(*zone), cabinet->Position());
  for (const TPoint3D turn : {TPoint3D{30, 0, 0}, TPoint3D{0, 0, 40}, TPoint3D{10, 20, 30}}) {
    Turn({zone, cabinet}, {}, turn);
    EXPECT_NEAR(Distance(Scene(*zone), cabinet->Position()), before, 1e-3);
  }
  const float y = zone->XYZBegin().Y;
  Turn({zone}, {0, -1, 0}, {});  // the dialog's height of 1 m
  EXPECT_NEAR(zone->XYZBegin().Y, y + 1, 1e-5);
}

TEST_F(MoveRotate, LockedMembersStayButCountInTheCentre) {
  TCabArray* free = FlownArray(1);
  TCabArray* onLockedLayer = FlownArray(1);
  free->SetPosition({0, 0, 0});
  onLockedLayer->SetPosition({2, 0, 0});
  TZeLayer layer;
  onLockedLayer->SetMyLayer(&layer);
  layer.SetIsLocked(true);
  Turn({free, onLockedLayer}, {}, {0, 90, 0});
  EXPECT_NEAR(Distance(onLockedLayer->Position(), {2, 0, 0}), 0, 1e-5);
  EXPECT_NEAR(Distance(free->Position(), {1, 0, 0}), 1, 1e-4);  // turned about (1, 0, 0)
  EXPECT_GT(Distance(free->Position(), {0, 0, 0}), 1);
  onLockedLayer->SetMyLayer(nullptr);
}

// The hit points follow a turn, once the group has moved: the cabinet's
// own, and that of a cabinet whose zone moved away.
TEST_F(MoveRotate, HitPointsFollowTheGroupOnceItHasMoved) {
  TDummy scene;
  TMappingZone* zone = Zone();  // its listening surface 1.8 m up
  BuildZoneObject(*project, *zone, scene);
  TCabinet* cabinet = Single();
  cabinet->SetPosition({2, -2, 1.5f});
  project->RecalcHitPoints();
  ASSERT_EQ(cabinet->HitPointZoneThrow, nullptr);  // its axis runs level
  Turn({cabinet}, {}, {0, 0, 90});
  EXPECT_EQ(cabinet->HitPointZoneThrow, zone);
  EXPECT_NEAR(cabinet->HitPointAbsThrow.Y, -1.8f, 1e-3);
  Turn({zone}, {20, 0, 0}, {});
  EXPECT_EQ(cabinet->HitPointZoneThrow, nullptr);
  scene.DeleteChildren();
}

}  // namespace
}  // namespace lumira
