/*
 * Checks how the FIR filter designs its taps and reports its response. This covers the defaults of
 * a new FIR, how tap counts move latency, usable range and target placement, the windowed designs,
 * the custom target built from equaliser sections and phase points, conversion of a sampled target
 * into taps, the shared fine frequency grid, and agreement between the computed response and the
 * taps. Each test builds its own TFIR on the fixture's default 48 kHz grid. A design is recomputed
 * by SetFirType or SetMaxTaps given a new value and by CalcFir, and an inactive FIR answers a unit
 * impulse.
 */
#include "dsp/fir.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"

namespace lumira {
namespace {

std::vector<int> SectionFrequencies(const TFIR& fir) {
  std::vector<int> out;
  for (int i = 0; i < fir.PeqMg.NPeqs(); ++i) out.push_back(fir.PeqMg.Peq(i)->Frequency());
  return out;
}

std::vector<int> PhasePointFrequencies(const TFIR& fir) {
  std::vector<int> out;
  for (int i = 0; i < fir.PhPoints(); ++i) out.push_back(fir.PhasePoint(i)->Frequency());
  return out;
}

// The comparison is exact: callers expect the untouched value, not one within a tolerance.
bool AllEqual(const std::vector<double>& v, double value) {
  for (double x : v)
    if (x != value) return false;
  return true;
}

class FirTest : public ::testing::Test {
protected:
  TDSPSpace grid;
};

TEST_F(FirTest, NewFirIsInactiveCustomWithDefaultTargetPlacement) {
  const TFIR fir(&grid);
  EXPECT_EQ(fir.FirType(), TFIRType::zetfFCustom);
  EXPECT_FALSE(fir.Active);
  EXPECT_EQ(fir.MaxTaps(), 255);
  EXPECT_EQ(fir.UseNTaps(), 255);
  EXPECT_EQ(fir.FixedLatency(), 26);
  // 886 is the magnitude floor and 443, its truncated half, is the phase floor; 1200 taps give 189
  // and 94.
  EXPECT_EQ(fir.MinUsableFreq(), 886);
  EXPECT_EQ(fir.MinUsablePhFreq(), 443);
  EXPECT_EQ(fir.Coef(0), 1.0);
  // Coef is also asked for index MaxTaps, one past the last tap, and answers 0.
  for (int t = 1; t <= fir.MaxTaps(); ++t) ASSERT_EQ(fir.Coef(t), 0.0) << t;
  EXPECT_TRUE(fir.RefMgBypass());
  EXPECT_TRUE(fir.RefPhBypass());
  EXPECT_TRUE(AllEqual(fir.ReferenceMg(), 1.0));
  EXPECT_TRUE(AllEqual(fir.ReferencePh(), 0.0));
  EXPECT_TRUE(AllEqual(fir.HiResRefMg(), 1.0));
  EXPECT_TRUE(AllEqual(fir.HiResRefPh(), 0.0));
  EXPECT_EQ(SectionFrequencies(fir),
            (std::vector<int>{1170, 1560, 2070, 2750, 3650, 4850, 6430, 8540, 11340, 15060}));
  EXPECT_EQ(PhasePointFrequencies(fir),
            (std::vector<int>{1480, 1930, 2500, 3240, 4200, 5450, 7070, 9170, 11890, 15420}));
  // The crossover high-pass starts at the usable floor, 886 Hz.
  EXPECT_EQ(fir.XoverHpMg.FrequencyCut(), 886);
  EXPECT_EQ(fir.XoverLpMg.FrequencyCut(), 17530);
  EXPECT_EQ(fir.XoverHpMg.LpHp, TXoverHPLP::xhlHighPass);
  EXPECT_FALSE(fir.XoverHpMg.Active);
  EXPECT_FALSE(fir.XoverLpMg.Active);
}

TEST_F(FirTest, MaxTaps1200KeepsPlacementUntilReset) {
  TFIR fir(&grid);
  // Raising the taps updates latency and the usable range at once but leaves the sections in
  // place; Reset then moves them lower for the longer filter.
  fir.SetMaxTaps(1200);
  EXPECT_EQ(fir.FixedLatency(), 120);
  EXPECT_EQ(fir.MinUsableFreq(), 189);
  EXPECT_EQ(fir.MinUsablePhFreq(), 94);
  EXPECT_FALSE(fir.Active);
  EXPECT_EQ(fir.UseNTaps(), 1200);
  EXPECT_EQ(SectionFrequencies(fir).front(), 1170);
  fir.Reset();
  EXPECT_EQ(SectionFrequencies(fir),
            (std::vector<int>{280, 440, 670, 1020, 1570, 2400, 3670, 5600, 8560, 13090}));
  EXPECT_EQ(fir.XoverHpMg.FrequencyCut(), 189);
  EXPECT_EQ(fir.XoverLpMg.FrequencyCut(), 16540);
}

TEST_F(FirTest, MaxTapsLimits) {
  TFIR fir(&grid);
  // Counts under 1 become 1, and that single tap is the unit impulse. A damaged huge count is
  // clamped to kMaxTaps.
  fir.SetMaxTaps(0);
  EXPECT_EQ(fir.MaxTaps(), 1);
  EXPECT_EQ(fir.Coef(0), 1.0);
  fir.SetMaxTaps(-5);
  EXPECT_EQ(fir.MaxTaps(), 1);
  fir.SetMaxTaps(1 << 30);  // a damaged count
  EXPECT_EQ(fir.MaxTaps(), TFIR::kMaxTaps);
}

TEST_F(FirTest, SettingPresentTypeOrTapCountRecomputesNothing) {
  TFIR fir(&grid);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFHanning);
  const std::vector<double> before = fir.DesignedCoefs();
  // fc1 is changed outside the setters. If either repeated setter had redesigned, the taps would
  // differ, and the explicit CalcFir shows that the new fc1 does change them.
  fir.fc1 = 3000;  // would change the design if it ran
  fir.SetFirType(TFIRType::zetfFHanning);
  fir.SetMaxTaps(255);
  EXPECT_EQ(fir.DesignedCoefs(), before);
  fir.CalcFir(true, true);
  EXPECT_NE(fir.DesignedCoefs(), before);
}

TEST_F(FirTest, InactiveFirAnswersUnitImpulseAndFlatResponse) {
  TFIR fir(&grid);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFHanning);
  ASSERT_NE(fir.DesignedCoefs()[1], 0.0);
  // Clearing Active needs no recompute: Coef and the response answer as a unit impulse, with
  // magnitude 1 and phase 0.
  fir.Active = false;
  EXPECT_EQ(fir.Coef(0), 1.0);
  EXPECT_EQ(fir.Coef(1), 0.0);
  EXPECT_EQ(fir.Coef(fir.MaxTaps()), 0.0);
  std::vector<double> mg, ph;
  fir.CalcResponseLineal(mg, ph);
  ASSERT_EQ(mg.size(), static_cast<std::size_t>(grid.NRealFreqPoints()));
  EXPECT_TRUE(AllEqual(mg, 1.0));
  EXPECT_TRUE(AllEqual(ph, 0.0));
  fir.Active = true;
  EXPECT_EQ(fir.Coef(fir.MaxTaps()), 0.0);
}

