#pragma once
// The fine grid of the FIR designer: 24000 bins over half the sample rate,
// with e^(-jw) per bin and the inverse transform of twice that size used by
// the low-latency design. It depends only on the frequency range and the
// sample rate, so one immutable instance is shared by every FIR with the
// same (range, rate).

#include <memory>
#include <vector>

#include "dsp/complex.h"
#include "dsp/dsp_enums.h"
#include "dsp/dsp_space.h"

namespace lumira {

class FirFineGrid {
public:
  static constexpr int kBins = 24000;

  // The shared grid for this range and rate, built on first use and kept
  // for the program's life: a process made on one rate and remade on
  // another (a file's processes) would otherwise build it anew each time,
  // and the ranges and rates are few.
  static std::shared_ptr<const FirFineGrid> Get(int frequencyMin, int frequencyMax, TSampleRate rate);

  FirFineGrid(int frequencyMin, int frequencyMax, TSampleRate rate);

  const TDSPSpace& Space() const { return FSpace; }
  int Bins() const { return FSpace.UserFPoints(); }
  int SampleRate() const { return FSpace.iSampleRate(); }
  // e^(-j 2 pi spacing j / fs) for bin j, spacing = Trunc(fs / 2) / bins.
  const std::vector<Complex>& HiResHwzFIR() const { return FHwz; }
  // A flat reference on this grid: magnitude 1, phase 0 in every bin. A
  // FIR shows these until it designs on the grid (most never do).
  const std::vector<double>& FlatMagnitude() const { return FOnes; }
  const std::vector<double>& FlatPhase() const { return FZeros; }

private:
  TDSPSpace FSpace;
  std::vector<Complex> FHwz;
  std::vector<double> FOnes;
  std::vector<double> FZeros;
};

}  // namespace lumira
