// The scene against the model's own rotation formulas: the engine's source
// orientation of a cabinet, and the cells of a turned zone against the
// listening surface of the zone's 3D object.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/cabinet_map.h"
#include "engine/rotation3.h"
#include "model/hit_points.h"
#include "model/zone_object.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/matrix3d.h"
#include "project_fixture.h"
#include "reference_map.h"
#include "scene/ze_extruded_shape3d.h"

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

// Where the engine computes cell (x, y) of a zone, in the scene. The engine
// measures a cell c against a source's absolute pixels s, which are the
// source's scene position (X, -Y, Z) / cell, as (c.x - s.x, c.y + s.y,
// c.z + s.z): the cell lies where that difference vanishes.
TPoint3D EngineCell(const TMappingZone& zone, float cell, int x, int y) {
  const TRotation3 m = ZoneRotation(zone);
  const TPoint3D o = m.Apply({zone.PosBeginPx.X, -zone.PosBeginPx.Y, -zone.PosBeginPx.Z});
  const float h = static_cast<float>(zone.DepthPixels() / 2.0);
  const TPoint3D c =
      m.Inverse().Apply({static_cast<float>(x) + o.X + 0.5f, o.Y, static_cast<float>(y) - h + o.Z + 0.5f});
  return TPoint3D{c.X, c.Y, -c.Z} * cell;
}

// The same cell on the listening surface of the zone's shape, in the
// shape's frame: the length from -Width/2, the depth centred, at the
// listening surface's level.
TPoint3D ShapeCell(const TMappingZone& zone, const TZeExtrudedShape3D& shape, float cell, int x, int y) {
  const float h = static_cast<float>(zone.DepthPixels() / 2.0);
  return {-zone.Width() / 2 + (static_cast<float>(x) + 0.5f) * cell, (static_cast<float>(y) + 0.5f - h) * cell,
          shape.Levels().Listening};
}

class ZoneCellsTest : public ProjectFixture {
protected:
  // A 4 x 3.2 m zone, 0.5 m thick, away from the origin, with its 3D object.
  void SetUp() override {
    ProjectFixture::SetUp();
    cell = static_cast<float>(space.PixelToMeters());
    zone = AddZone(4, 3.2, {2, 1.5f, -3});
    zone->SetHeight(0.5f);
    BuildZoneObject(*project, *zone, scene);
    shape = ZoneShape(*zone);
    ASSERT_NE(shape, nullptr);
  }

  // Turns the zone and brings its 3D object along, as the zone editor does.
  void Turn(const TPoint3D& angles, bool growsUp) {
    project->ZonasCrecenParriba = growsUp;
    zone->SetRotationAngle(angles);
    zone->SetHeight(0.5f);  // the listening point follows the flag
    PlaceZoneObject(*zone);
  }

  // The zone's upward normal (its listening side) in the scene.
  TPoint3D Up() const { return shape->LocalToAbsoluteDirection(TVector3D(0, 0, -1, 0)).ToPoint3D(); }

  TDummy scene;
  float cell = 0;
  TMappingZone* zone = nullptr;
  TZeExtrudedShape3D* shape = nullptr;
};

struct TTurnCase {
  TPoint3D Angles;  // the zone's rotation angles (X, Y, Z) in degrees
  bool GrowsUp;     // the project's ZonasCrecenParriba
};

const TTurnCase kTurns[] = {
    {{0, 0, 0}, true},      {{25, 0, 0}, true},     {{0, 40, 0}, true},        {{0, 0, 30}, true},
    {{25, 40, 30}, true},   {{-60, 170, -20}, true}, {{10, -75, 85}, true},    {{25, 40, 30}, false},
    {{-60, 170, -20}, false}, {{0, 0, 30}, false},
};

// The listening surface drawn by the zone's 3D object lies where the engine
// computes the cells, and the model's listening-point offset runs from the
// zone's pivot to that surface, for zones turned about X, Y and Z together.
TEST_F(ZoneCellsTest, CellsLieOnTheListeningSurfaceOfTheZoneObject) {
  const int w = zone->WidthPixels(), d = zone->DepthPixels();
  ASSERT_EQ(w, 50);
  ASSERT_EQ(d, 40);
  for (const TTurnCase& t : kTurns) {
    SCOPED_TRACE(testing::Message() << t.Angles.X << " " << t.Angles.Y << " " << t.Angles.Z << " up " << t.GrowsUp);
    Turn(t.Angles, t.GrowsUp);
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, d - 1}, {w - 1, d - 1}, {17, 23}}) {
      ExpectNear(shape->LocalToAbsolute(ShapeCell(*zone, *shape, cell, x, y)), EngineCell(*zone, cell, x, y));
    }
    // The begin point is the pivot, at height YBegin; the listening point
    // (model axes: height up) lies above it on the listening surface.
    const TPoint3D pivot{static_cast<float>(zone->XBegin()), static_cast<float>(-zone->YBegin()),
                         static_cast<float>(zone->ZBegin())};
    const TPoint3D listen = zone->ListenPointAbs();
    ExpectNear(shape->LocalToAbsolute({-zone->Width() / 2, 0, shape->Levels().Listening}),
               pivot + TPoint3D{listen.X, -listen.Y, listen.Z});
    const float above = zone->ListenLevel() + (t.GrowsUp ? zone->Height() : 0.0f);
    ExpectNear(TPoint3D{listen.X, -listen.Y, listen.Z}, Up() * above);
  }
}

// End to end: an omnidirectional source hanging 3 m above a cell along the
// zone's normal is loudest, in the engine's map, on that cell; and its axis
// aimed down the normal hits the zone's 3D object on that cell.
TEST_F(ZoneCellsTest, SourceAboveACellIsLoudestThereAndHitsIt) {
  for (const TTurnCase& t : {TTurnCase{{25, 40, 30}, true}, TTurnCase{{-35, -120, 20}, false}}) {
    SCOPED_TRACE(testing::Message() << t.Angles.X << " " << t.Angles.Y << " " << t.Angles.Z);
    Turn(t.Angles, t.GrowsUp);
    const int cx = 12, cy = 29;
    const TPoint3D target = EngineCell(*zone, cell, cx, cy);
    const TPoint3D above = target + Up() * 3.0f;
    TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), above);
    const TSourcePoint& sp = *cab->SourcePoints.at(0);
    const TPoint3D source =
        TPoint3D{static_cast<float>(sp.XpixAbs), static_cast<float>(-sp.YpixAbs), static_cast<float>(sp.ZpixAbs)} *
        cell;
    ASSERT_NEAR(source.Distance(above), 0, 1e-4);

    const TReferenceMap map = ReferenceGetMap3D(*project, *cab, zone->ZoneIndexID);
    int best = -1;
    float loudest = 0;
    for (int x = 0; x < map.W; ++x) {
      for (int y = 0; y < map.D; ++y) {
        const size_t i = map.Index(0, x, y);
        const float p = map.Re[i] * map.Re[i] + map.Im[i] * map.Im[i];
        if (p > loudest) {
          loudest = p;
          best = x * map.D + y;
        }
      }
    }
    EXPECT_EQ(best, cx * map.D + cy);

    TDummy probe;
    const THitResult hit = CastAxisRay(probe, TVector3D(above, 1), TVector3D(Up() * -1.0f, 0),
                                       TZoneTargets(ZoneTargets(project->MappingZones)));
    EXPECT_EQ(hit.Zone, zone);
    ExpectNear(hit.Abs.ToPoint3D(), target);
  }
}

}  // namespace
}  // namespace lumira
