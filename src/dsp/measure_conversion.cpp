/*
 * Converts measurements into responses on the working grid: an impulse or a complex spectrum
 * becomes magnitude and phase on a fine series, which is unwrapped, smoothed over bands when the
 * grid asks for it and interpolated onto the grid, while transfer-function presets, text rows and
 * captures are resampled directly. It also turns the grid response back into an impulse through
 * the impulse transform and writes that impulse as a text table. The conversions size the grid
 * arrays before writing, and call UpdateResponseMg and fill ResponsePh for each point they write.
 */
#include "dsp/measure_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dsp/complex.h"
#include "dsp/dsp_constants.h"
#include "dsp/impulse_transform.h"
#include "dsp/measure_resample.h"
#include "dsp/measure_text_export.h"
#include "dsp/sample_search.h"
#include "platform/parallel.h"

namespace lumira {

namespace {
// Largest fine grid and impulse the conversions accept from a caller.
constexpr int kMaxFinePoints = 1 << 20;
constexpr int kMaxImpulseSamples = 1 << 26;
// Floor of a magnitude before its logarithm, so a zero bin stays finite.
constexpr double kMinMagnitude = 1e-30;

double LevelOf(double magnitude, TLevUnit unit) {
  // The floor keeps a silent bin at a finite level; units not listed give 0.
  const double m = std::max(magnitude, kMinMagnitude);
  switch (unit) {
    case TLevUnit::ludBV: return 20.0 * std::log10(m);
    case TLevUnit::ludBu: return 20.0 * std::log10(m / 0.774596669241);
    case TLevUnit::ludBSpl: return 20.0 * std::log10(m / 2e-05);
    default: return 0.0;
  }
}

// Only these four rates map; for any other the caller's value is left as it was.
bool SampleRateOf(int hz, TSampleRate& rate) {
  switch (hz) {
    case 44100: rate = TSampleRate::sr44k1; return true;
    case 48000: rate = TSampleRate::sr48k; return true;
    case 96000: rate = TSampleRate::sr96k; return true;
    case 192000: rate = TSampleRate::sr192k; return true;
    default: return false;
  }
}

std::string FormatScientific(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6E", value);
  return buf;
}

bool DistinctNeighbours(std::span<const double> f) {
  for (std::size_t i = 1; i < f.size(); ++i)
    if (!(f[i] != f[i - 1]) || !std::isfinite(f[i])) return false;
  return !f.empty() && std::isfinite(f[0]);
}
}  // namespace

bool TMeasureSystem::ImpulseReady() const {
  // Both raw arrays must hold at least ImpulseSize samples, since the transforms index them up to
  // that count.
  return ImpulseSize >= 1 && ImpulseSampleRate > 0 &&
         RawImpulseRe.size() >= static_cast<std::size_t>(ImpulseSize) &&
         RawImpulseIm.size() >= static_cast<std::size_t>(ImpulseSize);
}

void TMeasureSystem::CalcFreqResponseFromImpulse(std::vector<double>& grafdBin,
                                                 std::vector<double>& grafPhin,
                                                 std::vector<double>& grafFreq,
                                                 const TDSPSpace& hiRes) const {
  const int n = hiRes.NRealFreqPoints();
  grafdBin.assign(static_cast<std::size_t>(n), 0.0);
  grafPhin.assign(static_cast<std::size_t>(n), 0.0);
  grafFreq.assign(static_cast<std::size_t>(n), 0.0);
  // Outputs are sized and zeroed before the checks, so a caller always gets n points.
  if (n == 0 || !ImpulseReady()) return;
  const int k0 = std::clamp(hiRes.FreqToPoint(FFTStartFreq), 0, n - 1);
  const auto& w = hiRes.Hwdibu();
  const auto& freq = hiRes.FreqDraw();
  const std::size_t M = static_cast<std::size_t>(ImpulseSize);
  // A direct DFT at each point from the start frequency up: each sample (Re + j Im) is multiplied
  // by e^(-j w m), w being the point's entry in Hwdibu.
  ParallelFor(k0, n - 1, [&](int k) {
    double re = 0.0, im = 0.0;
    for (std::size_t m = 0; m < M; ++m) {
      const double a = w[static_cast<std::size_t>(k)] * static_cast<double>(m);
      const double c = std::cos(a), s = std::sin(a);
      re += RawImpulseRe[m] * c + RawImpulseIm[m] * s;
      im += RawImpulseIm[m] * c - RawImpulseRe[m] * s;
    }
    const auto i = static_cast<std::size_t>(k);
    grafFreq[i] = freq[i];
    double level = LevelOf(std::sqrt(re * re + im * im), ImpulseScale);
    // Levels within 0.1 of zero are snapped to exactly 0.
    if (std::fabs(level) < 0.1) level = 0.0;
    grafdBin[i] = level;
    grafPhin[i] = ComplexPhase(re, im);
  }, hiRes.UseParallelFor());
  // Runs after the parallel loop because it copies the phase of point k0; the points below the
  // start get -999 dB.
  for (int k = 0; k < k0; ++k) {
    const auto i = static_cast<std::size_t>(k);
    grafFreq[i] = freq[i];
    grafdBin[i] = -999.0;
    grafPhin[i] = grafPhin[static_cast<std::size_t>(k0)];
  }
}

void TMeasureSystem::CalcFreqResponseFromComplex(std::vector<double>& grafdBin,
                                                 std::vector<double>& grafPhin,
                                                 std::vector<double>& grafFreq) const {
  // Here the raw arrays are already spectrum bins, one per frequency from 0 upward.
  const std::size_t n = ImpulseReady() ? static_cast<std::size_t>(ImpulseSize) : 0;
  grafdBin.assign(n, 0.0);
  grafPhin.assign(n, 0.0);
  grafFreq.assign(n, 0.0);
  // Example: 48000 Hz over 4096 bins gives 5.859375 Hz per bin.
  const double binWidth = n > 0 ? ImpulseSampleRate * 0.5 / static_cast<double>(n) : 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const double re = RawImpulseRe[k], im = RawImpulseIm[k];
    grafFreq[k] = binWidth * static_cast<double>(k);
    // This level is plain 20 log10 of the magnitude, with no unit reference.
    grafdBin[k] = 20.0 * std::log10(std::max(std::sqrt(re * re + im * im), kMinMagnitude));
    grafPhin[k] = ComplexPhase(re, im);
  }
}

