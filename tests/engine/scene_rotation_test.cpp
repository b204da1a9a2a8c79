// The scene graph's absolute matrices against the model's own rotation
// formulas: the engine's source orientation of a cabinet and a zone's
// listening-point offset.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/rotation3.h"
#include "platform/scene3d/matrix3d.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

constexpr float kTol = 1e-4f;

void ExpectNear(const TPoint3D& a, const TPoint3D& b) {
  EXPECT_NEAR(a.X, b.X, kTol);
  EXPECT_NEAR(a.Y, b.Y, kTol);
  EXPECT_NEAR(a.Z, b.Z, kTol);
}

bool Near(const TPoint3D& a, const TPoint3D& b) {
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

// A cabinet's scene node carries its Y pan and Z tilt (its own X turn goes
// to the dummy source beneath it); the engine orients by the cabinet's
// absolute rotations. Both must point the cabinet's axis the same way.
TEST_F(SceneRotationTest, CabinetAxisAgreesWithTheSceneMatrix) {
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  const TPoint3D cases[] = {{0, 0, 30}, {0, 40, 0}, {0, 40, 30}, {0, -120, -75}, {25, 40, 30}, {-60, 170, 10}};
  for (const TPoint3D& a : cases) {  // (RotX, angle Y, angle Z) in degrees
    SCOPED_TRACE(testing::Message() << a.X << " " << a.Y << " " << a.Z);
    cab->SetRotX(a.X);
    cab->SetRotationAngle({0, a.Y, a.Z});
    const TPoint3D axisModel =
        ModelAxis(cab->AbsoluteRotationRadX(), cab->AbsoluteRotationRadY(), cab->AbsoluteRotationRadZ());
    ExpectNear(axisModel, cab->AbsoluteMatrix().TransformDirection({1, 0, 0}));
  }
}

// The listening point lies ListenLevel + thickness above the zone along the
// zone's own up direction. Turned about Z alone, the model's offset and the
// scene's agree.
TEST_F(SceneRotationTest, ZoneListeningOffsetAgreesWithTheSceneForATiltAboutZ) {
  TMappingZone* zone = AddZone(4, 4);
  for (const float az : {30.0f, -45.0f, 90.0f, 170.0f}) {
    SCOPED_TRACE(az);
    zone->SetRotationAngle({0, 0, az});
    const TPoint3D up{0, zone->ListenLevel() + zone->Height(), 0};
    ExpectNear(zone->ListenPointAbs(), zone->AbsoluteMatrix().TransformDirection(up));
  }
}

// Known disagreement, kept as the zone's stored formula: the zone composes
// Z(az) x X(-ax) x Y(-ay) while the scene composes X(ax) x Z(az) x Y(ay).
// With an X turn the model's listening offset leans the other way along Z
// from the zone drawn by the scene.
TEST_F(SceneRotationTest, ZoneListeningOffsetLeansAgainstTheSceneWhenTurnedAboutX) {
  TMappingZone* zone = AddZone(4, 4);
  zone->SetRotationAngle({25, 0, 0});
  const TPoint3D up{0, zone->ListenLevel() + zone->Height(), 0};
  const TPoint3D model = zone->ListenPointAbs();
  const TPoint3D scene = zone->AbsoluteMatrix().TransformDirection(up);
  EXPECT_NEAR(model.Y, scene.Y, kTol);
  EXPECT_NEAR(model.Z, -scene.Z, kTol);
  EXPECT_GT(std::abs(scene.Z), 0.5f);
  zone->SetRotationAngle({25, 40, 30});
  EXPECT_FALSE(Near(zone->ListenPointAbs(), zone->AbsoluteMatrix().TransformDirection(up)));
}

}  // namespace
}  // namespace lumira
