/*
 * Drives TMeasureSystem on a default TDSPSpace grid through the paths of a measurement. These are:
 * choosing the analyser, which sets the file filter and clears the response; importing single
 * points against a reference level; turning an impulse or complex spectrum into a response on the
 * grid or on bands; capturing response rows; and turning the response back into an impulse.
 * Imports of each file format are also checked, including what makes them fail. The fixture resets
 * the system first, so each case starts from the state after Reset; a system built without Reset
 * has no fine grid yet.
 */
#include "dsp/measure_system.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"
#include "measure_fixtures.h"

namespace lumira {
namespace {

using B = TMeasureSystemBrand;
// Written as a decimal constant, so results are compared with tolerances.
constexpr double kTwoPi = 6.28318530717959;

class MeasureSystemTest : public ::testing::Test {
protected:
  // Every case starts from the state after Reset.
  MeasureSystemTest() { ms.Reset(); }

  // The number of points on the grid.
  std::size_t N() const { return static_cast<std::size_t>(grid.NRealFreqPoints()); }
  // The grid index of a frequency.
  std::size_t At(int f) const { return static_cast<std::size_t>(grid.FreqToPoint(f)); }

  // Selects the analyser before loading; the text always goes to the same temporary file, which is
  // overwritten each time.
  TZeDspResult ReadText(B brand, const std::string& text) {
    ms.SetMeaSystem(brand);
    return ms.SetMeasureFile(testing::WriteTempText("export.txt", text), "");
  }

