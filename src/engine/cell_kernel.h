#pragma once
// The per-cell, per-band-frequency part of a cabinet's map, written so the
// compiler vectorises it across the band frequencies: eight frequencies per
// step, single precision where the map's tolerance allows it, double
// precision for the distance phase.

#include <cstddef>

namespace lumira {

inline constexpr int kCellLanes = 8;

// Everything fixed for one source and one block of eight band frequencies.
struct alignas(64) TBandBlock {
  float DspMag[kCellLanes] = {};
  float AirCoef[kCellLanes] = {};  // -alpha ln10 / 20, per metre
  double DspPhase[kCellLanes] = {};
  double RadPerM[kCellLanes] = {};
};

// The balloon around one direction at the block's frequencies (four
// points, magnitudes and wrapped phases), and where the cell lies between
// them in tenths of a degree.
struct TCellBalloon {
  const float* M11;
  const float* M21;
  const float* M12;
  const float* M22;
  const double* P11;
  const double* P21;
  const double* P12;
  const double* P22;
  const double* PAxis;
  float DAz = 0, DEl = 0;
};

struct TCellSwitches {
  float InvN = 0;          // 1 / tenths per balloon step
  double N = 1;            // tenths per balloon step
  float ZeroPhase = 1;     // 0 ignores the speaker's own phase
  bool UseRealPhase = true;
  bool AirLoss = false;
};

// Gain and the sine and cosine of the phase at one cell for the eight
// frequencies of a block, at distance `dist` (metres).
void CellBlock(const TBandBlock& block, const TCellBalloon& b, const TCellSwitches& sw, double dist,
               float* gain, float* sine, float* cosine);

}  // namespace lumira