void TMeasureSystem::ResampleMeasured(std::span<const double> F, std::span<const double> mg,
                                      std::span<const double> u, double limit) {
  const auto& grid = FDSPSpace->FreqDraw();
  const std::size_t N = std::min(GridPoints(), FResponseMg_.size());
  ResampleWalk walk;
  for (std::size_t i = 0; i < N; ++i) {
    const double f = grid[i];
    // Advance is capped at index F.size() - 2, which needs at least two entries in F.
    walk.Advance(F, f, F.size() - 2);
    // Above the limit, compared in single precision, each point repeats the previous one; a
    // negative limit turns this off, and point 0 is always interpolated.
    if (limit >= 0.0 && i > 0 && static_cast<float>(f) > static_cast<float>(limit)) {
      FResponseMg_[i] = FResponseMg_[i - 1];
      FResponsePh_[i] = FResponsePh_[i - 1];
      FResponsePhDegrees_[i] = FResponsePhDegrees_[i - 1];
    } else {
      FResponseMg_[i] = walk.Interpolate(F, mg, f);
      FResponsePh_[i] = walk.Interpolate(F, u, f);
      FResponsePhDegrees_[i] = FResponsePh_[i] * kRadToDeg;
    }
    UpdateResponseMg(i);
    ResponsePh[i] = FResponsePh_[i];
  }
}

void TMeasureSystem::FinishFromFineSeries(std::vector<double>& fr, std::vector<double>& mg,
                                          std::vector<double>& ph, double limit) {
  // The phase is unwrapped before it is smoothed or interpolated; the magnitude is not.
  std::vector<double> u = UnwrapRadians(ph);
  const TFreqBands bands = FDSPSpace->BandPerOctave();
  if (bands != TFreqBands::fbAlluserPoints) {
    SmoothOverBands(fr, bands, mg);
    SmoothOverBands(fr, bands, u);
  }
  ResampleMeasured(fr, mg, u, limit);
}

