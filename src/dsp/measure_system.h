#pragma once
// A loudspeaker measurement turned into magnitude and phase on a frequency
// grid: read from the exports and raw files of outside analysers or from a
// transfer-function file, captured from a response computed elsewhere, and
// turned back into an impulse response.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dsp/dsp_enums.h"
#include "dsp/dsp_space.h"
#include "dsp/fir_types.h"
#include "dsp/measure_files.h"
#include "dsp/measure_system_brand.h"

namespace lumira {

struct TextExportRows;

class TMeasureSystem {
public:
  // The grid is a link, not owned; it must outlive the measurement.
  explicit TMeasureSystem(TDSPSpace* dspSpace);

  void Reset();

  // Level taken off the measured magnitude.
  double FloatReferenceSpl() const { return FReferenceSpl; }
  void SetFloatReferenceSpl(double value);
  int ReferenceSpl() const;
  void SetReferenceSpl(int value) { SetFloatReferenceSpl(value); }

  const std::vector<std::string>& MeasureFileMg() const { return FMeasureStringMg; }
  const std::vector<std::string>& MeasureFilePh() const { return FMeasureStringPh; }

  TMeasureSystemBrand MeaSystem() const { return FMeaSystem; }
  void SetMeaSystem(TMeasureSystemBrand value);
  const std::string& DialogFilter() const { return FDialogFilter; }

  double ImpulseLatency() const { return FImpulseLantency; }
  void SetImpulseLatency(double value) { FImpulseLantency = value; }
  bool UseUnrollAproximation() const { return FUseUnrollAproximation; }
  void SetUseUnrollAproximation(bool value);
  int NFreqPointsForImpulse() const { return FNFreqPointsForImpulse; }
  void SetNFreqPointsForImpulse(int value) { FNFreqPointsForImpulse = value; }
  int NFrequencyPoints() const { return FDSPSpace->NRealFreqPoints(); }

  // The measured arrays, one value per grid point.
  const std::vector<double>& FResponseMg() const { return FResponseMg_; }
  const std::vector<double>& FResponsePh() const { return FResponsePh_; }
  const std::vector<double>& FResponsePhDegrees() const { return FResponsePhDegrees_; }
  const std::vector<double>& FResponsePhDegreesUnRoll() const { return FResponsePhDegreesUnRoll_; }

  // Reads the files of the current analyser and converts them.
  TZeDspResult SetMeasureFile(const std::string& mgFile, const std::string& phFile);
  // The same for file images already in memory (`ph` only for the Audio
  // Precision pair).
  TZeDspResult SetMeasureData(std::span<const std::uint8_t> mg, std::span<const std::uint8_t> ph);
  // Parses the loaded lines as an impulse text; false unless the analyser
  // is msbClioIR and the text is well formed.
  bool OpenClioIRFile();
  TZeDspResult ConvertSourceStrToMeaSystem();

  // Conversions onto the grid.
  TZeDspResult ConvertSourceImpulseToMeaSystem();
  TZeDspResult ConvertSourceComplexSpectrumToMeaSystem();
  TZeDspResult ConvertSourceDravelTFToMeaSystem(const rZETFPreset& tf);
  // Level, phase and frequency of the raw impulse on the points of hiRes.
  void CalcFreqResponseFromImpulse(std::vector<double>& grafdBin, std::vector<double>& grafPhin,
                                   std::vector<double>& grafFreq, const TDSPSpace& hiRes) const;
  // Level, phase and frequency of each raw spectrum bin.
  void CalcFreqResponseFromComplex(std::vector<double>& grafdBin, std::vector<double>& grafPhin,
                                   std::vector<double>& grafFreq) const;
  // Takes over a response given by frequency (Hz), level (dB), phase (deg).
  void Capture(std::span<const double> fr, std::span<const double> mg, std::span<const double> ph);
  void ImportResponseDataPoint(int point, double mg, double ph, double phUnWrapped);

  // The response on the grid turned back into an impulse response in the
  // raw arrays. The output arrays are left as they are.
  TZeDspResult ConvertFreqResponseToImpulse(double outLatency, int outImpulseSize, int theImpulseEnd,
                                            int outSampleRate, double compGainLin, bool invertPhase);
  // Writes "IR <Name>.txt" into the folder outPath as an impulse text.
  bool SaveImpulseToClioTxt(const std::string& outPath) const;
  // The file name SaveImpulseToClioTxt uses: the name with path separators,
  // control characters and ".." replaced.
  std::string ImpulseFileName() const;

  // Impulse (or complex spectrum) as read.
  std::vector<double> RawImpulseRe, RawImpulseIm;
  int FFTStartFreq = 0;
  int ImpulseSize = 0;
  TLevUnit ImpulseScale = TLevUnit::luVrms;
  int ImpulseSampleRate = 0;
  int ImpulseEnd = 0;
  int DSPSamplesLatency = 0;
  int ProcessDelaySamples = 0;
  std::vector<double> ResponseMg;  // FResponseMg minus the reference level
  std::vector<double> ResponsePh;
  std::vector<double> ResponsePhUnWrapped;
  double DegAzimuth = 0.0;
  double DegElevation = 0.0;
  std::string Name, Comments, PresetName;

private:
  std::size_t GridPoints() const { return static_cast<std::size_t>(FDSPSpace->NRealFreqPoints()); }
  void SizeGridArrays();
  void ZeroMeasured();
  void UpdateResponseMg(std::size_t i) { ResponseMg[i] = FResponseMg_[i] - FReferenceSpl; }
  bool ImpulseReady() const;
  void TakePeakAsLatency(bool onlyWhenUnset);
  TZeDspResult ReadMls(std::span<const std::uint8_t> bytes);
  TZeDspResult ReadSpk(std::span<const std::uint8_t> bytes);
  TZeDspResult ReadZetf(std::span<const std::uint8_t> bytes);
  TZeDspResult ReadClioIR(std::span<const std::uint8_t> bytes);
  // Walk A: levels and unwrapped phases at ascending frequencies F onto the
  // grid; grid points above `limit` repeat the point below (no limit < 0).
  void ResampleMeasured(std::span<const double> F, std::span<const double> mg,
                        std::span<const double> u, double limit);
  // Walk T for the rows of a text export.
  void ResampleTextRows(TextExportRows& rows);
  // Unwrap, smooth and resample a measured series (impulse and spectrum).
  void FinishFromFineSeries(std::vector<double>& fr, std::vector<double>& mg,
                            std::vector<double>& ph, double limit);

  std::vector<double> FResponseMg_;
  std::vector<double> FResponsePh_;
  std::vector<double> FResponsePhDegrees_;
  std::vector<double> FResponsePhDegreesUnRoll_;
  double FReferenceSpl = 0.0;
  std::vector<std::string> FMeasureStringMg;
  std::vector<std::string> FMeasureStringPh;
  TMeasureSystemBrand FMeaSystem = TMeasureSystemBrand::msbInternalCapture;
  std::string FDialogFilter;
  double FImpulseLantency = 0.0;
  bool FUseUnrollAproximation = true;
  int FNFreqPointsForImpulse = 0;
  TDSPSpace* FDSPSpace;
};

}  // namespace lumira
