// Directions, balloon indices and interpolation, and propagation.

#include <gtest/gtest.h>

#include <cmath>

#include "dsp/dsp_space.h"
#include "engine/engine_constants.h"
#include "engine/physical_space.h"
#include "engine/source_pressure.h"
#include "test_models.h"

namespace lumira {
namespace {

constexpr double kRad = static_cast<double>(kPiSingle) / 180.0;  // the engine's own degree

TEST(SourcePressure, BalloonIndicesForAnglesOffTheAxisAndRolls) {
  const TBalloonShape r5{5, 72, 36};
  struct TCase {
    double azDeg, elDeg;
    TPolarIndices expect;
  };
  const TCase cases[] = {
      // 12.5 deg: measures 2 and 3, 25 tenths past the first.
      {12.5, 0, {2, 3, 2, 3, 25, 0, 0, 1}},
      // 357.5 deg wraps to measure 0.
      {357.5, 0, {71, 0, 71, 0, 25, 0, 0, 1}},
      // A roll of 200 deg reads slice 4 at the mirrored measures.
      {12.5, 200, {70, 69, 70, 69, 25, 0, 4, 5}},
      // Just below 360 deg of roll: the first slice (71) mirrors to 35, the
      // second (72) twice, back to slice 0 at the unmirrored measures.
      {0, 357.5, {0, 71, 0, 1, 0, 25, 35, 0}},
  };
  for (const auto& c : cases) {
    const TPolarIndices ix = GetPolarPointsToInterpolate(c.azDeg * kRad, c.elDeg * kRad, r5);
    EXPECT_EQ(ix.AzimP1E1, c.expect.AzimP1E1) << c.azDeg << "/" << c.elDeg;
    EXPECT_EQ(ix.AzimP2E1, c.expect.AzimP2E1) << c.azDeg << "/" << c.elDeg;
    EXPECT_EQ(ix.DecimalPartAz, c.expect.DecimalPartAz) << c.azDeg << "/" << c.elDeg;
    EXPECT_EQ(ix.DecimalPartElev, c.expect.DecimalPartElev) << c.azDeg << "/" << c.elDeg;
    EXPECT_EQ(ix.ElevP1, c.expect.ElevP1) << c.azDeg << "/" << c.elDeg;
    EXPECT_EQ(ix.ElevP2, c.expect.ElevP2) << c.azDeg << "/" << c.elDeg;
  }
  // The roll of 357.5 deg: first slice 71 mirrors to 35 at measures 72 - a.
  const TPolarIndices last = GetPolarPointsToInterpolate(12.5 * kRad, 357.5 * kRad, r5);
  EXPECT_EQ(last.AzimP1E1, 70);
  EXPECT_EQ(last.AzimP1E2, 2);
}

TEST(SourcePressure, ResolutionsThatDoNotDivide180StayInsideTheBalloon) {
  const TBalloonShape r7{7, 51, 25};
  for (double el = 0; el < 360; el += 0.7) {
    for (double az = 0; az < 360; az += 11.3) {
      const TPolarIndices ix = GetPolarPointsToInterpolate(az * kRad, el * kRad, r7);
      for (int s : {ix.ElevP1, ix.ElevP2}) {
        ASSERT_GE(s, 0);
        ASSERT_LT(s, r7.Slices) << az << " " << el;
      }
      for (int a : {ix.AzimP1E1, ix.AzimP2E1, ix.AzimP1E2, ix.AzimP2E2}) {
        ASSERT_GE(a, 0);
        ASSERT_LT(a, r7.Measures) << az << " " << el;
      }
    }
  }
}

TEST(SourcePressure, PhaseIncrementTakesTheShorterArc) {
  const double pi = kPiSingle;
  EXPECT_DOUBLE_EQ(GetPhaseIncrement(pi, 50), pi / 50);
  EXPECT_DOUBLE_EQ(GetPhaseIncrement(pi + 1e-6, 50), (pi + 1e-6 - 2 * pi) / 50);
  EXPECT_DOUBLE_EQ(GetPhaseIncrement(-pi - 1e-6, 50), (-pi - 1e-6 + 2 * pi) / 50);
  // 0.1 to 6.2 rad crosses 0: a small negative step, not through pi.
  EXPECT_NEAR(GetPhaseIncrement(6.2 - 0.1, 50), (6.1 - 2 * pi) / 50, 1e-12);
  EXPECT_LT(GetPhaseIncrement(6.2 - 0.1, 50), 0);
}

TEST(SourcePressure, OnAxisReadsTheStoredValueAndPhasesInterpolateAcrossZero) {
  TPhysicalSpace space;
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::PhaseAcrossZero, 10);
  const TBalloonShape shape = TBalloonShape::Of(*model);
  // Straight ahead: theta 0, measure 0 of the slice of the roll.
  const TSpherical axis = SourceRelativeSpherical({3, 0, 0}, 0, 0, 0);
  EXPECT_DOUBLE_EQ(axis.First, 3);
  EXPECT_DOUBLE_EQ(axis.Second, 0);
  const TPolarIndices ix = GetPolarPointsToInterpolate(axis.Second, axis.Third, shape);
  const TMagPhase onAxis = GetSpeakerMagPhaseAtPoint(*model, 0, 4, ix, false);
  EXPECT_NEAR(onAxis.Mag, model->PolarData.MagnitudePerFreq(0, ix.ElevP1, 0)[4], 1e-6);
  EXPECT_NEAR(onAxis.Phase, model->PolarData.PhasePerFreq(0, ix.ElevP1, 0)[4], 1e-6);
  // Between measures with phases on both sides of 0 the result stays near
  // 0 (mod 2 pi), never near pi.
  for (double t = 1; t < 60; t += 2.5) {
    const TPolarIndices p = GetPolarPointsToInterpolate(t * kRad, 3.0 * kRad, shape);
    const TMagPhase v = GetSpeakerMagPhaseAtPoint(*model, 0, 4, p, false);
    EXPECT_GE(v.Phase, 0);
    EXPECT_LT(v.Phase, 2 * kPiSingle);
    EXPECT_GT(std::abs(v.Phase - kPiSingle), 2.0) << t;
  }
}

TEST(SourcePressure, BetweenGridFrequenciesEachPointIsInterpolatedInFrequency) {
  TPhysicalSpace space;
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Directional, 10);
  const TDSPSpace& grid = model->DSPSpace();
  const TPolarIndices ix = GetPolarPointsToInterpolate(23 * kRad, 47 * kRad, TBalloonShape::Of(*model));
  // Just above a grid frequency: between the plain lookups at the two points.
  const int f = grid.FreqDraw()[10];
  TMagPhasePercent pc;
  ASSERT_TRUE(GetSpeakerMagPhaseAtPointPercent(*model, 0, f + 1, ix, false, pc));
  const int v = std::max(grid.FreqToPoint(f + 1) - 1, 0);
  const double w2 = pc.Point2Percent;
  const TMagPhase at = GetSpeakerMagPhaseAtPoint(*model, 0, v, ix, false);
  const TMagPhase next = GetSpeakerMagPhaseAtPoint(*model, 0, v + 1, ix, false);
  EXPECT_EQ(pc.Next, 1);
  EXPECT_NEAR(pc.Point1Percent + pc.Point2Percent, 1, 1e-7);
  // Magnitude is bilinear in angle and linear in frequency: both orders agree.
  EXPECT_NEAR(pc.Mag, at.Mag * (1 - w2) + next.Mag * w2, 1e-6);
  EXPECT_GE(pc.Phase, 0);
  EXPECT_LT(pc.Phase, 2 * kPiSingle);
  EXPECT_FALSE(GetSpeakerMagPhaseAtPointPercent(*model, 3, f, ix, false, pc));  // no such set
}