  TDSPSpace grid;
  // Declared after grid so the pointer it keeps refers to an object that is already built.
  TMeasureSystem ms{&grid};
};

TEST_F(MeasureSystemTest, CreationAndReset) {
  TMeasureSystem fresh(&grid);
  EXPECT_EQ(fresh.MeaSystem(), B::msbInternalCapture);
  EXPECT_EQ(fresh.DialogFilter(), "");
  EXPECT_EQ(fresh.NFreqPointsForImpulse(), 0);
  EXPECT_EQ(fresh.FFTStartFreq, 20);
  EXPECT_EQ(fresh.ResponseMg.size(), N());
  EXPECT_EQ(fresh.ResponsePhUnWrapped.size(), N());
  // Converters refuse what they cannot work with.
  fresh.RawImpulseRe = {1.0};
  fresh.RawImpulseIm = {0.0};
  fresh.ImpulseSize = 1;
  fresh.ImpulseSampleRate = 48000;
  // Before Reset there are no fine points, as NFreqPointsForImpulse() shows.
  EXPECT_EQ(fresh.ConvertSourceImpulseToMeaSystem(), TZeDspResult::zedError);  // no fine grid yet
  EXPECT_EQ(fresh.ConvertSourceComplexSpectrumToMeaSystem(), TZeDspResult::zedError);  // one bin
  fresh.ImpulseSize = 5;  // more than the raw arrays hold
  fresh.Reset();
  // Reset sets up 500 fine points for impulse conversion.
  EXPECT_EQ(fresh.NFreqPointsForImpulse(), 500);
  EXPECT_EQ(fresh.ConvertSourceImpulseToMeaSystem(), TZeDspResult::zedError);
  rZETFPreset preset;
  // TFLength 3 with only two frequencies is refused.
  preset.TFLength = 3;
  preset.Fr = {1, 2};
  EXPECT_EQ(fresh.ConvertSourceDravelTFToMeaSystem(preset), TZeDspResult::zedError);
}

TEST_F(MeasureSystemTest, AnalyserChoiceSetsFilterAndClearsTheMeasurement) {
  ms.ImportResponseDataPoint(3, 90.0, 1.0, 1.0);
  // Choosing a different analyser clears the imported point.
  ms.SetMeaSystem(B::msbREW);
  EXPECT_EQ(ms.DialogFilter(), "REW Measurements |*.txt");
  EXPECT_EQ(ms.FResponseMg()[3], 0.0);
  ms.ImportResponseDataPoint(3, 90.0, 1.0, 1.0);
  // Selecting the same analyser again keeps the data.
  ms.SetMeaSystem(B::msbREW);  // unchanged: nothing happens
  EXPECT_EQ(ms.FResponseMg()[3], 90.0);
  for (const auto& [brand, filter] :
       {std::pair{B::msbZETF, "Single Transfer Function|*.stf|All|*.*"},
        std::pair{B::msbMLS, "CLIO MLS Rawdata|*.mls"},
        std::pair{B::msbWinAir, "exported data *.txt|*.txt|all *.*|*.*"}}) {
    ms.SetMeaSystem(brand);
    EXPECT_EQ(ms.DialogFilter(), filter);
  }
}

TEST_F(MeasureSystemTest, ReferenceLevelAndSinglePoints) {
  ms.ImportResponseDataPoint(0, 96.0, 0.5, 7.0);
  ms.SetFloatReferenceSpl(90.4);
  // The stored magnitude is the imported level minus the reference: 96 − 90.4 = 5.6.
  EXPECT_NEAR(ms.ResponseMg[0], 5.6, 1e-12);
  // The integer reference reads 90 for the float 90.4.
  EXPECT_EQ(ms.ReferenceSpl(), 90);
  ms.SetReferenceSpl(92);
  // Setting a new reference updates the stored value: 96 − 92 = 4.
  EXPECT_DOUBLE_EQ(ms.ResponseMg[0], 4.0);
  // The phase is kept in radians; 0.5 rad reads as about 28.65 degrees.
  EXPECT_DOUBLE_EQ(ms.FResponsePhDegrees()[0], 0.5 * 57.29577951308232);
  // The unwrapped phase keeps the raw 7.0 it was given.
  EXPECT_EQ(ms.ResponsePhUnWrapped[0], 7.0);
  const auto before = ms.FResponseMg();
  // Indices at N() or below zero are ignored and change nothing.
  ms.ImportResponseDataPoint(static_cast<int>(N()), 1.0, 1.0, 1.0);
  ms.ImportResponseDataPoint(-1, 1.0, 1.0, 1.0);
  EXPECT_EQ(ms.FResponseMg(), before);
  ms.SetUseUnrollAproximation(false);
  // Turning the unroll approximation off empties the unwrapped arrays.
  EXPECT_TRUE(ms.ResponsePhUnWrapped.empty());
  // A later import must still work with those arrays empty.
  ms.ImportResponseDataPoint(1, 1.0, 1.0, 1.0);  // no unwrapped arrays to write
}

TEST_F(MeasureSystemTest, UnitImpulseIsFlatAndTheLatencyRaisesThePhase) {
  // A unit impulse has 0 dB and zero phase at every fine point.
  ms.RawImpulseRe = {1.0, 0.0, 0.0, 0.0};
  ms.RawImpulseIm = {0.0, 0.0, 0.0, 0.0};
  ms.ImpulseSize = 4;
  ms.ImpulseSampleRate = 48000;
  ms.ImpulseScale = TLevUnit::ludBV;
  TDSPSpace fine;
  fine.Logspace(20, 20000, 500);
  std::vector<double> mg, ph, fr;
  ms.CalcFreqResponseFromImpulse(mg, ph, fr, fine);
  ASSERT_EQ(mg.size(), static_cast<std::size_t>(fine.NRealFreqPoints()));
  for (std::size_t k = 0; k < mg.size(); ++k) {
    ASSERT_EQ(mg[k], 0.0);
    ASSERT_EQ(ph[k], 0.0);
    ASSERT_EQ(fr[k], fine.FreqDraw()[k]);
  }
  // A 10-sample latency adds 2π·f·10/48000 of phase; at 1000 Hz that is about 1.309 rad.
  ms.SetImpulseLatency(10);
  ASSERT_EQ(ms.ConvertSourceImpulseToMeaSystem(), TZeDspResult::zedOK);
  for (std::size_t i = 0; i < N(); ++i)
    ASSERT_NEAR(ms.FResponsePh()[i], kTwoPi * grid.FreqDraw()[i] * 10 / 48000, 1e-9) << i;
  EXPECT_NEAR(ms.FResponseMg()[At(1000)], 0.0, 1e-12);
  // Written by grid point, so sized to the grid.
  EXPECT_EQ(ms.ResponsePhUnWrapped.size(), N());
}

TEST_F(MeasureSystemTest, BandGridsSmoothTheMeasurement) {
  // One-third-octave bands give 31 grid points.
  grid.SetBandPerOctave(TFreqBands::fbOneThirdOctave);
  // A two-sample echo: smoothing over bands flattens its ripple.
  ms.RawImpulseRe = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5};
  ms.RawImpulseIm.assign(8, 0.0);
  ms.ImpulseSize = 8;
  ms.ImpulseSampleRate = 48000;
  ms.ImpulseScale = TLevUnit::ludBV;
  ASSERT_EQ(ms.ConvertSourceImpulseToMeaSystem(), TZeDspResult::zedOK);
  ASSERT_EQ(ms.FResponseMg().size(), 31u);
  // The top point, 20000 Hz, lies beyond the last fine point and is
  // extrapolated from the last (unsmoothed) one.
  for (std::size_t i = 0; i + 1 < 31; ++i) {
    EXPECT_GT(ms.FResponseMg()[i], -6.1) << i;
    EXPECT_LT(ms.FResponseMg()[i], 3.6) << i;
  }
  // A text export on the band grid takes the smoothed row at each point.
  ms.SetMeaSystem(B::msbClio);
  std::string text = "Freq dBSPL Phase\n";
  // A flat 85 dB row every 10 Hz must read 85 at every band point.
  for (int f = 20; f <= 20000; f += 10) text += std::to_string(f) + " 85 0\n";
  ASSERT_EQ(ms.SetMeasureFile(testing::WriteTempText("clio.txt", text), ""), TZeDspResult::zedOK);
  for (double v : ms.FResponseMg()) EXPECT_NEAR(v, 85.0, 1e-9);
}

TEST_F(MeasureSystemTest, ImpulseBelowTheStartFrequencyIsMarked) {
  ms.RawImpulseRe = {0.5, 0.25};
  ms.RawImpulseIm = {0.0, 0.0};
  ms.ImpulseSize = 2;
  ms.ImpulseSampleRate = 48000;
  ms.ImpulseScale = TLevUnit::ludBSpl;
  // Points below 1000 Hz are treated as below the start frequency.
  ms.FFTStartFreq = 1000;
  TDSPSpace fine;
  fine.Logspace(20, 20000, 500);
  std::vector<double> mg, ph, fr;
  ms.CalcFreqResponseFromImpulse(mg, ph, fr, fine);
  const auto k0 = static_cast<std::size_t>(fine.FreqToPoint(1000));
  // Points below the start are marked with −999 and take the phase of the 1000 Hz point.
  EXPECT_EQ(mg[0], -999.0);
  EXPECT_EQ(ph[0], ph[k0]);
  EXPECT_GT(mg[k0], 80.0);  // dB SPL of about 0.75 Pa
}

TEST_F(MeasureSystemTest, SpectrumBinsAndPointsAboveHalfTheRate) {
  // 1024 bins at 8000 Hz are spaced 8000/2048 = 3.90625 Hz apart, so bin 1000 lies at 3906.25 Hz.
  ms.ImpulseSize = 1024;
  ms.ImpulseSampleRate = 8000;
  ms.RawImpulseRe.assign(1024, 0.0);
  ms.RawImpulseIm.assign(1024, 0.0);
  for (std::size_t k = 0; k < 1024; ++k) ms.RawImpulseRe[k] = 1.0 + static_cast<double>(k) / 1024;
  std::vector<double> mg, ph, fr;
  ms.CalcFreqResponseFromComplex(mg, ph, fr);
  EXPECT_EQ(fr[1], 3.90625);
  EXPECT_EQ(fr[1000], 3906.25);
  ASSERT_EQ(ms.ConvertSourceComplexSpectrumToMeaSystem(), TZeDspResult::zedOK);
  // below is the last grid index at or under 4000 Hz, half the rate.
  const std::size_t below = At(4000) - (grid.FreqDraw()[At(4000)] > 4000 ? 1 : 0);
  // Every point above half the rate repeats the value at below.
  for (std::size_t i = below + 1; i < N(); ++i) ASSERT_EQ(ms.FResponseMg()[i], ms.FResponseMg()[below]);
  // Values under that limit still vary.
  EXPECT_NE(ms.FResponseMg()[below], ms.FResponseMg()[below - 5]);
}

TEST_F(MeasureSystemTest, CaptureTakesEntriesPointForPointOrTheNearest) {
  std::vector<double> fr(N()), mg(N()), ph(N());
  for (std::size_t i = 0; i < N(); ++i) {
    fr[i] = grid.FreqDraw()[i];
    mg[i] = 80.0 + static_cast<double>(i);
    ph[i] = 10.0;
  }
  // Entries on the grid's own frequencies are copied point for point.
  ms.Capture(fr, mg, ph);
  EXPECT_EQ(ms.FResponseMg(), mg);
  // The captured phase is read in degrees and stored in radians.
  EXPECT_DOUBLE_EQ(ms.FResponsePh()[5], 10.0 * 0.017453292519943295);
  EXPECT_EQ(ms.FResponsePhDegrees()[5], 10.0);
  // Entries every 100 Hz: each grid point takes the nearest, the lower on a tie.
  std::vector<double> f2, m2, p2;
  for (int f = 0; f <= 20000; f += 100) {
    f2.push_back(f);
    m2.push_back(f);
    p2.push_back(0.0);
  }
  ms.Capture(f2, m2, p2);
  for (std::size_t i = 0; i < N(); ++i) {
    const double f = grid.FreqDraw()[i];
    // The nearest multiple of 100 Hz; subtracting 1e-9 makes an exact tie round down, so 250 Hz
    // maps to 200.
    const double nearest = 100.0 * std::floor(f / 100.0 + 0.5 - 1e-9);
    ASSERT_EQ(ms.FResponseMg()[i], nearest) << f;
  }
  // Capturing leaves the analyser on internal capture.
  EXPECT_EQ(ms.MeaSystem(), B::msbInternalCapture);
}

TEST_F(MeasureSystemTest, ImpulseOfTheResponseLeavesTheResponseAlone) {
  std::vector<double> fr(N()), zero(N(), 0.0);
  for (std::size_t i = 0; i < N(); ++i) fr[i] = grid.FreqDraw()[i];
  ms.Capture(fr, zero, zero);
  // A flat zero response turned into a 512-sample impulse at 48 kHz.
  ASSERT_EQ(ms.ConvertFreqResponseToImpulse(0.0, 512, 512, 48000, 1.0, true), TZeDspResult::zedOK);
  const auto peak = std::max_element(ms.RawImpulseRe.begin(), ms.RawImpulseRe.end(),
                                     [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  EXPECT_LT(*peak, 0.0);  // inverted
  // Only the impulse arrays are written; the response stays as captured.
  EXPECT_EQ(ms.ResponseMg, zero);  // not overwritten
  EXPECT_EQ(ms.ResponsePh, zero);
  EXPECT_EQ(ms.RawImpulseIm.size(), 512u);
  EXPECT_LT(std::fabs(ms.RawImpulseIm[3]), 1e-8);
  // A zero size is refused.
  EXPECT_EQ(ms.ConvertFreqResponseToImpulse(0.0, 0, 512, 48000, 1.0, false), TZeDspResult::zedError);
  // A length of INT_MAX fails as out of memory.
  EXPECT_EQ(ms.ConvertFreqResponseToImpulse(0.0, 512, 0x7FFFFFFF, 48000, 1.0, false),
            TZeDspResult::zedNotEnoughMemoryError);
}

TEST_F(MeasureSystemTest, ImpulseTextRoundTripWithASafeFileName) {
  ms.ImpulseSampleRate = 48000;
  ms.RawImpulseRe = {0.5, -0.25, 0.125};
  ms.RawImpulseIm = {0.0, 0.0, 0.0};
  ms.ImpulseEnd = 3;
  ms.Name = "../x/y:z";
  // Each '.', '/' and ':' becomes '_', and the name gets the "IR " prefix and ".txt".
  EXPECT_EQ(ms.ImpulseFileName(), "IR ___x_y_z.txt");
  const std::string dir = ::testing::TempDir();
  ASSERT_TRUE(ms.SaveImpulseToClioTxt(dir));
  const auto path = std::filesystem::path(dir) / ms.ImpulseFileName();
  std::ifstream in(path);
  std::string line0, line1, line2;
  std::getline(in, line0);
  std::getline(in, line1);
  std::getline(in, line2);
  // Lines end in CRLF, since getline leaves the '\r'; the time step is 1/48000 ≈ 2.083333E-05 s.
  EXPECT_EQ(line0, "Time[s]         Real[V]        Imag[V]\r");
  EXPECT_EQ(line1, "0.000000E+00    5.000000E-01    0.000000E+00\r");
  EXPECT_EQ(line2, "2.083333E-05    -2.500000E-01   0.000000E+00\r");
  // Saving to a directory that does not exist returns false.
  EXPECT_FALSE(ms.SaveImpulseToClioTxt((std::filesystem::path(dir) / "no" / "such").string()));

  TMeasureSystem back(&grid);
  back.Reset();
  back.SetMeaSystem(B::msbClioIR);
  // Reading the saved file back recovers the rate from the time step, the size from the row count,
  // volts as ludBV, and the samples.
  ASSERT_EQ(back.SetMeasureFile(path.string(), ""), TZeDspResult::zedOK);
  EXPECT_EQ(back.ImpulseSampleRate, 48000);
  EXPECT_EQ(back.ImpulseSize, 3);
  EXPECT_EQ(back.ImpulseScale, TLevUnit::ludBV);
  EXPECT_EQ(back.RawImpulseRe, (std::vector<double>{0.5, -0.25, 0.125}));
  // The largest sample is at index 0, so the latency is 0.
  EXPECT_EQ(back.ImpulseLatency(), 0.0);
}

TEST_F(MeasureSystemTest, ClioImpulseTextWithTabsAndPascal) {
  ms.SetMeaSystem(B::msbClioIR);
  // Tabs separate the fields, Pa units mean dB SPL, and a step of 0.0000208333 s gives 48000 Hz.
  const std::string text =
      "Time[s]\tReal[Pa]\tImag[Pa]\n0\t0.1\t0\n0.0000208333\t-0.9\t0\n0.0000416667\t0.3\t0\n";
  ASSERT_EQ(ms.SetMeasureFile(testing::WriteTempText("ir.txt", text), ""), TZeDspResult::zedOK);
  EXPECT_EQ(ms.ImpulseScale, TLevUnit::ludBSpl);
  EXPECT_EQ(ms.ImpulseSampleRate, 48000);
  // The largest |sample| here is −0.9 at index 1.
  EXPECT_EQ(ms.ImpulseLatency(), 1.0);  // the largest |sample|
  ms.SetMeaSystem(B::msbClioIR);
  // A header without units is refused.
  EXPECT_EQ(ms.SetMeasureFile(testing::WriteTempText("ir2.txt", "Time[s] Real Imag\n0 1 0\n"), ""),
            TZeDspResult::zedReadFileError);
  EXPECT_EQ(ms.SetMeasureFile(testing::WriteTempText("ir3.txt", "Time[s]   Real[V]\n0 1 0\n-1 1 0\n"), ""),
            TZeDspResult::zedReadFileError);  // a step that is not a rate
}

TEST_F(MeasureSystemTest, MlsFileRatesAndFailures) {
  const auto mls = [](std::uint16_t oldRate, std::uint32_t rate) {
    // An impulse with its peak at index 1, scale 1, and 4 samples to export.
    return testing::WriteTempFile("m.mls", testing::MlsImage({0.0f, 1.0f, 0.0f, 0.0f}, oldRate, rate, 1, 4).Bytes());
  };
  ms.SetMeaSystem(B::msbMLS);
  ASSERT_EQ(ms.SetMeasureFile(mls(44100, 50000), ""), TZeDspResult::zedOK);
  EXPECT_EQ(ms.ImpulseSampleRate, 44100);  // 50000 is not a known rate
  EXPECT_EQ(ms.ImpulseEnd, 4);
  EXPECT_EQ(ms.ImpulseScale, TLevUnit::ludBV);
  // The latency is the index of the peak, 1.
  EXPECT_EQ(ms.ImpulseLatency(), 1.0);
  ms.SetImpulseLatency(0);
  ASSERT_EQ(ms.SetMeasureFile(mls(44100, 96000), ""), TZeDspResult::zedOK);
  EXPECT_EQ(ms.ImpulseSampleRate, 96000);
  // An old rate of 0 together with an unknown rate cannot give a rate, so the file is refused.
  EXPECT_EQ(ms.SetMeasureFile(mls(0, 50000), ""), TZeDspResult::zedReadFileError);
  // A missing file is a read error.
  EXPECT_EQ(ms.SetMeasureFile("/nonexistent/file.mls", ""), TZeDspResult::zedReadFileError);
  // The response of the impulse is left untouched by an impulse export.
  EXPECT_EQ(ms.ConvertFreqResponseToImpulse(0, 10, 10, 48000, 1, false), TZeDspResult::zedOK);
  // The impulse export leaves ImpulseSize at the loaded 4.
  EXPECT_EQ(ms.ImpulseSize, 4);
}

TEST_F(MeasureSystemTest, SpkFile) {
  std::vector<float> re(256, 1.0f), im(256, 0.0f);
  ms.SetMeaSystem(B::msbSPK);
  // 256 bins of 1.0 read as 0 dB at 1000 Hz.
  const auto path = testing::WriteTempFile("s.spk", testing::SpkImage(re, im, 48000.0, "note").Bytes());
  ASSERT_EQ(ms.SetMeasureFile(path, ""), TZeDspResult::zedOK);
  EXPECT_EQ(ms.Comments, "note");
  EXPECT_EQ(ms.ImpulseSampleRate, 48000);
  EXPECT_NEAR(ms.FResponseMg()[At(1000)], 0.0, 1e-9);
  const auto bad = testing::WriteTempFile("b.spk", testing::SpkImage(re, im, -1.0, "").Bytes());
  // A negative rate, and below it a NaN rate, are refused.
  EXPECT_EQ(ms.SetMeasureFile(bad, ""), TZeDspResult::zedReadFileError);
  const auto nan = testing::WriteTempFile("n.spk", testing::SpkImage(re, im, NAN, "").Bytes());
  EXPECT_EQ(ms.SetMeasureFile(nan, ""), TZeDspResult::zedReadFileError);
}

TEST_F(MeasureSystemTest, TransferFunctionFile) {
  // The points reach past 20 kHz, and the name holds slashes that are kept as they are.
  testing::ZetfPresetData p{"Preset", "Notes", "Mid/../high", 7, {10, 1000, 30000}, {0, 6, 12}, {0, 3, 6}};
  ms.SetMeaSystem(B::msbZETF);
  const auto path = testing::WriteTempFile("t.stf", testing::ZetfImage(96000, 32, 3, 1, {p}).Bytes());
  ASSERT_EQ(ms.SetMeasureFile(path, ""), TZeDspResult::zedOK);
  // Loading the file switches the grid to the file's 96 kHz.
  EXPECT_EQ(grid.SampleRate(), TSampleRate::sr96k);
  EXPECT_EQ(ms.DSPSamplesLatency, 32);
  EXPECT_EQ(ms.ProcessDelaySamples, 7);
  EXPECT_EQ(ms.Name, "Mid/../high");
  EXPECT_EQ(ms.PresetName, "Preset");
  EXPECT_EQ(ms.Comments, "Notes");
  // Linear in frequency between the points; the phase unwrapped first.
  const double f = grid.FreqDraw()[At(505)];
  // Linear between 10 Hz and 1000 Hz: the magnitude rises 0 to 6 and the phase 0 to 3 over 990 Hz.
  EXPECT_NEAR(ms.FResponseMg()[At(505)], 6.0 * (f - 10) / 990, 1e-12);
  EXPECT_NEAR(ms.ResponsePh[At(505)], 3.0 * (f - 10) / 990, 1e-12);
  EXPECT_EQ(ms.ResponsePhUnWrapped[At(505)], ms.ResponsePh[At(505)]);
  // Frequency 100 appears twice, so the file is refused.
  testing::ZetfPresetData twin{"P", "", "S", 0, {100, 100, 200}, {0, 0, 0}, {0, 0, 0}};
  const auto bad = testing::WriteTempFile("u.stf", testing::ZetfImage(48000, 0, 3, 1, {twin}).Bytes());
  EXPECT_EQ(ms.SetMeasureFile(bad, ""), TZeDspResult::zedReadFileError);
  // A file with no presets is refused.
  const auto none = testing::WriteTempFile("v.stf", testing::ZetfImage(48000, 0, 3, 1, {}).Bytes());
  EXPECT_EQ(ms.SetMeasureFile(none, ""), TZeDspResult::zedReadFileError);
  ms.SetMeaSystem(B::msbMultiZETF);
  // The same single-preset file is refused when the multi-preset analyser is selected.
  EXPECT_EQ(ms.SetMeasureFile(path, ""), TZeDspResult::zedReadFileError);
}

// A phase that is not finite, or beyond a billion, is refused as a damaged
// file (such values once sent the unwrapping into an endless loop).
TEST_F(MeasureSystemTest, PhasesBeyondTheReadableRangeAreRefused) {
  ms.SetMeaSystem(B::msbZETF);
  const auto zetf = [](double phase) {
    testing::ZetfPresetData p{"P", "", "S", 0, {100, 200, 300}, {0, 0, 0}, {0, phase, 0}};
    return testing::WriteTempFile("ph.stf", testing::ZetfImage(48000, 0, 3, 1, {p}).Bytes());
  };
  for (const double bad : {1e300, -1e300, 2e9, double(NAN), double(INFINITY)})
    EXPECT_EQ(ms.SetMeasureFile(zetf(bad), ""), TZeDspResult::zedReadFileError) << bad;
  // −1e9 and 1e8 lie inside the readable range and are accepted.
  EXPECT_EQ(ms.SetMeasureFile(zetf(-1e9), ""), TZeDspResult::zedOK);
  EXPECT_EQ(ms.SetMeasureFile(zetf(1e8), ""), TZeDspResult::zedOK);

  // Text imports refuse the same out-of-range phases.
  for (const std::string phase : {"1e300", "-2e9"})
    EXPECT_EQ(ReadText(B::msbClio, "Freq dBSPL Phase\n100 90 0\n200 90 " + phase + "\n300 90 0\n"),
              TZeDspResult::zedReadFileError) << phase;
  // 7e8 is inside the range and loads.
  EXPECT_EQ(ReadText(B::msbClio, "Freq dBSPL Phase\n100 90 0\n200 90 7e8\n300 90 0\n"),
            TZeDspResult::zedOK);
}

}  // namespace
}  // namespace lumira
