/*
 * Checks the TSOS biquad section. Setters round to one decimal and clamp their ranges, and a new
 * or inactive section is a bypass. Each filter type is designed and then evaluated directly with
 * SosResponseAt on a 48 kHz grid at DC, at its frequency and at Nyquist. Other checks cover
 * all-pass phases, normalising custom coefficients, conversion between bandwidth and Q, and
 * agreement of CalcResponse with direct evaluation in serial and parallel runs. A last test checks
 * the order of the PeqTypeNames table.
 */
#include "dsp/sos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/dsp_space.h"
#include "dsp/peq_type.h"
#include "dsp/peqs.h"

namespace lumira {
namespace {

constexpr double kTwoPi = 6.28318530717959;
constexpr double kPi = 3.141592653589793;

// H of a section at frequency f (Hz) on a 48 kHz grid.
Complex At(const TSOS& s, double f) {
  // w is the normalised angle, and z^-1 = e^(-jw) = cos w - j sin w. f = 0 gives DC and f = 24000
  // gives w = pi, the Nyquist point.
  const double w = kTwoPi * f / 48000;
  return SosResponseAt(s.Coefs(), Complex{std::cos(w), -std::sin(w)});
}

double DbAt(const TSOS& s, double f) { return 20 * std::log10(ComplexAbs(At(s, f))); }

class SosTest : public ::testing::Test {
 protected:
  // Active is set before CalcFilter because an inactive section designs a bypass.
  TSOS Designed(TPeqType type, int f, double gain, double q) {
    TSOS s(&grid);
    s.FilterType = type;
    s.SetFrequency(f);
    s.SetGain(gain);
    s.SetQ(q);
    s.Active = true;
    s.CalcFilter();
    return s;
  }
  TDSPSpace grid;
};

TEST_F(SosTest, SettersRoundToThePrecisionTiesToEven) {
  TSOS s(&grid);
  // Gains round to one decimal with ties to even: 2.25 becomes 2.2 and 2.35 becomes 2.4. Gains are
  // clamped to ±15, and -0.05 becomes -0.0.
  const std::pair<double, double> gains[] = {{2.25, 2.2}, {2.35, 2.4}, {20, 15}, {-20, -15}, {-0.05, -0.0}};
  for (const auto& [in, out] : gains) {
    s.SetGain(in);
    EXPECT_EQ(s.Gain(), out) << in;
  }
  // Q is clamped to [0.1, 20] and frequency to [20, 20000] Hz.
  s.SetQ(0.05);
  EXPECT_EQ(s.Q(), 0.1);
  s.SetQ(25);
  EXPECT_EQ(s.Q(), 20.0);
  s.SetFrequency(5);
  EXPECT_EQ(s.Frequency(), 20);
  s.SetFrequency(30000);
  EXPECT_EQ(s.Frequency(), 20000);
}

TEST_F(SosTest, NewSectionIsAFlatBypass) {
  const TSOS s(&grid);
  EXPECT_EQ(s.FilterType, TPeqType::FPARAMETRICOQA);
  EXPECT_EQ(s.Frequency(), 1000);
  EXPECT_EQ(s.Gain(), 0.0);
  EXPECT_EQ(s.Q(), 0.7);
  EXPECT_FALSE(s.Active);
  EXPECT_EQ(s.b0, 1.0);
  EXPECT_EQ(s.a1, 0.0);
  std::vector<double> dB, ph;
  s.CalcResponse(dB, ph);
  ASSERT_EQ(dB.size(), 376u);
  for (std::size_t i = 0; i < dB.size(); ++i) {
    EXPECT_EQ(dB[i], 0.0);
    EXPECT_EQ(ph[i], 0.0);
  }
}

TEST_F(SosTest, PeakingWithoutGainIsFlat) {
  // A zero-gain peak is exactly 0 dB, but its phase is zero only to within 1e-12.
  const TSOS s = Designed(TPeqType::FPARAMETRICOQA, 1000, 0.0, 2.0);
  std::vector<double> dB, ph;
  s.CalcResponse(dB, ph);
  for (std::size_t i = 0; i < dB.size(); ++i) {
    EXPECT_EQ(dB[i], 0.0);
    EXPECT_NEAR(ph[i], 0.0, 1e-12);
  }
}

// Landmarks of every design: gain at DC, at the frequency and at Nyquist.
TEST_F(SosTest, DesignLandmarks) {
  // Each row expects peaks to reach their gain at f and shelves to reach their gain at their shelf
  // end. STD shelves are at half the gain (3 dB) at f, first-order passes are at -3.0103 dB, and Q
  // passes are at 20 log10 Q (6.02 dB for Q 2). The band-pass is at 0 and the notch is silent at
  // f, and all-passes are 0 dB everywhere.
  const double silent = -150;
  const struct {
    TPeqType type;
    double gain, q;
    double atDc, atF, atNyquist;  // dB; NAN skips, `silent` means below -150
  } cases[] = {
      {TPeqType::FPARAMETRICOQA, 6, 1.4, 0, 6, 0},
      {TPeqType::FPARAMETRICOQC, 6, 1.4, 0, 6, 0},
      {TPeqType::FPARAMETRICOQC, -6, 1.4, 0, -6, 0},
      {TPeqType::FSHELVINGPB6, 6, 1, 6, NAN, 0},
      {TPeqType::FSHELVINGPA6, 6, 1, 0, NAN, 6},
      {TPeqType::FSHELVINGPB12, 6, 1, 6, NAN, 0},
      {TPeqType::FSHELVINGPA12, 6, 1, 0, NAN, 6},
      {TPeqType::FSHELVINGPB12Q, 6, 0.8, 6, NAN, 0},
      {TPeqType::FSHELVINGPA12Q, 6, 0.8, 0, NAN, 6},
      {TPeqType::FSHELVINGPB12STD, 6, 1, 6, 3, 0},
      {TPeqType::FSHELVINGPA12STD, 6, 1, 0, 3, 6},
      {TPeqType::FPASOBAJO, 6, 1, 0, -3.0103, silent},
      {TPeqType::FPASOALTO, 6, 1, silent, -3.0103, 0},
      {TPeqType::FPASOBAJOQ, 0, 2, 0, 20 * std::log10(2.0), silent},
      {TPeqType::FPASOALTOQ, 0, 2, silent, 20 * std::log10(2.0), 0},
      {TPeqType::FPASOBANDA, 0, 2, silent, 0, silent},
      {TPeqType::FELIMINABANDA, 0, 2, 0, silent, 0},
      {TPeqType::FBYPASS180, 0, 1, 0, 0, 0},
      {TPeqType::FBYPASS360, 0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TSOS s = Designed(c.type, 1000, c.gain, c.q);
    const double got[] = {DbAt(s, 0), DbAt(s, 1000), DbAt(s, 24000)};
    const double want[] = {c.atDc, c.atF, c.atNyquist};
    for (int i = 0; i < 3; ++i) {
      if (std::isnan(want[i])) continue;
      // `silent` is a sentinel: the check passes for any value below -150 dB, not for -150 itself.
      if (want[i] == silent) {
        EXPECT_LT(got[i], silent) << PeqTypeName(c.type) << " point " << i;
      } else {
        EXPECT_NEAR(got[i], want[i], 0.01) << PeqTypeName(c.type) << " point " << i;
      }
    }
  }
}

TEST_F(SosTest, PassAndAllPassDesignsClearTheGain) {
  // Designing a pass or all-pass type resets the gain to 0, while the band-pass keeps its 6 dB.
  for (TPeqType t : {TPeqType::FPASOBAJO, TPeqType::FPASOALTOQ, TPeqType::FBYPASS180}) {
    const TSOS s = Designed(t, 1000, 6, 1);
    EXPECT_EQ(s.Gain(), 0.0);
  }
  EXPECT_EQ(Designed(TPeqType::FPASOBANDA, 1000, 6, 1).Gain(), 6.0);
}

TEST_F(SosTest, AllPassPhaseAtTheFrequency) {
  // At its frequency, FBYPASS180 turns phase by -pi/2 and FBYPASS360 by pi (either sign).
  const Complex h1 = At(Designed(TPeqType::FBYPASS180, 1000, 0, 1), 1000);
  EXPECT_NEAR(ComplexPhase(h1.Re, h1.Im), -kPi / 2, 1e-9);
  const Complex h2 = At(Designed(TPeqType::FBYPASS360, 1000, 0, 1), 1000);
  EXPECT_NEAR(std::fabs(ComplexPhase(h2.Re, h2.Im)), kPi, 1e-9);
}

TEST_F(SosTest, ConstantQPeakAt12000IsDesignedFor12000AndAHalf) {
  // b1 = 2(1 - K^2) / (1 + K/Q + K^2) for a boost; 0 at exactly fs/4.
  const auto bOne = [](double k) { return 2 * (1 - k * k) / (1 + k / 1.4 + k * k); };
  const TSOS at12000 = Designed(TPeqType::FPARAMETRICOQC, 12000, 6, 1.4);
  EXPECT_NEAR(at12000.b1, bOne(1 / std::tan(37700.68263940431 / 48000)), 1e-12);
  EXPECT_GT(std::fabs(at12000.b1 - bOne(1 / std::tan(kPi * 12000 / 48000))), 1e-6);
  for (int f : {11999, 12001}) {
    const TSOS s = Designed(TPeqType::FPARAMETRICOQC, f, 6, 1.4);
    EXPECT_NEAR(s.b1, bOne(1 / std::tan(kPi * f / 48000)), 1e-12) << f;
  }
}

TEST_F(SosTest, CustomCoefficientsAreNormalised) {
  TSOS s(&grid);
  s.FilterType = TPeqType::FCoefIIR;
  s.Active = true;
  s.CalcFilter();  // never set: stays a bypass
  EXPECT_EQ(s.b0, 1.0);
  // All coefficients are divided by the first argument, 2: 1 becomes b0 = 0.5 and -0.2 becomes a1
  // = -0.1.
  s.SetCustomCoef(2, -0.2, 0.1, 1, 0.5, 0.25);
  s.CalcFilter();
  EXPECT_EQ(s.b0, 0.5);
  EXPECT_EQ(s.b1, 0.25);
  EXPECT_EQ(s.b2, 0.125);
  EXPECT_EQ(s.a1, -0.1);
  EXPECT_EQ(s.a2, 0.05);
}

// Either an inactive section or an inactive bank gives a bypass. A member's CalcFilter reads its
// bank's activity.
TEST_F(SosTest, InactiveSectionOrBankDesignsBypass) {
  TSOS s = Designed(TPeqType::FPARAMETRICOQA, 1000, 6, 1);
  EXPECT_NE(s.b0, 1.0);
  s.Active = false;
  s.CalcFilter();
  EXPECT_EQ(s.b0, 1.0);
  TPeqs bank(&grid);
  TSOS* member = bank.Peq(0);
  member->FilterType = TPeqType::FPARAMETRICOQA;
  member->SetGain(6);
  member->Active = true;
  bank.SetActive(false);
  member->CalcFilter();
  EXPECT_EQ(member->b0, 1.0);
  bank.SetActive(true);
  member->CalcFilter();
  EXPECT_NE(member->b0, 1.0);
}

TEST_F(SosTest, BandwidthInOctaves) {
  TSOS s(&grid);
  // One octave gives Q = sqrt(2) rounded to 1.4, which reads back as about 1 octave. For a pass
  // type, BandwidthOct returns -1.
  s.SetBandwidthOct(1.0);
  EXPECT_EQ(s.Q(), 1.4);  // sqrt(2) = 1.414 at one decimal
  EXPECT_NEAR(s.BandwidthOct(), 1.0, 0.02);
  s.FilterType = TPeqType::FPASOBAJO;
  EXPECT_EQ(s.BandwidthOct(), -1.0);
}

TEST_F(SosTest, ResponseMatchesDirectEvaluationAndPhaseRange) {
  const TSOS s = Designed(TPeqType::FPARAMETRICOQA, 2000, -9, 3);
  std::vector<double> dB, ph;
  // Serial and parallel runs must give identical results.
  grid.SetUseParallelFor(false);
  s.CalcResponse(dB, ph);
  std::vector<double> dB2, ph2;
  grid.SetUseParallelFor(true);
  s.CalcResponse(dB2, ph2);
  EXPECT_EQ(dB, dB2);
  EXPECT_EQ(ph, ph2);
  const auto& f = grid.FreqDraw();
  for (std::size_t i = 0; i < f.size(); i += 25) {
    const double direct = DbAt(s, f[i]);
    // Magnitudes under 0.001 dB are reported as exactly 0, and phase stays within (-pi, pi].
    EXPECT_NEAR(dB[i], std::fabs(direct) < 0.001 ? 0.0 : direct, 1e-9);
    EXPECT_GT(ph[i], -kPi);
    EXPECT_LE(ph[i], kPi);
  }
  std::vector<Complex> h;
  s.CalcResponseComplex(h);
  ASSERT_EQ(h.size(), f.size());
  EXPECT_NEAR(20 * std::log10(ComplexAbs(h[100])), dB[100], 1e-12);
}

TEST(PeqTypeNames, TableOrder) {
  // The table has 20 names. The STD high shelf shares its name with the 12 dB high shelf, and an
  // out-of-range type gives an empty name.
  EXPECT_EQ(PeqTypeNames.size(), 20u);
  EXPECT_EQ(PeqTypeName(TPeqType::FBYPASS), "Bypass");
  EXPECT_EQ(PeqTypeName(TPeqType::FCoefIIR), "Coeff IIR");
  EXPECT_EQ(PeqTypeName(TPeqType::FSHELVINGPA12STD), PeqTypeName(TPeqType::FSHELVINGPA12));
  EXPECT_EQ(PeqTypeName(static_cast<TPeqType>(99)), "");
}

}  // namespace
}  // namespace lumira