TZeDspResult TMeasureSystem::ConvertSourceImpulseToMeaSystem() {
  // The fine point count is capped at kMaxFinePoints before the fine grid is built.
  if (!ImpulseReady() || FNFreqPointsForImpulse > kMaxFinePoints) return TZeDspResult::zedError;
  TDSPSpace fine;
  fine.SetUseParallelFor(FDSPSpace->UseParallelFor());
  if (!fine.Logspace(FDSPSpace->FrequencyMinValue(), FDSPSpace->FrequencyMaxValue(),
                     FNFreqPointsForImpulse))
    return TZeDspResult::zedError;
  TSampleRate rate = TSampleRate::sr48k;
  // For an unlisted impulse rate this call leaves the fine grid's rate alone.
  if (SampleRateOf(ImpulseSampleRate, rate)) fine.SetSampleRate(rate);
  if (fine.NRealFreqPoints() < 2) return TZeDspResult::zedError;
  SizeGridArrays();

  std::vector<double> fr, mg, ph;
  // Argument order follows the callee: level, phase, then frequency.
  CalcFreqResponseFromImpulse(mg, ph, fr, fine);
  // The delay of the impulse's main peak is taken off the phase.
  const int k0 = std::clamp(fine.FreqToPoint(FFTStartFreq), 0, fine.NRealFreqPoints() - 1);
  for (std::size_t k = static_cast<std::size_t>(k0); k < ph.size(); ++k)
    ph[k] += FImpulseLantency * kDspTwoPi * fine.FreqDraw()[k] / fine.iSampleRate();
  // The limit is half the impulse rate, truncated: at 44100 Hz values above 22050 Hz are held.
  FinishFromFineSeries(fr, mg, ph, std::trunc(ImpulseSampleRate / 2.0));
  return TZeDspResult::zedOK;
}

TZeDspResult TMeasureSystem::ConvertSourceComplexSpectrumToMeaSystem() {
  // At least two bins are needed for the resampling walk.
  if (!ImpulseReady() || ImpulseSize < 2) return TZeDspResult::zedError;
  SizeGridArrays();
  std::vector<double> fr, mg, ph;
  CalcFreqResponseFromComplex(mg, ph, fr);
  FinishFromFineSeries(fr, mg, ph, std::trunc(ImpulseSampleRate / 2.0));
  return TZeDspResult::zedOK;
}

TZeDspResult TMeasureSystem::ConvertSourceDravelTFToMeaSystem(const rZETFPreset& tf) {
  const auto L = static_cast<std::size_t>(std::max(tf.TFLength, 0));
  // Every series must hold TFLength values and the frequencies must have distinct, finite
  // neighbours before anything is resized.
  if (L < 2 || tf.Fr.size() < L || tf.Mg.size() < L || tf.Ph.size() < L ||
      !DistinctNeighbours(std::span(tf.Fr).first(L)))
    return TZeDspResult::zedError;
  SizeGridArrays();
  const std::span<const double> F(tf.Fr.data(), L), M(tf.Mg.data(), L);
  const std::vector<double> U = UnwrapRadians(std::span(tf.Ph).first(L));
  // A limit of -1 disables the hold, so every point is interpolated.
  ResampleMeasured(F, M, U, -1.0);
  const std::size_t n = std::min(ResponsePhUnWrapped.size(), FResponsePh_.size());
  // The unwrapped phase is copied in radians into ResponsePhUnWrapped.
  for (std::size_t i = 0; i < n; ++i) ResponsePhUnWrapped[i] = FResponsePh_[i];
  return TZeDspResult::zedOK;
}