TEST_F(FirTest, HanningLowPassCentreTapAndLatency) {
  TFIR fir(&grid);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFHanning);
  // A low-pass centre tap equals 2·fc in cycles per sample, since every window is 1 there. Here fc
  // = 1000/48000 + t/2 with t = 3.1/255, about 0.02691, which gives about 0.0538.
  const double t = 3.1 / 255;
  const double f = 1000.0 / 48000 + t / 2;
  EXPECT_DOUBLE_EQ(fir.DesignedCoefs()[127], 2 * f);
  // 255 taps delay by (255 - 1)/2 = 127 samples.
  EXPECT_EQ(fir.DesignLatency(), 127.0);
  // Symmetric taps of a linear-phase design.
  for (int i = 0; i < 127; ++i)
    EXPECT_NEAR(fir.DesignedCoefs()[static_cast<std::size_t>(i)],
                fir.DesignedCoefs()[static_cast<std::size_t>(254 - i)], 1e-15);
  // Band-pass and high-pass edges.
  fir.hplp = 1;
  // The high-pass centre is 1 - 2·fc with the edge moved down: fc = 1000/48000 - t/2 ≈ 0.01475,
  // which gives about 0.9705.
  fir.CalcFir(true, true);
  EXPECT_DOUBLE_EQ(fir.DesignedCoefs()[127], 1 - 2 * (1000.0 / 48000 - t / 2));
  fir.hplp = 2;
  // The band-pass centre is twice the band width widened at each edge: 2·(0.11025 - 0.01475) ≈
  // 0.1910.
  fir.CalcFir(true, true);
  EXPECT_DOUBLE_EQ(fir.DesignedCoefs()[127], 2 * ((5000.0 / 48000 + t / 2) - (1000.0 / 48000 - t / 2)));
}

