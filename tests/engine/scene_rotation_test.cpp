// The scene graph's absolute matrices against the model's own rotation
// formulas: the engine's source orientation of a cabinet and a zone's
// listening-point offset.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/rotation3.h"
#include "platform/scene3d/matrix3d.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

constexpr float kTol = 1e-4f;

[[maybe_unused]] void ExpectNear(const TPoint3D& a, const TPoint3D& b) {
  EXPECT_NEAR(a.X, b.X, kTol);
  EXPECT_NEAR(a.Y, b.Y, kTol);
  EXPECT_NEAR(a.Z, b.Z, kTol);
}

[[maybe_unused]] bool Near(const TPoint3D& a, const TPoint3D& b) {
  return std::abs(a.X - b.X) < kTol && std::abs(a.Y - b.Y) < kTol && std::abs(a.Z - b.Z) < kTol;
}

// The engine works in pixels with Y and Z pointing the other way from the
// scene (a half turn about X); this brings an engine direction to the scene.
TPoint3D EngineToScene(const TPoint3D& p) { return {p.X, -p.Y, -p.Z}; }

using SceneRotationTest = ProjectFixture;

// Direction of the local +X axis (a source's axis) in scene coordinates,
// from absolute rotations as the engine applies them (world to local
// p x Y(ry) x Z(rz) x X(rx)).
TPoint3D ModelAxis(double rx, double ry, double rz) {
  const TRotation3 worldToLocal = TRotation3::Y(static_cast<float>(ry))
                                      .Then(TRotation3::Z(static_cast<float>(rz)))
                                      .Then(TRotation3::X(static_cast<float>(rx)));
  return EngineToScene(worldToLocal.Inverse().Apply({1, 0, 0}));
}

TEST_F(SceneRotationTest, Explore) {
  const TPoint3D angles[] = {{0, 0, 30}, {0, 40, 0}, {0, 40, 30}, {25, 0, 0}, {25, 40, 30}};
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  TMappingZone* zone = AddZone(4, 4);
  for (const TPoint3D& a : angles) {
    cab->SetRotX(a.X);
    cab->SetRotationAngle({0, a.Y, a.Z});
    cab->SetPlacementType(cab->PlacementType() == TCabPlacement::zeaVertical ? TCabPlacement::zeaHorizontal
                                                                               : TCabPlacement::zeaVertical);
    cab->SetPlacementType(cab->Model()->DefaultPlacement);
    const TPoint3D axisModel =
        ModelAxis(cab->AbsoluteRotationRadX(), cab->AbsoluteRotationRadY(), cab->AbsoluteRotationRadZ());
    const TPoint3D axisScene = cab->AbsoluteMatrix().TransformDirection({1, 0, 0});
    std::printf("cab %g %g %g abs %g %g %g model %g %g %g scene %g %g %g\n", a.X, a.Y, a.Z,
                cab->AbsoluteRotationRadX(), cab->AbsoluteRotationRadY(), cab->AbsoluteRotationRadZ(), axisModel.X,
                axisModel.Y, axisModel.Z, axisScene.X, axisScene.Y, axisScene.Z);
    zone->SetRotationAngle(a);
    const TPoint3D up{0, zone->ListenLevel() + zone->Height(), 0};
    const TPoint3D listenScene = zone->AbsoluteMatrix().TransformDirection(up);
    const TPoint3D l = zone->ListenPointAbs();
    std::printf("zone model %g %g %g scene %g %g %g\n", l.X, l.Y, l.Z, listenScene.X, listenScene.Y,
                listenScene.Z);
  }
}

}  // namespace
}  // namespace lumira
