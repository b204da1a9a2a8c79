#pragma once
// The column loops of a cabinet's map, written so the compiler vectorises
// them along the contiguous depth cells of a width column: the cells'
// position seen from a source, their balloon lookup, and the pressure per
// band frequency (single precision where the map's tolerance allows it,
// double precision for the distance phase).

#include <cstddef>
#include <cstdint>

#include "engine/rotation3.h"

namespace lumira {

inline constexpr int kCellLanes = 8;

// Everything fixed for one source and one block of eight band frequencies.
struct alignas(64) TBandBlock {
  float DspMag[kCellLanes] = {};
  float AirCoef[kCellLanes] = {};  // -alpha ln10 / 20, per metre
  double DspPhase[kCellLanes] = {};
  double RadPerM[kCellLanes] = {};
};

struct TCellSwitches {
  float InvN = 0;          // 1 / tenths per balloon step
  double N = 1;            // tenths per balloon step
  float ZeroPhase = 1;     // 0 ignores the speaker's own phase
  bool UseRealPhase = true;
  bool AirLoss = false;
};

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
// re and im, running along the cells.
void ColumnBand(const TColumnCells& cells, const TBandLane& band, const TCellSwitches& sw, float* re, float* im);

// 1 / max(d, 1) in single precision for n distances (the spreading loss,
// the same at every band frequency).
void ColumnInverseDistance(const double* dist, int n, float* invDist);

// Where the depth cells of a zone's width column lie, and the source they
// are seen from (pixels, the source's rotation, metres per pixel).
struct TColumnView {
  TRotation3 ZoneInverse;
  TPoint3D Origin;  // the zone's start, rotated into the zone's frame
  float H = 0;      // half the zone's depth
  TPoint3D SourcePos;
  float Cell = 0;
  TSourceRotation Rotation{0, 0, 0};
};

// The n depth cells of width column x relative to the source, in its own
// frame and in metres: single-precision arithmetic in the order of the
// per-point formula, so the balloon indices come out the same.
void ColumnSourceCoordinates(const TColumnView& view, int x, int n, double* qx, double* qy, double* qz);

// Where n directions (angle off the axis, roll; radians, as
// SourceAnglesForIndices gives them, so finite and below a few turns) read
// a balloon of the given shape whose entries lie `stride` values apart: the
// four entry offsets and the position between them in tenths, exactly as
// GetPolarPointsToInterpolate finds them.
struct TColumnLookupOut {
  int32_t* P11 = nullptr;
  int32_t* P21 = nullptr;
  int32_t* P12 = nullptr;
  int32_t* P22 = nullptr;
  float* DAz = nullptr;
  float* DEl = nullptr;
};
void ColumnPolarLookup(const double* azim, const double* roll, int n, int resolution, int measures, int slices,
                       int stride, const TColumnLookupOut& out);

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