TEST_F(FirTest, WindowsForEveryType) {
  TFIR fir(&grid);
  const auto centre = static_cast<std::size_t>(127);
  // Each symmetric window peaks at 1 on tap 127, the centre of 255 taps.
  EXPECT_DOUBLE_EQ(fir.HanningWindow()[centre], 1.0);
  EXPECT_DOUBLE_EQ(fir.HammingWindow()[centre], 1.0);
  EXPECT_DOUBLE_EQ(fir.BlackmanWindow()[centre], 1.0);
  EXPECT_NEAR(fir.BlackmanHarrisWindow()[centre], 1.0, 1e-12);
  // At tap 0 the Hanning value is 0.5 + 0.5·cos(2π·(0 - 127)/255), small but not 0.
  EXPECT_NEAR(fir.HanningWindow()[0], 0.5 + 0.5 * std::cos(6.28318530717959 * -127 / 255), 1e-15);
  EXPECT_NEAR(fir.BlackmanWindow()[0], 0.0, 1e-12);  // ends of a Blackman window
  const auto& kb = fir.KaiserBesselWindow();
  for (std::size_t i = 0; i < 127; ++i) {
    EXPECT_DOUBLE_EQ(kb[i], kb[254 - i]);
    EXPECT_GT(kb[i], 0.0);
    EXPECT_LE(kb[i], 1.0);
  }
  // With a single tap the window still reads 1, and the Blackman design stays finite.
  fir.SetMaxTaps(1);
  EXPECT_EQ(fir.BlackmanWindow()[0], 1.0);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFBlackman);
  EXPECT_TRUE(std::isfinite(fir.DesignedCoefs()[0]));
}

TEST_F(FirTest, FlatCustomTargetIsUnitImpulseEvenWhenActive) {
  TFIR fir(&grid);
  fir.Active = true;
  // With no active sections or phase points the custom target is flat, so the design becomes a
  // plain unit impulse at tap 0 with latency 0.
  fir.CalcFir(true, true);
  EXPECT_EQ(fir.DesignedCoefs()[0], 1.0);
  for (std::size_t i = 1; i < fir.DesignedCoefs().size(); ++i) ASSERT_EQ(fir.DesignedCoefs()[i], 0.0);
  EXPECT_EQ(fir.DesignLatency(), 0.0);
}

TEST_F(FirTest, ReferencesSnapNearUnityAndNearZero) {
  TFIR fir(&grid);
  TSOS& peq = *fir.PeqMg.Peq(4);
  peq.Active = true;
  peq.SetGain(0.1);
  // A 0.1 dB section and a 1 degree phase point leave the reference just off flat. The checks
  // below expect magnitudes within 0.001 of 1 to read exactly 1 and phases under 0.001 to read 0,
  // with the rest kept.
  peq.CalcFilter();
  TFrPhPoint& point = *fir.PhasePoint(3);
  point.SetActive(true);
  point.SetDegrees(1.0);
  point.CalcPoint();
  fir.Active = true;
  fir.CalcFir(true, true);
  EXPECT_FALSE(fir.RefMgBypass());
  EXPECT_FALSE(fir.RefPhBypass());
  int snapped = 0, kept = 0;
  for (double v : fir.ReferenceMg()) {
    if (v == 1.0) ++snapped;
    else {
      ++kept;
      EXPECT_FALSE(v > 0.999 && v < 1.001) << v;
    }
  }
  EXPECT_GT(snapped, 0);
  EXPECT_GT(kept, 0);
  for (double v : fir.ReferencePh()) EXPECT_TRUE(v == 0.0 || std::fabs(v) >= 0.001) << v;
  // A 1 degree point: its gain 0.1 dB stands for pi / 150 radians at the centre.
  double largest = 0.0;
  for (double v : fir.ReferencePh()) largest = std::max(largest, v);
  EXPECT_GT(largest, 0.0);
  EXPECT_LE(largest, 3.141592653589793 * 0.1 / 15 + 1e-9);
}

