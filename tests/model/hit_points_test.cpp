// Axis hit points of cabinets on the zones' listening surfaces, and the
// aiming points of the automatic splay.

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <set>
#include <vector>

#include "line_array_fixture.h"
#include "model/beam_steering.h"
#include "model/cluster.h"
#include "model/hit_points.h"
#include "model/mapping_zone.h"
#include "platform/scene3d/dummy.h"
#include "platform/work_pulse.h"
#include "scene/ze_rectangle3d.h"
#include "support/counting_pulse.h"

namespace lumira {
namespace {

class HitPointsTest : public LineArrayFixture {
protected:
  // A zone whose 3D object carries its listening surface as the first
  // child's first child, as the main window builds it. The surface is
  // size x size m, its plane turned by `rotation` and placed at `position`.
  TMappingZone* AddZone(const TPoint3D& position, const TPoint3D& rotation, float size = 100) {
    auto surface = std::make_unique<TZeRectangle3D>();
    surface->SetDimensions({size, 0.001f, size});
    return AddZoneOn(std::move(surface), position, rotation);
  }
  // A zone on a surface of another kind: a cube of `size` m, which has no
  // box to pass it over by.
  TMappingZone* AddCubeZone(const TPoint3D& position, float size) {
    auto cube = std::make_unique<TControl3D>();
    cube->SetWidth(size);
    cube->SetHeight(size);
    cube->SetDepth(size);
    return AddZoneOn(std::move(cube), position, {0, 0, 0});
  }
  TMappingZone* AddZoneOn(std::unique_ptr<TControl3D> surface, const TPoint3D& position, const TPoint3D& rotation) {
    TMappingZone* zone =
        TMappingZone::Create(space, *project, "Zone", {0, 0, 0}, {0, 0, 0}, 4, 4, 0.1, TSurfaceType::zeaRectangle);
    auto root = std::make_unique<TDummy>();
    root->SetPosition(position);
    root->SetRotationAngle(rotation);
    TDummy* holder = root->AddObject(std::make_unique<TDummy>());
    holder->AddObject(std::move(surface));
    zone->GraphicalObject = root.get();
    Objects.push_back(std::move(root));
    return zone;
  }
  // A wall facing the X axis at x = distance.
  TMappingZone* AddWall(float distance) { return AddZone({distance, 0, 0}, {0, 90, 0}); }

  // A cabinet alone at the origin, axis along +X.
  TCabinet* AddCabinet() {
    auto cab = std::make_unique<TCabinet>(space, CabModel(), project.get(), TPoint3D{}, TPoint3D{}, false,
                                          TCabPlacement::zeaVertical, project->BypassProcess.get(), 1);
    return project->InsertCabinet(std::move(cab));
  }

