// The mouse's ray as four-component vectors, and the nearest node along it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene3d/dummy.h"
#include "viewport_tools/mouse_ray.h"
#include "viewport_tools/nearest_pick.h"

namespace lumira {
namespace {

TEST(MouseRay, LengthsCountAllFourComponents) {
  EXPECT_DOUBLE_EQ(Length4(TVector3D(2, 0, 0, 1)), std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(Length4(TVector3D(0, 3, 4, 0)), 5.0);
}

TEST(MouseRay, PositionFromTheMouseIsTheRayPointAtTheCameraDistanceMasked) {
  // Origin (0, 0, -3) (|O| = sqrt(10) with W), direction +Z: C + |O| D.
  const TVector3D pos(0, 0, -3, 1), dir(0, 0, 1, 0);
  const TPoint3D camera(1, -2, -3);
  const TPoint3D p = PositionFromMouseRay(pos, dir, camera, {1, 1, 1});
  EXPECT_NEAR(p.X, 1.0f, 1e-5);
  EXPECT_NEAR(p.Y, -2.0f, 1e-5);
  EXPECT_NEAR(p.Z, -3.0f + std::sqrt(10.0f), 1e-5);
  // The top view's mask keeps the height out.
  EXPECT_EQ(PositionFromMouseRay(pos, dir, camera, {1, 0, 1}).Y, 0.0f);
  const TPoint3D reach = RayReach(TVector3D(0, 3, 0, 0), TVector3D(1, 0, 0, 0), {1, 1, 0});
  EXPECT_EQ(reach, TPoint3D(3, 0, 0));
}

class Nearest : public ::testing::Test {
protected:
  TControl3D* Box(const TPoint3D& at) {
    TControl3D* node = root.AddObject(std::make_unique<TControl3D>());
    node->SetPosition(at);
    return node;
  }
  TDummy root;
};

TEST_F(Nearest, TheNearerHitAlongTheSceneRayWinsWhateverTheOrder) {
  TControl3D* zone = Box({0, 0, 2});
  TControl3D* cabinet = Box({0, 0, 6});
  const std::vector<TControl3D*> candidates{cabinet, zone};
  const TSceneRay fromFront{{0, 0, -10}, {0, 0, 1}};
  const TNearestHit hit = NearestAlongRay(candidates, fromFront);
  EXPECT_EQ(hit.Node, zone);
  EXPECT_NEAR(hit.Point.Z, 1.5f, 1e-5);
  EXPECT_EQ(hit.Ray.Pos.W, 1.0f);
  EXPECT_EQ(hit.Ray.Dir.W, 0.0f);
  // From behind, the other one is nearer: the distance runs from the ray's
  // own origin, not from where a camera sits in its parent's frame.
  const TSceneRay fromBehind{{0, 0, 20}, {0, 0, -1}};
  EXPECT_EQ(NearestAlongRay(candidates, fromBehind).Node, cabinet);
}

TEST_F(Nearest, TiesKeepTheEarlierAndHiddenNodesNeverCount) {
  TControl3D* first = Box({0, 0, 2});
  TControl3D* same = Box({0, 0, 2});
  TControl3D* hidden = Box({0, 0, -5});
  hidden->SetVisible(false);
  const std::vector<TControl3D*> candidates{nullptr, hidden, first, same};
  EXPECT_EQ(NearestAlongRay(candidates, {{0, 0, -10}, {0, 0, 1}}).Node, first);
  EXPECT_EQ(NearestAlongRay(candidates, {{5, 0, -10}, {0, 0, 1}}).Node, nullptr);
}

TEST_F(Nearest, ASceneRayComesBackFromANodesCoordinates) {
  TControl3D* node = Box({3, 0, 0});
  node->SetRotationAngleY(90);
  const TSceneRay ray{{1, 2, -10}, {0, 0, 1}};
  const TLocalRay local = LocalRayOf(*node, ray);
  const TSceneRay back = SceneRayOf(*node, local.Pos, local.Dir);
  EXPECT_NEAR(back.Pos.Distance(ray.Pos), 0.0, 1e-4);
  EXPECT_NEAR(back.Dir.Distance(ray.Dir), 0.0, 1e-4);
}

}  // namespace
}  // namespace lumira