void TMeasureSystem::ResampleTextRows(TextExportRows& rows) {
  const std::size_t n = rows.F.size();
  const auto& grid = FDSPSpace->FreqDraw();
  const std::size_t N = std::min(GridPoints(), FResponseMg_.size());
  if (N == 0 || n < 2) return;
  std::vector<double> W;
  // The unrolled phase is taken from the rows before smoothing, which changes the rows in place.
  if (FUseUnrollAproximation) W = UnwrapDegrees(rows.Ph);
  const TFreqBands bands = FDSPSpace->BandPerOctave();
  const bool smooth = bands != TFreqBands::fbAlluserPoints;
  if (smooth) {
    SmoothOverBands(rows.F, bands, rows.Mg);
    SmoothOverBands(rows.F, bands, rows.Ph);
  }
  const bool unroll = FUseUnrollAproximation && FResponsePhDegreesUnRoll_.size() >= N &&
                      ResponsePhUnWrapped.size() >= N;
  ResampleWalk walk;
  // The walk stops two entries earlier here than in ResampleMeasured.
  const std::size_t lastUsable = n >= 3 ? n - 3 : 0;
  for (std::size_t i = 0; i < N; ++i) {
    const double f = grid[i];
    walk.Advance(rows.F, f, lastUsable);
    double ph = 0.0;
    if (smooth) {
      // When smoothed, the value at the walk's index is taken without interpolation.
      FResponseMg_[i] = rows.Mg[walk.j];
      ph = rows.Ph[walk.j];
    } else {
      FResponseMg_[i] = walk.Interpolate(rows.F, rows.Mg, f);
      ph = walk.Interpolate(rows.F, rows.Ph, f);
      if (unroll) FResponsePhDegreesUnRoll_[i] = walk.Interpolate(rows.F, W, f);
    }
    // Whichever unit the rows use, both the degree and the radian arrays are filled.
    FResponsePhDegrees_[i] = rows.PhaseInDegrees ? ph : ph * kRadToDeg;
    FResponsePh_[i] = rows.PhaseInDegrees ? ph * kDegToRad : ph;
    const auto ff = static_cast<float>(f);
    // Outside FLo..FHi, again in single precision, the previous point is held, overwriting what
    // was just computed.
    if (i > 0 && (ff > rows.FHi || ff < rows.FLo)) {
      FResponseMg_[i] = FResponseMg_[i - 1];
      FResponsePh_[i] = FResponsePh_[i - 1];
      FResponsePhDegrees_[i] = FResponsePhDegrees_[i - 1];
      if (unroll) FResponsePhDegreesUnRoll_[i] = FResponsePhDegreesUnRoll_[i - 1];
    }
    UpdateResponseMg(i);
    ResponsePh[i] = FResponsePh_[i];
    if (unroll) ResponsePhUnWrapped[i] = FResponsePhDegreesUnRoll_[i] * kDegToRad;
  }
}

void TMeasureSystem::Capture(std::span<const double> fr, std::span<const double> mg,
                             std::span<const double> ph) {
  FMeaSystem = TMeasureSystemBrand::msbInternalCapture;
  SizeGridArrays();
  const std::size_t L = std::min({fr.size(), mg.size(), ph.size()});
  const std::size_t N = GridPoints();
  if (L == 0) return;
  std::vector<double> W;
  if (FUseUnrollAproximation) W = UnwrapDegrees(ph.first(L));
  const auto& grid = FDSPSpace->FreqDraw();
  std::size_t j = 1;
  // Picks the nearest sample instead of interpolating: one sample fills every point, equal counts
  // map index to index, and otherwise j advances while the rounded midpoint of fr[j-1] and fr[j]
  // lies below the grid frequency.
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t e = i;
    if (L == 1) {
      e = 0;
    } else if (L != N) {
      const double f = grid[i];
      while (j < L - 1 && std::nearbyint((fr[j - 1] + fr[j]) / 2.0) < f) ++j;
      // When fr[j] is closer than fr[j-1] that sample is taken instead, unless j is within two of
      // the end.
      if (j + 2 < L && std::fabs(fr[j] - f) < std::fabs(fr[j - 1] - f)) ++j;
      e = j - 1;
    }
    FResponseMg_[i] = mg[e];
    UpdateResponseMg(i);
    // Captured phase arrives in degrees and is stored in both units.
    FResponsePh_[i] = ph[e] * kDegToRad;
    ResponsePh[i] = FResponsePh_[i];
    FResponsePhDegrees_[i] = ph[e];
    if (FUseUnrollAproximation) FResponsePhDegreesUnRoll_[i] = W[e];
  }
}

