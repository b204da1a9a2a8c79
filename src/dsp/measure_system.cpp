/*
 * Imports one measurement into TMeasureSystem. SetMeaSystem picks the format, SetMeasureFile reads
 * the file bytes, and SetMeasureData sends them by format to a binary reader, the impulse-text
 * reader or the text-export parser. The impulse and spectrum readers fill RawImpulseRe/Im,
 * ImpulseSampleRate and ImpulseSize, then call a conversion into the grid arrays sized by
 * GridPoints. Every method that touches the unrolled-phase arrays first checks
 * FUseUnrollAproximation.
 */
#include "dsp/measure_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "dsp/byte_reader.h"
#include "dsp/measure_resample.h"
#include "dsp/measure_text_export.h"
#include "dsp/sample_search.h"
#include "dsp/text_lines.h"
#include "platform/number_text.h"

namespace lumira {

namespace {
using B = TMeasureSystemBrand;

// Sample rates accepted from a file: anything else is a damaged header.
constexpr double kMaxFileSampleRate = 10'000'000.0;

// Returns dialog filter text as description|pattern pairs; any brand not listed gets the generic
// text filter.
std::string FilterOf(B brand) {
  switch (brand) {
    case B::msbClio: return "CLIO ASCII File|*.txt";
    case B::msbSmaartLive: return "Smaart Transfer Function |*.txt";
    case B::msbAPrecision: return "Audio Precision Exported data *.adx|*.adx|all *.*|*.*";
    case B::msbDaas32: return "DAAS32 Exported data *.spl|*.spl|all *.*|*.*";
    case B::msbSpectraLab: return "SpectraLab Exported data *.ovl|*.ovl|all *.*|*.*";
    case B::msbArta: return "ARTA (M+P) Exported data *.csv|*.csv|all *.*|*.*";
    case B::msbMLS: return "CLIO MLS Rawdata|*.mls";
    case B::msbSPK: return "Four Audio WinMF Rawdata|*.spk";
    case B::msbREW: return "REW Measurements |*.txt";
    case B::msbZETF: return "Single Transfer Function|*.stf|All|*.*";
    default: return "exported data *.txt|*.txt|all *.*|*.*";
  }
}

bool IsStandardRate(long long hz) {
  return hz == 44100 || hz == 48000 || hz == 96000 || hz == 192000;
}

// A number written with a decimal point only (the impulse text's time).
bool ReadPointNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  // from_chars takes no leading plus sign, so one is stepped over. It ignores the locale, so only
  // a point is a decimal separator. The whole text must be consumed, so "1.5s" fails.
  if (*first == '+') ++first;
  const auto res = std::from_chars(first, text.data() + text.size(), value);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

template <typename T>
std::vector<double> Widen(const std::vector<T>& in) {
  return std::vector<double>(in.begin(), in.end());
}
}  // namespace

// FDSPSpace is dereferenced here, so it must not be null.
TMeasureSystem::TMeasureSystem(TDSPSpace* dspSpace) : FDSPSpace(dspSpace) {
  SizeGridArrays();
  FFTStartFreq = FDSPSpace->FrequencyMinValue();
}

// resize keeps existing values and zeroes only new entries.
void TMeasureSystem::SizeGridArrays() {
  const std::size_t n = GridPoints();
  for (auto* a : {&ResponseMg, &FResponseMg_, &ResponsePh, &FResponsePh_, &FResponsePhDegrees_})
    a->resize(n, 0.0);
  if (FUseUnrollAproximation) {
    // Written by grid point, so sized to the grid.
    ResponsePhUnWrapped.resize(n, 0.0);
    FResponsePhDegreesUnRoll_.resize(n, 0.0);
  }
}

// Clears only the measured arrays; ResponseMg and ResponsePh keep their values.
void TMeasureSystem::ZeroMeasured() {
  for (auto* a : {&FResponseMg_, &FResponsePh_, &FResponsePhDegrees_}) std::fill(a->begin(), a->end(), 0.0);
  if (FUseUnrollAproximation)
    std::fill(FResponsePhDegreesUnRoll_.begin(), FResponsePhDegreesUnRoll_.end(), 0.0);
}

void TMeasureSystem::Reset() {
  FMeasureStringMg.clear();
  FMeasureStringPh.clear();
  FNFreqPointsForImpulse = 500;
  FImpulseLantency = 0.0;
  // Resizes before the fills, so they cover the current grid size.
  SizeGridArrays();
  ZeroMeasured();
  std::fill(ResponseMg.begin(), ResponseMg.end(), 0.0);
  std::fill(ResponsePh.begin(), ResponsePh.end(), 0.0);
  if (FUseUnrollAproximation) std::fill(ResponsePhUnWrapped.begin(), ResponsePhUnWrapped.end(), 0.0);
  FReferenceSpl = 0.0;
  DegAzimuth = 0.0;
  DegElevation = 0.0;
  Name.clear();
}

void TMeasureSystem::SetFloatReferenceSpl(double value) {
  if (value == FReferenceSpl) return;
  FReferenceSpl = value;
  // Each grid magnitude is recomputed by UpdateResponseMg, over the shorter of the two arrays. An
  // unchanged value skips this pass.
  const std::size_t n = std::min(ResponseMg.size(), FResponseMg_.size());
  for (std::size_t i = 0; i < n; ++i) UpdateResponseMg(i);
}

int TMeasureSystem::ReferenceSpl() const {
  // Clamped into int range so the cast keeps its value. nearbyint uses the current rounding mode,
  // ties to even by default, so 94.5 gives 94.
  return static_cast<int>(std::nearbyint(std::clamp(FReferenceSpl, -2147483648.0, 2147483647.0)));
}

void TMeasureSystem::SetUseUnrollAproximation(bool value) {
  if (value == FUseUnrollAproximation) return;
  FUseUnrollAproximation = value;
  if (value) {
    ResponsePhUnWrapped.assign(GridPoints(), 0.0);
    FResponsePhDegreesUnRoll_.assign(GridPoints(), 0.0);
  } else {
    ResponsePhUnWrapped.clear();
    FResponsePhDegreesUnRoll_.clear();
  }
}

void TMeasureSystem::SetMeaSystem(TMeasureSystemBrand value) {
  if (value == FMeaSystem) return;
  FMeaSystem = value;
  // A brand change resets the dialog filter and clears the measured arrays from the previous
  // brand.
  FDialogFilter = FilterOf(value);
  ZeroMeasured();
}

void TMeasureSystem::TakePeakAsLatency(bool onlyWhenUnset) {
  // The peak is searched over the first ImpulseSize samples, with a negative size counting as 0. A
  // nonzero elevation keeps the latency, and with onlyWhenUnset so does a nonzero latency.
  const int peak = IndexOfLargestAbs(RawImpulseRe, static_cast<std::size_t>(std::max(ImpulseSize, 0)));
  if (DegElevation != 0.0) return;
  if (onlyWhenUnset && FImpulseLantency != 0.0) return;
  FImpulseLantency = static_cast<double>(peak);
}

TZeDspResult TMeasureSystem::ReadMls(std::span<const std::uint8_t> bytes) {
  rMlsFile file;
  if (!ParseMlsFile(bytes, file)) return TZeDspResult::zedReadFileError;
  // The 32-bit rate is used only when it is one of the four standard rates; otherwise
  // OldSampleRate is taken. Example: SampleRate 0 with OldSampleRate 44100 gives 44100, and both 0
  // is refused.
  const long long rate = IsStandardRate(file.SampleRate) ? file.SampleRate : file.OldSampleRate;
  if (rate <= 0 || file.numberOfSamples > 0x7FFFFFFFu || file.TimeWe > 0x7FFFFFFFu)
    return TZeDspResult::zedReadFileError;
  // Counts above 0x7FFFFFFF were refused, so these casts to int keep their value.
  ImpulseSampleRate = static_cast<int>(rate);
  ImpulseSize = static_cast<int>(file.numberOfSamples);
  ImpulseEnd = static_cast<int>(file.TimeWe);
  ImpulseScale = static_cast<TLevUnit>(file.ScaleType);
  RawImpulseRe = Widen(file.ImpRe);
  RawImpulseIm = Widen(file.ImpIm);
  TakePeakAsLatency(true);
  return ConvertSourceImpulseToMeaSystem();
}

TZeDspResult TMeasureSystem::ReadSpk(std::span<const std::uint8_t> bytes) {
  rWinmfSpkFile file;
  if (!ParseWinMFspkFile(bytes, file)) return TZeDspResult::zedReadFileError;
  // The rate is rounded and must lie in (0, 10 MHz]. A NaN fails the negated test.
  const double rate = std::nearbyint(file.SampleRate);
  if (!(rate > 0.0 && rate <= kMaxFileSampleRate) || file.numberOfSamples > 0x7FFFFFFFu)
    return TZeDspResult::zedReadFileError;
  ImpulseSampleRate = static_cast<int>(rate);
  ImpulseSize = static_cast<int>(file.numberOfSamples);
  Comments = file.commentStr;
  RawImpulseRe = Widen(file.ImpRe);
  RawImpulseIm = Widen(file.ImpIm);
  // A spectrum has no impulse peak to search, so the latency is set to 0.
  FImpulseLantency = 0.0;
  return ConvertSourceComplexSpectrumToMeaSystem();
}

TZeDspResult TMeasureSystem::ReadZetf(std::span<const std::uint8_t> bytes) {
  rZETFFile file;
  // Only the first preset is imported, and a file without presets is refused.
  if (!ParseZETFFile(bytes, file) || file.Presets.empty()) return TZeDspResult::zedReadFileError;
  const rZETFPreset& first = file.Presets.front();
  if (first.TFLength < 2) return TZeDspResult::zedReadFileError;
  // Consecutive frequencies must differ. An exact repeat would give a zero-width segment.
  for (std::int32_t i = 1; i < first.TFLength; ++i)
    if (!(first.Fr[static_cast<std::size_t>(i)] != first.Fr[static_cast<std::size_t>(i - 1)]))
      return TZeDspResult::zedReadFileError;
  // Only the TFLength entries read from the file are checked, not the zero tail.
  if (!PhasesReadable(std::span(first.Ph).first(static_cast<std::size_t>(first.TFLength))))
    return TZeDspResult::zedReadFileError;
  DSPSamplesLatency = file.Header.DSPSamplesLatency;
  ProcessDelaySamples = first.ProcessDelaySamples;
  Name = first.SourceName;
  PresetName = first.PresetName;
  Comments = first.Comments;
  // Only the four known rates change the DSP space; any other value leaves its rate as it was.
  switch (file.Header.SampleRate) {
    case 44100: FDSPSpace->SetSampleRate(TSampleRate::sr44k1); break;
    case 48000: FDSPSpace->SetSampleRate(TSampleRate::sr48k); break;
    case 96000: FDSPSpace->SetSampleRate(TSampleRate::sr96k); break;
    case 192000: FDSPSpace->SetSampleRate(TSampleRate::sr192k); break;
    default: break;
  }
  return ConvertSourceDravelTFToMeaSystem(first);
}

TZeDspResult TMeasureSystem::ReadClioIR(std::span<const std::uint8_t> bytes) {
  FMeasureStringMg = SplitTextLines(bytes);
  if (!OpenClioIRFile()) return TZeDspResult::zedReadFileError;
  // Unlike the MLS reader, this replaces any latency already set with the peak, unless the
  // elevation is nonzero.
  TakePeakAsLatency(false);
  return ConvertSourceImpulseToMeaSystem();
}

TZeDspResult TMeasureSystem::SetMeasureFile(const std::string& mgFile, const std::string& phFile) {
  if (FMeaSystem == B::msbMultiZETF) return TZeDspResult::zedReadFileError;
  std::vector<std::uint8_t> mg, ph;
  if (!ReadFileBytes(mgFile, mg)) return TZeDspResult::zedReadFileError;
  // Only this brand reads a second, phase file; for the others ph stays empty.
  if (FMeaSystem == B::msbAPrecision && !ReadFileBytes(phFile, ph)) return TZeDspResult::zedReadFileError;
  return SetMeasureData(mg, ph);
}

TZeDspResult TMeasureSystem::SetMeasureData(std::span<const std::uint8_t> mg,
                                            std::span<const std::uint8_t> ph) {
  switch (FMeaSystem) {
    case B::msbClioIR: return ReadClioIR(mg);
    case B::msbMLS: return ReadMls(mg);
    case B::msbSPK: return ReadSpk(mg);
    case B::msbZETF: return ReadZetf(mg);
    case B::msbMultiZETF: return TZeDspResult::zedReadFileError;
    default:
      FMeasureStringMg = SplitTextLines(mg);
      if (FMeaSystem == B::msbAPrecision) FMeasureStringPh = SplitTextLines(ph);
      return ConvertSourceStrToMeaSystem();
  }
}

bool TMeasureSystem::OpenClioIRFile() {
  const auto& L = FMeasureStringMg;
  if (FMeaSystem != B::msbClioIR || L.size() < 3) return false;
  bool unit = false;
  // The first text line is searched from position 8. Pa selects dB SPL and V selects dB V, with V
  // winning if both appear; neither refuses the file.
  if (L[0].find("Pa", 8) != std::string::npos) {
    ImpulseScale = TLevUnit::ludBSpl;
    unit = true;
  }
  if (L[0].find('V', 8) != std::string::npos) {
    ImpulseScale = TLevUnit::ludBV;
    unit = true;
  }
  if (!unit) return false;

  // The time step is the number before the first separator in L[2]. Space is tried before tab, and
  // the separator that parses is then used for every line. Example: a step of 0.0000208333 rounds
  // to a rate of 48000.
  double step = 0.0;
  const std::string_view probe = L[2];
  const auto timeBefore = [&](char c) {
    const auto p = probe.find(c);
    return p != std::string_view::npos && ReadPointNumber(probe.substr(0, p), step);
  };
  char sep = ' ';
  if (!timeBefore(' ')) {
    if (!timeBefore('\t')) return false;
    sep = '\t';
  }
  const double rate = step > 0.0 ? std::nearbyint(1.0 / step) : 0.0;
  if (!(rate > 0.0 && rate <= kMaxFileSampleRate)) return false;
  ImpulseSampleRate = static_cast<int>(rate);

  // Every line after the first becomes one sample, so ImpulseSize is one less than the line count.
  ImpulseSize = static_cast<int>(L.size() - 1);
  RawImpulseRe.assign(L.size() - 1, 0.0);
  RawImpulseIm.assign(L.size() - 1, 0.0);
  for (std::size_t k = 1; k < L.size(); ++k) {
    std::string_view line = L[k];
    const auto timeEnd = line.find(sep);
    // Each line is split into time, real and imaginary parts. A missing or unparsable field leaves
    // its sample at 0.
    std::string_view rest = TrimBlanks(timeEnd == std::string_view::npos ? std::string_view() : line.substr(timeEnd + 1));
    const auto reEnd = rest.find(sep);
    const std::string_view re = reEnd == std::string_view::npos ? std::string_view() : rest.substr(0, reEnd);
    const std::string_view im = TrimBlanks(reEnd == std::string_view::npos ? rest : rest.substr(reEnd + 1));
    if (const auto v = ParseNumber(re)) RawImpulseRe[k - 1] = *v;
    if (const auto v = ParseNumber(im)) RawImpulseIm[k - 1] = *v;
  }
  return true;
}

TZeDspResult TMeasureSystem::ConvertSourceStrToMeaSystem() {
  // Only text export brands reach the parser. Its error result is passed on unchanged, and rows
  // are resampled onto the grid only on success.
  if (!IsTextExportBrand(FMeaSystem)) return TZeDspResult::zedReadFileError;
  SizeGridArrays();
  TextExportRows rows;
  const TZeDspResult parsed = ParseTextExport(FMeaSystem, FMeasureStringMg, FMeasureStringPh, rows);
  if (parsed != TZeDspResult::zedOK) return parsed;
  ResampleTextRows(rows);
  return TZeDspResult::zedOK;
}

}  // namespace lumira
