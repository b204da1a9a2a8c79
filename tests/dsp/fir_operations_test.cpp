/*
 * Checks what the FIR object does besides its design. This covers latency reporting, loading
 * external taps from a text file or an array, tap-count limits, the Kaiser-Bessel alpha, the
 * mapping from hertz to the FIR's linear frequency bins, the magnitude and phase point banks, and
 * automatic equalisation against a measurement. The fixture constructs the FIR with the address of
 * a default 48 kHz grid declared before it, so the grid exists when the FIR is built. Files go
 * under the framework's temp directory. The last test builds its own grid, measurement and FIR to
 * run AutoEq on a synthetic response.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"
#include "dsp/fir.h"
#include "dsp/measure_system.h"

namespace lumira {
namespace {

class FirOperationsTest : public ::testing::Test {
protected:
  // Binary mode lets the \r\n line end reach the parser unchanged. A path under a missing
  // directory leaves no file, and the read-error case depends on that.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  TDSPSpace grid;
  TFIR fir{&grid};
};

TEST_F(FirOperationsTest, LatencyProperties) {
  EXPECT_EQ(fir.sLatency(), "0.00 ms");
  EXPECT_EQ(fir.Latency(), 0.0);
  const std::vector<double> taps{0.1, -0.9, 0.9};
  // Latency counts only once the FIR is active and uses external taps. One sample at 48 kHz is
  // 1000/48000 ms, shown with two decimals as 0.02 ms.
  EXPECT_EQ(fir.LoadCoefFromArray(taps, 3), TZeDspResult::zedOK);
  fir.SetFirType(TFIRType::zetfFExternCoefs);
  fir.Active = true;
  EXPECT_EQ(fir.SamplesLatency(), 1.0);
  EXPECT_EQ(fir.ExternalLatency(), 1.0);
  EXPECT_DOUBLE_EQ(fir.Latency(), 1000.0 / 48000.0);
  EXPECT_EQ(fir.sLatency(), "0.02 ms");
  // A designed 255-tap Hanning filter reports its centre tap, (255 - 1)/2 = 127 samples.
  fir.SetFirType(TFIRType::zetfFHanning);
  EXPECT_EQ(fir.SamplesLatency(), 127.0);
  EXPECT_EQ(fir.SampleRate(), 48000);
}

TEST_F(FirOperationsTest, LoadCoefFile) {
  // The first line uses a comma as the decimal separator and the last ends in CRLF. Both parse to
  // the values below, and unused taps read 0.
  const std::string good = WriteFile("coefs.txt", "0,25\n0.25\n-1e-3\r\n");
  EXPECT_EQ(fir.LoadCoefFile(good), TZeDspResult::zedOK);
  EXPECT_EQ(fir.NExternalCoef(), 3);
  EXPECT_EQ(fir.ExternalCoefs()[0], 0.25);
  EXPECT_EQ(fir.ExternalCoefs()[1], 0.25);
  EXPECT_EQ(fir.ExternalCoefs()[2], -1e-3);
  EXPECT_EQ(fir.ExternalCoefs()[3], 0.0);
  EXPECT_EQ(fir.FirType(), TFIRType::zetfFCustom);  // the loaders leave the type

  std::string tooMany;
  // MaxTaps + 1 lines is one more than the FIR can hold.
  for (int i = 0; i <= fir.MaxTaps(); ++i) tooMany += "0.1\n";
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFHanning);
  EXPECT_EQ(fir.LoadCoefFile(WriteFile("many.txt", tooMany)), TZeDspResult::zedFirTapsError);
  EXPECT_EQ(fir.NExternalCoef(), 3);  // refused: external taps kept
  EXPECT_EQ(fir.DesignedCoefs()[0], 1.0);  // designed taps: unit impulse
  EXPECT_EQ(fir.DesignedCoefs()[127], 0.0);
  // One non-numeric line refuses the whole file, and the earlier taps stay.
  EXPECT_EQ(fir.LoadCoefFile(WriteFile("bad.txt", "0.1\nabc\n")), TZeDspResult::zedReadFileError);
  EXPECT_EQ(fir.ExternalCoefs()[0], 0.25);
  EXPECT_EQ(fir.LoadCoefFile(WriteFile("missing-dir/none.txt", "")), TZeDspResult::zedReadFileError);
}

TEST_F(FirOperationsTest, LoadCoefFromArrayCopiesOnlyWhatExists) {
  // A count larger than the source and than the taps: nothing is read past
  // either (the sanitizer build checks the reads).
  const std::vector<double> source{0.5, 0.25};
  // The count is clamped to MaxTaps and only the two source values are copied; the remaining taps
  // read 0.
  EXPECT_EQ(fir.LoadCoefFromArray(source, 100000), TZeDspResult::zedOK);
  EXPECT_EQ(fir.NExternalCoef(), fir.MaxTaps());
  EXPECT_EQ(fir.ExternalCoefs()[0], 0.5);
  EXPECT_EQ(fir.ExternalCoefs()[1], 0.25);
  EXPECT_EQ(fir.ExternalCoefs()[2], 0.0);
  EXPECT_EQ(fir.ExternalLatency(), 0.0);
  fir.SetExternalCoef(5, 2.0);
  EXPECT_EQ(fir.ExternalCoefs()[5], 2.0);
  // Index MaxTaps and index -1 lie outside the taps, and both writes are ignored.
  fir.SetExternalCoef(fir.MaxTaps(), 2.0);  // ignored
  fir.SetExternalCoef(-1, 2.0);
}

TEST_F(FirOperationsTest, ShrinkingMaxTapsClampsTheExternalCount) {
  std::vector<double> taps(255, 0.01);
  fir.LoadCoefFromArray(taps, 255);
  fir.SetFirType(TFIRType::zetfFExternCoefs);
  fir.Active = true;
  // Shrinking to 100 taps also limits the used count, so the response sums only 100 of the 0.01
  // taps, about 1.0 at 0 Hz.
  fir.SetMaxTaps(100);
  EXPECT_EQ(fir.UseNTaps(), 100);
  std::vector<double> mg, ph;
  fir.CalcResponseLineal(mg, ph);
  EXPECT_NEAR(mg[0], 1.0, 0.005);  // 100 taps of 0.01 near 0 Hz
  EXPECT_EQ(fir.SamplesLatency(), 0.0);
}

TEST_F(FirOperationsTest, KaiserBesselAlpha) {
  // Alpha 3 gives a tapered window with small edge values. Setting 0 leaves the reported alpha at
  // 3, while the window read back afterwards is flat at 1.0.
  fir.SetKBAlpha(3.0);
  EXPECT_EQ(fir.KBAlpha(), 3.0);
  const double edge = fir.KaiserBesselWindow()[0];
  EXPECT_GT(edge, 0.0);
  EXPECT_LT(edge, 0.1);
  fir.SetKBAlpha(0.0);
  EXPECT_EQ(fir.KBAlpha(), 3.0);
  for (double w : fir.KaiserBesselWindow()) ASSERT_EQ(w, 1.0);
}

TEST_F(FirOperationsTest, FreqToFirRef) {
  // 127 bins 187.5 Hz apart at 48 kHz.
  EXPECT_EQ(fir.FreqDrawFIR()[126], 23625);
  // 187 maps to bin 1 and 188 to bin 2, past the 187.5 Hz bin. Frequencies from 0 to 20 also give
  // bin 1.
  EXPECT_EQ(fir.FreqToFirRef(20), 1);
  EXPECT_EQ(fir.FreqToFirRef(187), 1);
  EXPECT_EQ(fir.FreqToFirRef(188), 2);
  EXPECT_EQ(fir.FreqToFirRef(20000), fir.FreqToFirRef(19999));
  EXPECT_EQ(fir.FreqToFirRef(0), fir.FreqToFirRef(20));
}

TEST_F(FirOperationsTest, FreqToFirRefAfterTheGridGrows) {
  // The table keeps the size it was built with; a grid that later reaches
  // higher frequencies must not send a lookup past its end.
  grid.Logspace(20, 23000, 400);
  const int bin = fir.FreqToFirRef(22999);
  EXPECT_GE(bin, 0);
  EXPECT_LE(bin, 127);
}

TEST_F(FirOperationsTest, UseNTapsAndUseAllTaps) {
  // SetUseNTaps clamps to 2..MaxTaps: 1 becomes 2 and 1000 becomes 255.
  fir.SetUseNTaps(1);
  EXPECT_EQ(fir.UseNTaps(), 2);
  fir.SetUseNTaps(1000);
  EXPECT_EQ(fir.UseNTaps(), 255);
  fir.SetUseNTaps(101);
  EXPECT_EQ(fir.UseNTaps(), 101);
  // The usable floor scales with the used taps. 101 taps give the divisor 2·101 + 1 = 203, so the
  // constant/203·48000 ≈ 2228.5 truncates to 2228 and then rises by one to 2229.
  EXPECT_EQ(fir.MinUsableFreq(), static_cast<int>(std::trunc(9.42477796076938 / 203 * 48000)) + 1);
  fir.Active = true;
  fir.SetFirType(TFIRType::zetfFHanning);
  // 101 taps delay by (101 - 1)/2 = 50 samples, and every tap from index 101 on is zero.
  EXPECT_EQ(fir.DesignLatency(), 50.0);
  EXPECT_EQ(fir.DesignedCoefs()[101], 0.0);
  fir.SetUseAllTaps(false);
  fir.SetUseAllTaps(true);
  // Turning all taps back on restores MaxTaps, 255.
  EXPECT_EQ(fir.UseNTaps(), 255);
  fir.SetFirType(TFIRType::zetfFExternCoefs);
  // With external taps selected, the used count also sets the external count.
  fir.SetUseNTaps(7);
  EXPECT_EQ(fir.NExternalCoef(), 7);
}

TEST_F(FirOperationsTest, MgAndPhasePointCounts) {
  // Magnitude points are the sections of PeqMg. Counts of 0 or below are ignored and the bank
  // keeps its size.
  fir.SetMgPoints(12);
  EXPECT_EQ(fir.PeqMg.NPeqs(), 12);
  fir.SetMgPoints(0);  // a damaged count is ignored
  EXPECT_EQ(fir.MgPoints(), 12);
  EXPECT_EQ(fir.PeqMg.NPeqs(), 12);
  fir.SetPhPoints(4);
  EXPECT_EQ(fir.PhPoints(), 4);
  // PhasePoint returns null outside 0..PhPoints-1.
  EXPECT_NE(fir.PhasePoint(3), nullptr);
  EXPECT_EQ(fir.PhasePoint(4), nullptr);
  EXPECT_EQ(fir.PhasePoint(-1), nullptr);
  fir.SetPhPoints(-3);
  EXPECT_EQ(fir.PhPoints(), 4);
}

TEST_F(FirOperationsTest, FullCalculateShowsTheTargetOfAnInactiveFir) {
  // Section 3 gets 6 dB but is not designed here; FullCalculate designs it before building the
  // reference.
  TSOS& peq = *fir.PeqMg.Peq(3);
  peq.Active = true;
  peq.SetGain(6);
  fir.FullCalculate();  // designs the section first
  EXPECT_FALSE(fir.RefMgBypass());
  // 6 dB is about ×1.995 in linear magnitude, so the reference peak exceeds 1.9.
  EXPECT_GT(*std::max_element(fir.ReferenceMg().begin(), fir.ReferenceMg().end()), 1.9);
  EXPECT_EQ(fir.DesignedCoefs()[0], 1.0);  // still the unit impulse
  // After ResetPhase the phase reference reads as bypassed again.
  fir.ResetPhase();
  EXPECT_TRUE(fir.RefPhBypass());
}

TEST_F(FirOperationsTest, UnwrappedResponseOfADelay) {
  // A single 1 at tap 10 is a pure 10-sample delay: 0 dB everywhere, with phase -2π·10·f/48000.
  // That phase holds without wrapping only if every 2π jump was removed.
  std::vector<double> taps(20, 0.0);
  taps[10] = 1.0;
  fir.LoadCoefFromArray(taps, 20);
  fir.SetFirType(TFIRType::zetfFExternCoefs);
  fir.Active = true;
  std::vector<double> db, ph;
  fir.CalcResponseUnWrapped(db, ph);
  for (std::size_t i = 0; i < ph.size(); ++i) {
    ASSERT_EQ(db[i], 0.0);
    ASSERT_NEAR(ph[i], -6.28318530717959 * 10 * grid.FreqDraw()[i] / 48000, 1e-9) << i;
  }
}

TEST_F(FirOperationsTest, AutoEqWithoutMeasurementChangesNothing) {
  // With no MeasureData set, AutoEq returns 0 and SmoothResponse leaves the smoothed result empty;
  // the taps stay as they were.
  const std::vector<double> before = fir.DesignedCoefs();
  EXPECT_EQ(fir.AutoEq(true, true, 5), 0.0);
  fir.SmoothResponse(10, std::vector<double>(376, 1.0));
  EXPECT_TRUE(fir.FAEQSMA.empty());
  EXPECT_EQ(fir.DesignedCoefs(), before);
}

}  // namespace
}  // namespace lumira

namespace lumira {
namespace {

// A 6 dB bump centred on 2 kHz sits on a 90 dB floor. The first section must become an active cut
// of about -6 dB placed between 1.7 and 2.4 kHz.
TEST(FirAutoEq, PlacesACutOnAMeasuredBump) {
  TDSPSpace grid;
  TMeasureSystem measurement(&grid);
  measurement.Reset();
  std::vector<double> fr, mg, ph;
  for (int f : grid.FreqDraw()) {
    // octaves is the distance from 2 kHz in octaves. exp(-8·o²) is 1 at 2 kHz and falls to e^-2 ≈
    // 0.135 half an octave away.
    const double octaves = std::log2(f / 2000.0);
    fr.push_back(f);
    mg.push_back(90.0 + 6.0 * std::exp(-8.0 * octaves * octaves));
    ph.push_back(0.0);
  }
  measurement.Capture(fr, mg, ph);
  TFIR fir(&grid);
  // 1200 taps followed by Reset lower the usable floor to 189 Hz and move the sections down, so 2
  // kHz is covered.
  fir.SetMaxTaps(1200);
  fir.Reset();
  fir.MeasureData = &measurement;
  const double level = fir.AutoEq(true, false, 3);
  EXPECT_TRUE(std::isfinite(level));
  const TSOS& first = *fir.PeqMg.Peq(0);
  EXPECT_TRUE(first.Active);
  EXPECT_EQ(first.FilterType, TPeqType::FPARAMETRICOQA);
  EXPECT_NEAR(first.Gain(), -6.0, 1.0);
  EXPECT_GT(first.Frequency(), 1700);
  EXPECT_LT(first.Frequency(), 2400);
  EXPECT_FALSE(fir.FAEQSMA.empty());
  // The phase fit runs on the same measurement without touching the bank.
  fir.AutoEq(false, true, 2);
  EXPECT_TRUE(fir.PeqMg.Peq(0)->Active);
}

}  // namespace
}  // namespace lumira