TEST_F(FirTest, ConvertToCoefsOfFlatTarget) {
  TFIR fir(&grid);
  const std::vector<int>& f = grid.FreqDraw();
  const std::vector<double> zeros(f.size(), 0.0);
  // All-zero magnitude and phase become a flat reference of 1 and 0 in every bin below 127.
  fir.ConvertToCoefs(f, zeros, zeros, false, true);
  EXPECT_EQ(fir.FirType(), TFIRType::zetfFExternCoefs);
  for (int k = 0; k < 127; ++k) {
    ASSERT_EQ(fir.ReferenceMg()[static_cast<std::size_t>(k)], 1.0) << k;
    ASSERT_EQ(fir.ReferencePh()[static_cast<std::size_t>(k)], 0.0) << k;
  }
  const auto& taps = fir.ExternalCoefs();
  const auto peak = std::max_element(taps.begin(), taps.end()) - taps.begin();
  EXPECT_EQ(peak, 127);
  // The flat target becomes a centred impulse shaped by the window, so the peak sits at tap 127
  // with height 253/255 instead of 1.
  EXPECT_NEAR(taps[127], 253.0 / 255.0, 1e-14);
  EXPECT_EQ(fir.ExternalLatency(), 127.0);
  EXPECT_EQ(fir.NExternalCoef(), 255);
  EXPECT_FALSE(fir.Active);  // still inactive: the taps wait for the owner
  fir.Active = true;
  EXPECT_EQ(fir.Coef(127), taps[127]);
}

TEST_F(FirTest, ConvertToCoefsInterpolatesAndHoldsTheLastSegment) {
  TFIR fir(&grid);
  // Three target points; degrees converted to radians.
  const std::vector<int> f{100, 1000, 10000};
  const std::vector<double> mg{1.0, 2.0, 4.0};
  const std::vector<double> ph{180.0, 90.0, 0.0};
  // Between 100 and 1000 Hz the magnitude is interpolated linearly in hertz, 1 + (x - 100)/900,
  // reaching 2 at 1000 Hz. Bin 0 takes the first phase, 180° = π.
  fir.ConvertToCoefs(f, mg, ph, true, false);
  const auto& bins = fir.FreqDrawFIR();
  EXPECT_EQ(fir.ReferencePh()[0], 3.141592653589793);
  EXPECT_EQ(fir.ReferenceMg()[126], 4.0);
  for (int k = 1; k <= 125; ++k) {
    const auto b = static_cast<std::size_t>(k);
    const double x = bins[b];
    if (x <= 1000) {
      EXPECT_NEAR(fir.ReferenceMg()[b], 1.0 + (x - 100) / 900.0, 1e-12) << x;
    } else {
      // Between the last two target points (and above the last): held at the last.
      EXPECT_EQ(fir.ReferenceMg()[b], 4.0) << x;
      EXPECT_EQ(fir.ReferencePh()[b], 0.0) << x;
    }
  }
}

TEST_F(FirTest, LowLatencyDesign) {
  TFIR fir(&grid);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFCustomLowLatency);
  // The low-latency design keeps the fixed 26-sample latency instead of a centred 127. Its window
  // starts at 0 on tap 0 and peaks at 1 on tap 26.
  EXPECT_EQ(fir.FixedLatency(), 26);
  EXPECT_EQ(fir.DesignLatency(), 26.0);
  // A flat target is a delayed impulse shaped by the window: largest at 26.
  const auto& taps = fir.DesignedCoefs();
  EXPECT_EQ(std::max_element(taps.begin(), taps.end()) - taps.begin(), 26);
  EXPECT_EQ(fir.HanningWindow()[26], 1.0);
  EXPECT_EQ(fir.HanningWindow()[0], 0.0);
}

TEST_F(FirTest, FineGridIsSharedPerRangeAndRate) {
  const TFIR a(&grid), b(&grid);
  // Two FIRs on one grid share the same fine-grid object, while a grid at another rate gets its
  // own. At 48 kHz it holds 24000 bins 1 Hz apart, so bin 1000 is 1000 Hz.
  EXPECT_EQ(&a.FineGrid(), &b.FineGrid());
  EXPECT_EQ(a.FineGrid().Bins(), 24000);
  EXPECT_EQ(a.HiResRefMg().size(), 24000u);
  TDSPSpace other;
  other.SetSampleRate(TSampleRate::sr96k);
  const TFIR c(&other);
  EXPECT_NE(&a.FineGrid(), &c.FineGrid());
  // 1 Hz apart at 48 kHz.
  const Complex z = a.FineGrid().HiResHwzFIR()[1000];
  EXPECT_NEAR(z.Re, std::cos(6.28318530717959 * 1000 / 48000), 1e-15);
  EXPECT_NEAR(z.Im, -std::sin(6.28318530717959 * 1000 / 48000), 1e-15);
}

