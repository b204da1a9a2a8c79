#pragma once
// The per-cell, per-band-frequency part of a cabinet's map, written so the
// compiler vectorises it across the band frequencies: eight frequencies per
// step, single precision where the map's tolerance allows it, double
// precision for the distance phase.

#include <cstddef>
#include <cstdint>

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

// The cells of one depth column of a map seen from one source, for one
// band frequency at a time: where each cell reads the band balloon (entry
// offsets, already times the balloon's stride), its position between the
// balloon points in tenths, and its distance. Gain and Reduced are scratch
// space of N cells.
struct TColumnCells {
  int N = 0;
  const int32_t* P11 = nullptr;
  const int32_t* P21 = nullptr;
  const int32_t* P12 = nullptr;
  const int32_t* P22 = nullptr;
  const float* DAz = nullptr;
  const float* DEl = nullptr;
  const double* Dist = nullptr;
  const float* InvDist = nullptr;  // 1 / max(Dist, 1), see ColumnInverseDistance
  float* Gain = nullptr;
  float* Reduced = nullptr;
};

// What one band frequency of a source contributes to every cell: the band
// balloon's magnitudes and phases already offset to this frequency, the
// on-axis phase, and the source's constants at this frequency.
struct TBandLane {
  const float* Mag = nullptr;
  const double* Phase = nullptr;
  double AxisPhase = 0;
  float DspMag = 1;
  float AirCoef = 0;
  double DspPhase = 0;
  double RadPerM = 0;
};

// Adds the pressure of one source at one band frequency to the N cells of
// re and im (the same arithmetic as CellBlock, lane by lane, running along
// the cells).
void ColumnBand(const TColumnCells& cells, const TBandLane& band, const TCellSwitches& sw, float* re, float* im);

// 1 / max(d, 1) in single precision for n distances (the spreading loss,
// the same at every band frequency).
void ColumnInverseDistance(const double* dist, int n, float* invDist);

// Distance and the two balloon angles of n points given relative to a
// source in its own frame (as SourceRelativeSpherical returns them): the
// distance exactly, the angle off the axis (0..pi) and the roll
// (2 pi - atan2(y, -z)) from a short series within 1e-9 rad of the library's
// arctangent. Callers that need exact balloon indices recompute the angle
// with the library where it lies near an index boundary.
void ApproxSourceAngles(const double* x, const double* y, const double* z, int n, double* dist, double* azim,
                        double* roll);

// The same, with angles that give exactly the balloon indices of the
// library's arctangent (GetPolarPointsToInterpolate): indices change only
// where an angle crosses a whole tenth of a degree, so the library is used
// for the few angles lying near such a boundary.
void SourceAnglesForIndices(const double* x, const double* y, const double* z, int n, double* dist, double* azim,
                            double* roll);

}  // namespace lumira
