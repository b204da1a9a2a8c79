#pragma once
// Frequency grid and sample-rate context on which every DSP block computes
// its response. A grid is a log-spaced set of whole frequencies over a
// range, or the centre frequencies of a fractional-octave band set. Blocks
// keep a pointer to the grid they were made on and never own it.
//
// The point arrays are replaced whenever the grid is rebuilt: readers must
// not keep references to them across a rebuild, and a grid must not be
// rebuilt while a calculation reads it.

#include <span>
#include <vector>

#include "dsp/complex.h"
#include "dsp/dsp_enums.h"

namespace lumira {

class TDSPSpace {
 public:
  // 48 kHz, log grid of 400 requested points over 20 .. 20000 Hz.
  TDSPSpace();

  TSampleRate SampleRate() const { return FSR; }
  void SetSampleRate(TSampleRate value);
  int iSampleRate() const { return FiSR; }
  double SecondsPerSample() const { return FSecondsPerSample; }

  int FrequencyMinValue() const { return FFrequencyMinValue; }
  int FrequencyMaxValue() const { return FFrequencyMaxValue; }
  int UserFPoints() const { return FUserFPoints; }
  int NRealFreqPoints() const { return static_cast<int>(FFreqDraw.size()); }

  TFreqBands BandPerOctave() const { return FBandsPerOctave; }
  void SetBandPerOctave(TFreqBands value);
  double BandPerOctaveDouble() const { return FBandPerOctaveDouble; }

  bool UseParallelFor() const { return FUseParallelFor; }
  void SetUseParallelFor(bool value) { FUseParallelFor = value; }
  // Kept for the stored settings; nothing computes with them.
  double MaxDSPInputdB() const { return FMaxDSPInputdB; }
  void SetMaxDSPInputdB(double value) { FMaxDSPInputdB = value; }
  double MaxDSPOutputdB() const { return FMaxDSPOutputdB; }
  void SetMaxDSPOutputdB(double value) { FMaxDSPOutputdB = value; }

  // Per grid point: e^(-j*w), w in radians per sample, frequency in Hz.
  const std::vector<Complex>& Hwz() const { return FHwz; }
  const std::vector<double>& Hwdibu() const { return FHwdibu; }
  const std::vector<int>& FreqDraw() const { return FFreqDraw; }

  // Log grid of nPoints candidates over [fi, fo) (duplicates dropped).
  // Returns false, leaving the grid unchanged, when fi < 1, fo <= fi,
  // fo > 1 MHz, nPoints < 1 or nPoints > 10 million.
  bool Logspace(int fi, int fo, int nPoints);
  // Grid of exactly these frequencies. Returns false, leaving the grid
  // unchanged, unless they are >= 1, at most 1 MHz and strictly increasing.
  bool CustomLogspace(std::span<const int> freqs);
  // Stores the range, then selects the band set (no rebuild when the band
  // set is already the current one). Returns false, changing nothing, for
  // a range that Logspace would refuse.
  bool LogspacePerBand(int fi, int fo, TFreqBands bands);
  // Rebuilds the grid for the current band set.
  void CalculateLogSpace();
  void SetNFrequencyPoints(int value);

  // Grid index and interpolation fraction of a whole frequency: a value v
  // known on the grid is v[j-1]*(1-p) + v[j]*p, j raised to 1 when 0.
  // Frequencies beyond the tables take the last entry, negative ones the
  // first.
  int FreqToPoint(int freq) const;
  float FreqToNearPercent(int freq) const;

  // Band edges for the current band width; 0 on a log grid.
  double GetBandEdgeInf(double freq) const;
  double GetBandEdgeSup(double freq) const;
  double GetBandWidth(double freq) const;
  double BandQ() const;

  // Centres of the computed 1/36 and 1/48 octave bands, ascending; returns
  // their number (freqs is resized to it).
  int CalcFreqBands(std::vector<double>& freqs) const;

  int FilterGainPrecision() const { return FFilterGainPrecision; }
  void SetFilterGainPrecision(int value);
  int FilterGainPrecisionMultiplier() const { return FFilterGainPrecisionMultiplier; }
  int FilterQPrecision() const { return FFilterQPrecision; }
  void SetFilterQPrecision(int value);
  int FilterQPrecisionMultiplier() const { return FFilterQPrecisionMultiplier; }

 private:
  void StorePoints(std::vector<int> freqs);
  void BuildLookup(bool bandVariant);
  void BuildComputedBands();

  TSampleRate FSR = TSampleRate::sr44k1;
  int FiSR = 0;
  double FSecondsPerSample = 0.0;
  int FFrequencyMinValue = 20;
  int FFrequencyMaxValue = 20000;
  int FUserFPoints = 400;
  TFreqBands FBandsPerOctave = TFreqBands::fbAlluserPoints;
  double FBandPerOctaveDouble = 0.0;
  bool FUseParallelFor = true;
  double FMaxDSPInputdB = 20.0;
  double FMaxDSPOutputdB = 20.0;
  std::vector<Complex> FHwz;
  std::vector<double> FHwdibu;
  std::vector<int> FFreqToPoint;
  std::vector<double> FFreqToNearPercent;
  int FFilterGainPrecision = 1;
  int FFilterGainPrecisionMultiplier = 10;
  int FFilterQPrecision = 1;
  int FFilterQPrecisionMultiplier = 10;
  std::vector<int> FFreqDraw;
};

}  // namespace lumira
