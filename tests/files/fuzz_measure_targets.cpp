// Fuzz targets of the measurement import and the FIR coefficient files. The
// first byte of an input picks the reader, the rest is the file. Every
// input must end (the fuzzer's time-out catches a hang) without a crash or
// a sanitizer report; coefficients read are finite.

#include <array>
#include <cmath>
#include <string>

#include "dsp/dsp_space.h"
#include "dsp/fir.h"
#include "dsp/measure_images.h"
#include "dsp/measure_system.h"
#include "dsp/text_lines.h"
#include "fuzz_targets.h"

namespace lumira::test {
namespace {

using B = TMeasureSystemBrand;

constexpr std::array<B, 3> kFileBrands = {B::msbMLS, B::msbSPK, B::msbZETF};

// The text readers; the choice past the analysers is a FIR coefficient file.
constexpr std::array<B, 15> kTextBrands = {
    B::msbClio, B::msbSmaartLive, B::msbSatLive, B::msbLinearX, B::msbAPrecision,
    B::msbMelissa, B::msbDaas32, B::msbAcousticlizerFFT, B::msbAcousticlizer1_3, B::msbWinAir,
    B::msbCalsod, B::msbSpectraLab, B::msbArta, B::msbREW, B::msbClioIR};
constexpr size_t kFirChoice = kTextBrands.size();

// The Audio Precision pair travels as one input: level file, a zero byte,
// phase file.
std::pair<std::span<const uint8_t>, std::span<const uint8_t>> SplitPair(std::span<const uint8_t> file) {
  size_t cut = 0;
  while (cut < file.size() && file[cut] != 0) ++cut;
  return {file.first(cut), file.subspan(std::min(cut + 1, file.size()))};
}

// The default grid, built once (its tables take longer than most inputs);
// one thread, so that inputs replay alike.
const TDSPSpace& DefaultGrid() {
  static const TDSPSpace grid = [] {
    TDSPSpace g;
    g.SetUseParallelFor(false);
    return g;
  }();
  return grid;
}

std::string Import(B brand, std::span<const uint8_t> mg, std::span<const uint8_t> ph) {
  TDSPSpace grid = DefaultGrid();  // a file may set the rate of its own copy
  TMeasureSystem measure(&grid);
  measure.Reset();
  measure.SetMeaSystem(brand);
  if (measure.SetMeasureData(mg, ph) == TZeDspResult::zedOK) AcceptFuzzInput();
  return {};
}

std::string LoadCoefficients(std::span<const uint8_t> file) {
  TFIR fir(&DefaultGrid());
  if (fir.LoadCoefLines(SplitTextLines(file)) != TZeDspResult::zedOK) return {};
  AcceptFuzzInput();
  for (const double tap : fir.ExternalCoefs()) {
    if (!std::isfinite(tap)) return "a coefficient read is not finite";
  }
  return {};
}

std::vector<uint8_t> Chosen(size_t choice, std::vector<uint8_t> file) {
  file.insert(file.begin(), static_cast<uint8_t>(choice));
  return file;
}

std::vector<uint8_t> Text(size_t choice, const std::string& text) {
  return Chosen(choice, {text.begin(), text.end()});
}

std::string Lines(size_t count, const std::string& line) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += line + "\n";
  return text;
}

std::vector<std::vector<uint8_t>> FileSeeds() {
  const std::vector<float> re{0.0f, 1.0f, 0.5f, -0.25f, 0.0f, 0.0f, 0.1f, 0.0f};
  const std::vector<float> im(re.size(), 0.0f);
  testing::ZetfPresetData preset{"Preset", "Notes", "Mid", 7, {20, 1000, 20000}, {0, 6, 12}, {0, 3, -3}};
  return {Chosen(0, testing::MlsImage(re, 48000, 48000, 1, 8).Bytes()),
          Chosen(1, testing::SpkImage(re, im, 48000.0, "note").Bytes()),
          Chosen(2, testing::ZetfImage(48000, 32, 3, 1, {preset}).Bytes())};
}

std::vector<std::vector<uint8_t>> TextSeeds() {
  const std::string rows = "100 90 10\n200 91 20\n300 92 -30\n";
  const std::string tabs = "100\t90\t10\t1\n200\t91\t20\t1\n300\t92\t30\t1\n";
  const std::string ap = "x\nGen.Freq,          Anlr.Bandpass,     ,,,,,,\n\n\n"
                         "100.00000,     , 85.5000000,,,\n200.00000,     , 86.5000000,,,\nend\n";
  const std::string apPhase = "x\nGen.Freq,          Anlr.Phase,        ,,,,,,\n\n\n"
                              "100.00000,     , -10.000000,,,\n200.00000,     , -20.000000,,,\nend\n";
  const std::string columns = "    100.0  -12.5\n    200.0  -11.5\n";
  std::vector<uint8_t> pair = Text(4, ap);
  pair.push_back(0);
  pair.insert(pair.end(), apPhase.begin(), apPhase.end());
  return {Text(0, "Freq dBSPL Phase\n" + rows),
          Text(1, "note\nFrequency (Hz)\tMagnitude (dB)\tPhase (degrees)\tCoherence\n" + tabs),
          Text(2, rows),
          Text(3, "* LMS(TM) export\n" + Lines(10, "*") + rows),
          pair,
          Text(5, "x\n      \"Hz\"  \"Mag (dB)\"       \"deg\"\n" + rows),
          Text(6, "CALSOD\n" + Lines(7, "") + rows),
          Text(7, Lines(7, "") + columns),
          Text(8, "hdr\n" + columns),
          Text(9, " WinAIRR saved file\n" + Lines(3, "") + rows),
          Text(10, "CALSOD\n" + Lines(7, "") + rows),
          Text(11, "hdr\n" + tabs),
          Text(12, "Frequency(Hz), Magnitude(dB),  Phase(deg)\n63.5,90.2,-45.0\n80,91,-40\n100,92,-35\n"),
          Text(13, Lines(13, "* note") + "* Freq(Hz) SPL(dB) Phase(degrees)\n" + rows),
          Text(14, "Time[s]\tReal[Pa]\tImag[Pa]\n0\t0.1\t0\n0.0000208333\t-0.9\t0\n0.0000416667\t0.3\t0\n"),
          Text(kFirChoice, "0.5\n0.25\n-0.125\n1e-3\n")};
}

}  // namespace

std::string RunMeasureTarget(FuzzTarget target, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  const size_t choice = bytes[0];
  const std::span<const uint8_t> file = bytes.subspan(1);
  if (target == FuzzTarget::MeasureFiles) {
    return Import(kFileBrands[choice % kFileBrands.size()], file, {});
  }
  const size_t text = choice % (kTextBrands.size() + 1);
  if (text == kFirChoice) return LoadCoefficients(file);
  const auto [mg, ph] = SplitPair(file);
  return kTextBrands[text] == B::msbAPrecision ? Import(B::msbAPrecision, mg, ph)
                                               : Import(kTextBrands[text], file, {});
}

std::vector<std::vector<uint8_t>> MeasureSeeds(FuzzTarget target) {
  return target == FuzzTarget::MeasureFiles ? FileSeeds() : TextSeeds();
}

}  // namespace lumira::test