  std::vector<std::unique_ptr<TDummy>> Objects;
};

// A pass gathers the zones once and passes over those a ray misses by
// their boxes: a wall met far from its centre is met all the same.
TEST_F(HitPointsTest, FarthestHitAheadWithinTheRayWins) {
  TMappingZone* nearWall = AddWall(10);
  TMappingZone* farWall = AddZone({30, 30, 30}, {0, 90, 0});  // its centre 30 m aside and up
  AddZone({40, 80, 80}, {0, 90, 0});                          // beside the axis
  AddWall(-10);   // behind the cabinet
  AddWall(250);   // beyond the 200 m ray
  TCabinet* cab = AddCabinet();
  project->RecalcHitPoints();
  EXPECT_EQ(cab->HitPointZoneThrow, farWall);
  EXPECT_NEAR(cab->HitPointLocalThrow.X, 30, 1e-3);
  EXPECT_NEAR(cab->HitPointAbsThrow.X, 30, 1e-3);
  EXPECT_NEAR(cab->HitPointAbsThrow.Y, 0, 1e-3);
  EXPECT_NEAR(cab->HitPointAbsThrow.Z, 0, 1e-3);

  // An unmapped zone is never hit.
  farWall->SetMappingSides(TMappingSides::zeaNoSPLMap);
  cab->CalcHitPoint();
  EXPECT_EQ(cab->HitPointZoneThrow, nearWall);
  EXPECT_NEAR(cab->HitPointLocalThrow.X, 10, 1e-3);

  // Switched off: the previous result stays.
  project->CalcHitPointEnabled = false;
  nearWall->SetMappingSides(TMappingSides::zeaNoSPLMap);
  cab->CalcHitPoint();
  EXPECT_EQ(cab->HitPointZoneThrow, nearWall);

  // Nothing ahead: cleared.
  project->CalcHitPointEnabled = true;
  cab->CalcHitPoint();
  EXPECT_EQ(cab->HitPointZoneThrow, nullptr);
  EXPECT_EQ(cab->HitPointAbsThrow.ToPoint3D(), TPoint3D{});
  EXPECT_EQ(cab->HitPointLocalThrow.ToPoint3D(), TPoint3D{});
}

TEST_F(HitPointsTest, ZoneWithoutItsSurfaceIsSkipped) {
  TMappingZone* wall = AddWall(10);
  TCabinet* cab = AddCabinet();
  wall->GraphicalObject->Child(0)->DeleteChildren();
  cab->CalcHitPoint();
  EXPECT_EQ(cab->HitPointZoneThrow, nullptr);
  wall->GraphicalObject = nullptr;
  cab->CalcHitPoint();
  EXPECT_EQ(cab->HitPointZoneThrow, nullptr);
}

TEST_F(HitPointsTest, TiltedArrayThrowsOntoTheFloorBySplay) {
  TMappingZone* floor = AddZone({0, 10, 0}, {90, 0, 0});  // 10 m below
  TCabArray& a = NewArray();
  auto cm = CabModel();
  cm->AllowedAnglesFlown = {10};
  TCabinet* c1 = a.AddCabinet(cm, false);
  TCabinet* c2 = a.AddCabinet(cm, false);
  a.SetPositionsInsideArray();
  a.SetTilt(-30);  // the head turns 30 degrees down
  project->RecalcHitPoints();
  const double deg = std::acos(-1.0) / 180;
  struct TCase {
    TCabinet* cab;
    double downDegrees;
  } cases[] = {{c1, 30}, {c2, 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.cab->HitPointZoneThrow, floor);
    EXPECT_NEAR(c.cab->HitPointAbsThrow.Y, 10, 1e-2);
    EXPECT_NEAR(c.cab->HitPointAbsThrow.X, 10 / std::tan(c.downDegrees * deg), 2e-2);
    EXPECT_NEAR(c.cab->HitPointLocalThrow.X, 10 / std::sin(c.downDegrees * deg), 2e-2);
  }
}

// After an open the axes of thousands of cabinets are cast at once: the
// walk beats the work's pulse along the way, single cabinets and those of
// groups alike, so that the window answers meanwhile.
TEST_F(HitPointsTest, RecalculatingBeatsThePulseAlongTheCabinets) {
  std::vector<TCabinet*> cabinets{AddCabinet(), AddCabinet()};
  TCabArray& a = NewArray();
  for (int i = 0; i < 2; ++i) cabinets.push_back(a.AddCabinet(CabModel(), false));
  a.SetPositionsInsideArray();
  const TMappingZone* wall = AddWall(10);
  const auto hit = [&] {
    return static_cast<int>(std::count_if(cabinets.begin(), cabinets.end(),
                                          [&](const TCabinet* cab) { return cab->HitPointZoneThrow == wall; }));
  };
  ASSERT_EQ(hit(), 0);
  test::TCountingPulse pulse({hit});
  {
    const TPulseScope during(project->WorkPulse, pulse);
    project->RecalcHitPoints();
  }
  EXPECT_EQ(hit(), 4);
  EXPECT_GE(pulse.BeatsWhile(0, 0, 4), 3);
  EXPECT_TRUE(pulse.SharesNeverFall());
  ASSERT_FALSE(pulse.Beats().empty());
  EXPECT_DOUBLE_EQ(pulse.Beats().back().Share, 1);
}

// A beam's axis starts at its emission point (Y mirrored) in the column's
// frame and is steered by its angle; the project recomputes the beams after
// the column's cabinets.
TEST_F(HitPointsTest, BeamsThrowFromTheirEmissionPointAlongTheSteeredAxis) {
  TMappingZone* floor = AddZone({0, 10, 0}, {90, 0, 0});  // 10 m below
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni, 10, 8);
  model->Height = 0.8;
  model->Depth = 0.5;
  model->FIRTapsPerSource = 64;
  auto owned = std::make_unique<TBeamContainer>(space, *project, model, model->DefaultPlacement);
  TBeamContainer* column = owned.get();
  project->Beams.push_back(std::move(owned));
  column->SetQuantityV(2);
  column->SetPosition({2, -1, 3});
  ASSERT_NE(column->AddSingleBeam(), nullptr);
  TSingleBeam* beam = column->AddSingleBeam();
  ASSERT_NE(beam, nullptr);
  const TPoint3D e = beam->EmisionPoint;
  ASSERT_GT(std::abs(e.Y), 0.01f);  // the mirrored Y matters