TEST_F(FirTest, ResponseIsThatOfTheTaps) {
  TFIR fir(&grid);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFHamming);
  std::vector<double> mg, ph, mgDirect, phDirect;
  // The two routes must agree: magnitude within 1e-12 and phase modulo 2π. Phase is skipped where
  // the magnitude is below 1e-3, because the angle of a near-zero value is not stable.
  fir.CalcResponseLineal(mg, ph);
  fir.CalcResponseLinealDirect(mgDirect, phDirect);
  for (std::size_t i = 0; i < mg.size(); ++i) {
    ASSERT_NEAR(mg[i], mgDirect[i], 1e-12);
    if (mg[i] > 1e-3) {
      ASSERT_NEAR(std::remainder(ph[i] - phDirect[i], 2 * M_PI), 0.0, 1e-9);
    }
  }
  // Low-pass at 1 kHz: passes 100 Hz, stops 10 kHz.
  std::vector<double> db, phase;
  fir.CalcResponse(db, phase);
  // The pass band at 100 Hz reads exactly 0 dB, and 10 kHz lies more than 40 dB down.
  EXPECT_EQ(db[static_cast<std::size_t>(grid.FreqToPoint(100))], 0.0);
  EXPECT_LT(db[static_cast<std::size_t>(grid.FreqToPoint(10000))], -40.0);
  const std::size_t p = static_cast<std::size_t>(grid.FreqToPoint(10000));
  // The single-point routine must match the dB value of the full sweep. The complex response's
  // angle, with Im negated, must match the phase.
  EXPECT_NEAR(fir.CalculaHw_ph_FIR_pto(static_cast<int>(p)), db[p], 1e-9);
  std::vector<Complex> graf;
  fir.CalcResponseComplex(graf);
  EXPECT_NEAR(std::atan2(-graf[p].Im, graf[p].Re), phase[p], 1e-9);
}

TEST_F(FirTest, SameResultsWithAndWithoutParallelLoops) {
  TDSPSpace serialGrid;
  // The design is repeated with parallel loops on and off, and the taps and responses must be
  // exactly equal, not within a tolerance.
  serialGrid.SetUseParallelFor(false);
  TFIR a(&grid), b(&serialGrid);
  for (TFIR* fir : {&a, &b}) {
    fir->Active = true;
    fir->PeqMg.Peq(2)->Active = true;
    fir->PeqMg.Peq(2)->SetGain(6);
    fir->PeqMg.Peq(2)->CalcFilter();
    fir->CalcFir(true, true);
  }
  EXPECT_EQ(a.DesignedCoefs(), b.DesignedCoefs());
  std::vector<double> m1, p1, m2, p2;
  a.CalcResponseLineal(m1, p1);
  b.CalcResponseLineal(m2, p2);
  EXPECT_EQ(m1, m2);
  EXPECT_EQ(p1, p2);
}

TEST_F(FirTest, CustomDesignFollowsAnEqualiserTarget) {
  TFIR fir(&grid);
  // With 1200 taps, Reset places section 5 at 2400 Hz.
  fir.SetMaxTaps(1200);
  fir.Reset();
  TSOS& peq = *fir.PeqMg.Peq(5);  // 2400 Hz
  peq.Active = true;
  peq.SetGain(6);
  peq.CalcFilter();
  fir.Active = true;
  fir.CalcFir(true, true);
  // An even count of 1200 taps puts the centre between taps, at (1200 - 1)/2 = 599.5 samples.
  EXPECT_EQ(fir.DesignLatency(), 599.5);
  std::vector<double> db, ph;
  fir.CalcResponse(db, ph);
  std::vector<double> target, targetPh;
  peq.CalcResponse(target, targetPh);
  const auto at = [&](int f) { return static_cast<std::size_t>(grid.FreqToPoint(f)); };
  // The FIR's dB response follows the section's own response within 0.3 dB, both at the 2400 Hz
  // peak and away from it at 1000 Hz.
  EXPECT_NEAR(db[at(2400)], target[at(2400)], 0.3);
  EXPECT_NEAR(db[at(1000)], target[at(1000)], 0.3);
}

}  // namespace
}  // namespace lumira