TEST(SourcePressure, PropagationClampsTheGainButNotThePhase) {
  EXPECT_DOUBLE_EQ(GetLinealGainVsDistance(2.0, 0.5, 0.1, true), 2.0 * DbToLinear(-0.1));
  EXPECT_DOUBLE_EQ(GetLinealGainVsDistance(2.0, 10, 0.1, false), 0.2);
  EXPECT_DOUBLE_EQ(GetPhaseVsDistance(1.0, 0.5, 4.0), 3.0);  // nearer than 1 m: advance
  EXPECT_DOUBLE_EQ(GetPhaseVsDistance(1.0, 3.0, 4.0), -7.0);
  EXPECT_NEAR(GetDbVsDistance(100, 10, 0.01, true), 100 - 20 - 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(GetDbVsDistance(100, 0.2, 0.01, false), 100);
  EXPECT_NEAR(DbToLinear(6), 1.9952623149688795, 1e-15);
}

TEST(SourcePressure, SourceRotationTurnsTheAxis) {
  // A source turned 90 deg about Y looks along -Z or +Z; a point there is on
  // its axis.
  const float quarter = static_cast<float>(kPiSingle / 2);
  const TSpherical a = SourceRelativeSpherical({0, 0, 2}, 0, quarter, 0);
  const TSpherical b = SourceRelativeSpherical({0, 0, -2}, 0, quarter, 0);
  EXPECT_NEAR(std::min(a.Second, b.Second), 0, 1e-6);
  EXPECT_NEAR(std::max(a.Second, b.Second), kPiSingle, 1e-6);
}

}  // namespace
}  // namespace lumira