  const double deg = std::acos(-1.0) / 180;
  struct TCase {
    float angle;
    bool hits;
  } cases[] = {{0, false}, {20, false}, {-20, true}, {-45, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    beam->SetAngle(c.angle);
    if (!c.hits) {
      EXPECT_EQ(beam->HitPointZoneThrow, nullptr);
      continue;
    }
    // Downwards (scene Y grows downwards) from (2 + e.X, -1 - e.Y, 3 + e.Z).
    const double down = -c.angle * deg;
    const double along = (10 - (-1 - e.Y)) / std::tan(down);
    // The surface is 1 mm thick: the ray meets its upper face.
    const double tol = 0.0006 / std::tan(down);
    EXPECT_EQ(beam->HitPointZoneThrow, floor);
    EXPECT_NEAR(beam->HitPointAbsThrow.X, 2 + e.X + along, tol);
    EXPECT_NEAR(beam->HitPointAbsThrow.Y, 10, 1e-3);
    EXPECT_NEAR(beam->HitPointAbsThrow.Z, 3 + e.Z, 1e-4);
    EXPECT_NEAR(beam->HitPointLocalThrow.X, e.X + along, tol);
  }

  // Inactive: cleared, and the project's recomputation keeps it so.
  beam->SetActive(false);
  EXPECT_EQ(beam->HitPointZoneThrow, nullptr);
  EXPECT_EQ(beam->HitPointAbsThrow.ToPoint3D(), TPoint3D{});
  project->RecalcHitPoints();
  EXPECT_EQ(beam->HitPointZoneThrow, nullptr);
  // Hit points off: the last result stays.
  project->CalcHitPointEnabled = false;
  beam->SetActive(true);
  EXPECT_EQ(beam->HitPointZoneThrow, nullptr);
  project->CalcHitPointEnabled = true;
  project->RecalcHitPoints();
  EXPECT_EQ(beam->HitPointZoneThrow, floor);
  EXPECT_EQ(column->SingleBeams[0]->HitPointZoneThrow, nullptr);  // the first beam still looks ahead
  floor->SetMappingSides(TMappingSides::zeaNoSPLMap);
  project->RecalcHitPoints();
  EXPECT_EQ(beam->HitPointZoneThrow, nullptr);
}

// A pass tries each ray on the zones near its path only, and finds what
// trying every zone finds: the same zone and points, of equal hits the
// first zone, on turned zones, zones far along a raised ray (more than
// 200 m away, their X within it) and a zone without a box; and misses.
TEST_F(HitPointsTest, CastOnTheZonesNearTheRayFindsWhatTryingEveryZoneFinds) {
  const std::vector<TMappingZone*> wanted{
      AddWall(10),
      AddWall(10),  // stacked: the first keeps the hit
      AddZone({60, 1, 1}, {0, 90, 0}, 4),
      AddZone({60, 1, 1}, {0, 90, 0}, 4),
      AddZone({120, 8, -8}, {20, 70, 10}, 8),
      AddZone({150, 0, 40}, {0, 45, 0}, 30),
      AddZone({0, 10, 0}, {90, 0, 0}),           // a floor 10 m below
      AddZone({190, -8, 8}, {0, 90, 0}, 6),      // near the end of the ray
      AddZone({150, -300, 0}, {90, 0, 0}, 400),  // a ceiling 300 m up
      AddCubeZone({30, -3, -8}, 3),
  };
  const TZoneTargets targets(ZoneTargets(project->MappingZones));
  ASSERT_EQ(targets.All().size(), wanted.size());

  const float rise = std::sqrt(3.0f) * 100;  // 60 degrees
  const TVector3D directions[] = {{200, 0, 0, 0}, {100, -rise, 0, 0}, {100, rise, 0, 0}, {-200, 0, 0, 0}};
  const TPoint3D turns[] = {{0, 0, 0}, {0, 0, -30}, {0, 0, 8}, {0, 45, 0}, {0, -20, 0}, {10, 20, 30}, {0, 180, 0}};
  const float across[] = {-8, -3, 0, 3, 8};
  std::set<const TMappingZone*> hit;
  int misses = 0;
  for (const TPoint3D& turn : turns) {
    for (int place = 0; place < 50; ++place) {
      TDummy probe;
      probe.SetPosition({place < 25 ? -5.0f : 5.0f, across[place % 5], across[place / 5 % 5]});
      probe.SetRotationAngle(turn);
      for (const TVector3D& direction : directions) {
        const TVector3D origin(0.5f, 0.25f, 0, 1);
        const THitResult every = CastAxisRay(probe, origin, direction, targets.All());
        const THitResult near = CastAxisRay(probe, origin, direction, targets);
        ASSERT_EQ(near.Zone, every.Zone) << place;
        ASSERT_EQ(near.Local, every.Local);
        ASSERT_EQ(near.Abs, every.Abs);
        if (every.Zone == nullptr) ++misses;
        hit.insert(every.Zone);
      }
    }
  }
  EXPECT_GT(misses, 0);
  for (size_t i : {0, 2, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(hit.contains(wanted[i])) << i;
  EXPECT_FALSE(hit.contains(wanted[1]));
  EXPECT_FALSE(hit.contains(wanted[3]));
}

// On a grid of zones a ray is tried on the zones in its line only, however
// many the grid holds: a pass costs in proportion to its sources.
TEST_F(HitPointsTest, ARayIsTriedOnTheZonesInItsLineOnly) {
  constexpr int kLayers = 3, kSide = 10;
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int i = 0; i < kSide * kSide; ++i) {
      AddZone({10.0f * (layer + 1), float(i / kSide), float(i % kSide)}, {0, 90, 0}, 0.5f);
    }
  }
  const TZoneTargets targets(ZoneTargets(project->MappingZones));
  const TVector3D origin(0, 0, 0, 1), direction(200, 0, 0, 0);
  for (int i = 0; i < kSide * kSide; ++i) {
    TDummy probe;
    probe.SetPosition({0, float(i / kSide), float(i % kSide)});
    std::vector<uint32_t> inLine;
    for (int layer = 0; layer < kLayers; ++layer) inLine.push_back(static_cast<uint32_t>(layer * kSide * kSide + i));
    EXPECT_EQ(targets.Candidates(probe, origin, direction), inLine) << i;
    EXPECT_EQ(CastAxisRay(probe, origin, direction, targets).Zone, targets.All()[inLine.back()].Zone);
  }
}

// A change that places many cabinets casts their axes once, at the end of
// the outermost batch open; inner batches add nothing.
TEST_F(HitPointsTest, CabinetsPlacedInABatchAreCastAtItsEnd) {
  const TMappingZone* floor = AddZone({0, 10, 0}, {90, 0, 0});  // 10 m below
  TCabArray& a = NewArray();
  for (int i = 0; i < 2; ++i) a.AddCabinet(CabModel(), false);
  a.SetPositionsInsideArray();
  project->RecalcHitPoints();
  const auto hits = [&] {
    return static_cast<int>(std::count_if(a.CabinetList.begin(), a.CabinetList.end(),
                                          [&](const TCabinet* cab) { return cab->HitPointZoneThrow == floor; }));
  };
  ASSERT_EQ(hits(), 0);
  {
    const THitPointBatch batch(project.get());
    {
      const THitPointBatch inner(project.get());
      a.SetTilt(-30);
    }
    EXPECT_EQ(hits(), 0);
  }
  EXPECT_EQ(hits(), 2);
  {
    const THitPointBatch none(nullptr);
    a.SetTilt(0);
    EXPECT_EQ(hits(), 0);
  }
}

// Moving or turning a group, tilting a line array or placing every cabinet
// again casts the cabinets' axes in batches, with what each finds alone.
TEST_F(HitPointsTest, GroupsPlacedAgainKeepTheHitsEachCabinetFindsAlone) {
  AddZone({0, 10, 0}, {90, 0, 0});  // a floor 10 m below
  AddWall(20);
  TCabArray& a = NewArray();
  for (int i = 0; i < 3; ++i) a.AddCabinet(CabModel(), false);
  a.SetPositionsInsideArray();
  auto owned = std::make_unique<TCluster>(space, *project, CabModel(), TCabPlacement::zeaVertical);
  TCluster& cluster = *owned;
  project->Clusters.push_back(std::move(owned));
  cluster.SetQuantityH(2);
  cluster.SetQuantityV(2);
  cluster.SetPosition({0, 0, 4});
  project->RecalcHitPoints();

  using THits = std::vector<std::tuple<TMappingZone*, TPoint3D, TPoint3D>>;
  const auto stored = [&] {
    THits hits;
    for (const TCabinet* cab : project->AllCabinets()) {
      hits.emplace_back(cab->HitPointZoneThrow, cab->HitPointLocalThrow.ToPoint3D(), cab->HitPointAbsThrow.ToPoint3D());
    }
    return hits;
  };
  // Placed with hit points off, then all again at once.
  const auto placeAllAgain = [&] {
    project->CalcHitPointEnabled = false;
    a.SetTilt(-10);
    cluster.SetPosition({-5, 0, 4});
    project->CalcHitPointEnabled = true;
    project->RecalcAbsoluteAllCabinets();
  };
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"array tilted", [&] { a.SetTilt(-30); }},
      {"cluster moved", [&] { cluster.SetPosition(TPoint3D(5, 0, 4)); }},
      {"cluster turned", [&] { cluster.SetRotationAngle(TPoint3D(0, 10, -25)); }},
      {"cluster tilted", [&] { cluster.SetRotationAngleZ(-40); }},
      {"every cabinet placed again", placeAllAgain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const THits before = stored();
    c.change();
    const THits batched = stored();
    EXPECT_NE(batched, before);
    for (TCabinet* cab : project->AllCabinets()) cab->CalcHitPoint();
    EXPECT_EQ(batched, stored());
  }
}

TEST_F(HitPointsTest, SplayPointsSpreadOneStepShortOfTheEnd) {
  TZoneArraySplay splay;
  EXPECT_EQ(splay.CabsPerZone(), 0);
  splay.CalcPointsToHit();  // no point: nothing
  EXPECT_TRUE(splay.PointsToHit.empty());
  splay.CoverBeginPoint = {0, 0, 0};
  splay.CoverEndPoint = {8, 0, 0};
  splay.SetCabsPerZone(4);
  ASSERT_EQ(splay.PointsToHit.size(), 4u);
  splay.CalcPointsToHit();
  for (int k = 0; k < 4; ++k) ExpectPoint(splay.PointsToHit[static_cast<size_t>(k)], {2.0f * k, 0, 0});
  EXPECT_FLOAT_EQ(splay.CoverageLength(), 8);
  EXPECT_EQ(THitPointInZone{}.HitType, THitType::zeaNoHit);
}

}  // namespace
}  // namespace lumira