void TMeasureSystem::ImportResponseDataPoint(int point, double mg, double ph, double phUnWrapped) {
  // Points off the grid or past the arrays are ignored; ph and phUnWrapped are in radians.
  if (point < 0 || point >= FDSPSpace->NRealFreqPoints()) return;
  const auto i = static_cast<std::size_t>(point);
  if (i >= FResponseMg_.size() || i >= ResponseMg.size()) return;
  FResponseMg_[i] = mg;
  UpdateResponseMg(i);
  FResponsePh_[i] = ph;
  ResponsePh[i] = ph;
  FResponsePhDegrees_[i] = ph * kRadToDeg;
  if (FUseUnrollAproximation && i < ResponsePhUnWrapped.size()) {
    ResponsePhUnWrapped[i] = phUnWrapped;
    FResponsePhDegreesUnRoll_[i] = phUnWrapped * kRadToDeg;
  }
}

TZeDspResult TMeasureSystem::ConvertFreqResponseToImpulse(double outLatency, int outImpulseSize,
                                                          int theImpulseEnd, int outSampleRate,
                                                          double compGainLin, bool invertPhase) {
  // An MLS measurement keeps its impulse and reports success without any work.
  if (FMeaSystem == TMeasureSystemBrand::msbMLS) return TZeDspResult::zedOK;
  if (outImpulseSize < 1 || outSampleRate < 1 || theImpulseEnd < 0 ||
      ResponseMg.size() < GridPoints() || ResponsePh.size() < GridPoints())
    return TZeDspResult::zedError;
  if (theImpulseEnd > kMaxImpulseSamples || outImpulseSize > kMaxImpulseSamples)
    return TZeDspResult::zedNotEnoughMemoryError;
  ImpulseSize = outImpulseSize;
  ImpulseSampleRate = outSampleRate;
  // Both raw arrays are zeroed to theImpulseEnd, so samples past min(outImpulseSize,
  // theImpulseEnd) stay 0.
  RawImpulseRe.assign(static_cast<std::size_t>(theImpulseEnd), 0.0);
  RawImpulseIm.assign(static_cast<std::size_t>(theImpulseEnd), 0.0);
  // Work on copies: the output arrays keep the response as it is.
  std::vector<double> mag(ResponseMg), phase(ResponsePh);
  if (invertPhase)
    for (double& p : phase) p += kDspPi;
  // compGainLin scales the dB value before conversion: 6 dB with 1.0 gives about 1.995, with 0.5
  // about 1.413.
  for (double& v : mag) v = Power10(v * compGainLin / 20.0);
  std::vector<double> re, im;
  // The returned peak is not used here.
  FreqResponseToImpulse(mag, phase, *FDSPSpace, outLatency, outImpulseSize, theImpulseEnd,
                        outSampleRate, re, im);
  const std::size_t m = std::min({re.size(), im.size(), RawImpulseRe.size()});
  std::copy_n(re.begin(), m, RawImpulseRe.begin());
  std::copy_n(im.begin(), m, RawImpulseIm.begin());
  return TZeDspResult::zedOK;
}

std::string TMeasureSystem::ImpulseFileName() const {
  std::string name = Name;
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters and the characters reserved in path names become underscores, and each
    // '..' becomes '__': 'a/b..c' gives 'IR a_b__c.txt'.
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      c = '_';
  }
  for (auto p = name.find(".."); p != std::string::npos; p = name.find("..")) name.replace(p, 2, "__");
  return "IR " + name + ".txt";
}

bool TMeasureSystem::SaveImpulseToClioTxt(const std::string& outPath) const {
  if (ImpulseSampleRate <= 0) return false;
  std::ofstream out(std::filesystem::path(outPath) / ImpulseFileName(), std::ios::binary);
  if (!out) return false;
  out << "Time[s]         Real[V]        Imag[V]\r\n";
  // Rows stop at ImpulseEnd or at the shorter raw array, whichever comes first; a negative
  // ImpulseEnd writes only the header.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(ImpulseEnd, 0)),
                                  RawImpulseRe.size(), RawImpulseIm.size()});
  const double step = 1.0 / ImpulseSampleRate;
  double t = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    out << FormatScientific(t) << "    " << FormatScientific(RawImpulseRe[k])
        << (RawImpulseRe[k] < 0 ? "   " : "    ") << FormatScientific(RawImpulseIm[k]) << "\r\n";
    t += step;
  }
  out.flush();
  // Success is the stream state after the flush, so a failed write returns false.
  return static_cast<bool>(out);
}

}  // namespace lumira
