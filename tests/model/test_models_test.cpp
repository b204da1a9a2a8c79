/*
 * Checks the synthetic models. For each kind and for 5 and 10 degree grids, the balloon sizes, the
 * grid angles, the source spacing and both a front measure and its mirrored measure must match
 * AnalyticBalloon. It also probes the analytic kinds directly for the behaviour they are named
 * for, and checks that a flat preset fills the transfer function of every source.
 */
#include "test_models.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physical_space.h"

namespace lumira::test_models {
namespace {

constexpr double kTwoPi = 6.283185307179586;

TEST(TestModels, BalloonHoldsTheAnalyticDirectivityWithMirroredMeasures) {
  TPhysicalSpace space;
  for (auto kind : {TTestBalloon::Omni, TTestBalloon::Directional, TTestBalloon::RollDependent,
                    TTestBalloon::PhaseAcrossZero}) {
    for (int res : {5, 10}) {
      auto model = MakeTestModel(space, kind, res, 2);
      const TPolarBalloon& b = model->PolarData;
      // Slices cover 180 degrees of roll and measures a full turn, so 10 degrees gives 18 slices
      // and 36 measures.
      ASSERT_EQ(b.NSlices(), 180 / res);
      ASSERT_EQ(b.NMeasures(), 360 / res);
      EXPECT_DOUBLE_EQ(model->SourcePoint[1]->YmRel(), 0.1);
      // Slice 2 at measure 3 is 3r off the axis at roll 2r; the measure
      // mirrored past 180 degrees is the same angle at roll 2r + 180.
      const int e = 2;
      const int a = 3;
      const int k = 30;
      // At 10 degrees, the front measure is 30 degrees off the axis at roll 20. Measure 36 - 3 =
      // 33 lies at 330 degrees, which is again 30 degrees off the axis, now at roll 200.
      const TBalloonValue front = AnalyticBalloon(kind, a * res, e * res, k);
      const TBalloonValue back = AnalyticBalloon(kind, a * res, e * res + 180, k);
      EXPECT_FLOAT_EQ(b.MagnitudePerFreq(0, e, a)[k], static_cast<float>(front.Mag));
      EXPECT_FLOAT_EQ(b.PhasePerFreq(0, e, a)[k], static_cast<float>(front.Phase));
      // Only the magnitude is compared at the mirrored measure.
      EXPECT_FLOAT_EQ(b.MagnitudePerFreq(0, e, b.NMeasures() - a)[k], static_cast<float>(back.Mag));
      // The azimuth and elevation fields hold the raw grid angles a*res and e*res.
      EXPECT_EQ(b.DegAzimuth(0, e, a), a * res);
      EXPECT_EQ(b.DegElevation(0, e, a), e * res);
    }
  }
}

TEST(TestModels, KindsExerciseWhatTheyAreNamedFor) {
  // Directional: falls off the axis, independent of the roll.
  const auto on = AnalyticBalloon(TTestBalloon::Directional, 0, 0, 0);
  const auto off = AnalyticBalloon(TTestBalloon::Directional, 90, 0, 0);
  EXPECT_GT(on.Mag, off.Mag);
  // The directional magnitude uses cos(t) only, so roll 250 gives the same value as roll 0.
  EXPECT_EQ(off.Mag, AnalyticBalloon(TTestBalloon::Directional, 90, 250, 0).Mag);
  // Roll-dependent: differs between rolls, single-valued on the axis.
  EXPECT_NE(AnalyticBalloon(TTestBalloon::RollDependent, 60, 30, 0).Mag,
            AnalyticBalloon(TTestBalloon::RollDependent, 60, 210, 0).Mag);
  // On the axis sin(0) is 0, so the roll term drops out and any two rolls agree exactly.
  EXPECT_EQ(AnalyticBalloon(TTestBalloon::RollDependent, 0, 30, 0).Mag,
            AnalyticBalloon(TTestBalloon::RollDependent, 0, 210, 0).Mag);
  // Phases on both sides of 0, stored in [0, 2*pi).
  const double low = AnalyticBalloon(TTestBalloon::PhaseAcrossZero, 60, 0, 0).Phase;
  // At roll 0 the phase is about 0.285. At roll 180 the raw value is about -0.235, which wraps to
  // about 6.05, just under 2*pi.
  const double high = AnalyticBalloon(TTestBalloon::PhaseAcrossZero, 60, 180, 0).Phase;
  EXPECT_LT(low, 0.5);
  EXPECT_GT(high, kTwoPi - 0.5);
  EXPECT_LT(high, kTwoPi);
}

TEST(TestModels, FlatPresetCoversEverySourceAndGridPoint) {
  TPhysicalSpace space;
  auto model = MakeTestModel(space, TTestBalloon::Omni, 10, 3);
  auto preset = AddFlatPreset(*model, 0.5, 0.25);
  ASSERT_EQ(preset->NSourcePoints(), 3);
  for (const auto& tf : preset->EQTransferFunction) {
    EXPECT_EQ(tf->ResponseMg, std::vector<double>(61, 0.5));
    EXPECT_EQ(tf->ResponsePh, std::vector<double>(61, 0.25));
  }
}

}  // namespace
}  // namespace lumira::test_models
