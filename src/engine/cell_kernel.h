#pragma once
// The column loops of a cabinet's map that come before the band loop
// (column_band.h), written so the compiler vectorises them along the
// contiguous depth cells of a width column: the cells' position seen from a
// source, their balloon lookup, and their distance terms.

#include <cstddef>
#include <cstdint>

#include "engine/column_band.h"
#include "engine/rotation3.h"

namespace lumira {

// The distance and weight terms of n cells for ColumnBand, from their
// distances and their positions between the balloon points in tenths
// (invN: 1 / tenths per balloon step).
struct TColumnTermsOut {
  float* InvDist = nullptr;
  float* AirDist = nullptr;
  double* DistLess1 = nullptr;
  float* DistHi = nullptr;
  float* DistLo = nullptr;
  float* WAz = nullptr;
  float* WEl = nullptr;
};
void ColumnCellTerms(const double* dist, const float* dAz, const float* dEl, int n, float invN,
                     const TColumnTermsOut& out);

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
// per-point formula, so the balloon indices come out the same. In two
// steps, the first shared by every source of the zone: the cells turned
// from the zone's frame (pixels; the view's zone part), then seen from the
// source.
void ColumnZonePositions(const TColumnView& view, int x, int n, float* px, float* py, float* pz);
void ColumnSourceCoordinates(const TColumnView& view, const float* px, const float* py, const float* pz, int n,
                             float* qx, float* qy, float* qz);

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
// distance exactly (in double), the angle off the axis (0..pi) and the roll
// (2 pi - atan2(y, -z)) from a short series in single precision, within
// 1e-6 rad of the library's arctangent. Callers that need exact balloon
// indices recompute the angle with the library where it lies near an index
// boundary: nearBoundary[i] has bit 0 set where the angle off the axis may,
// bit 1 where the roll may.
void ApproxSourceAngles(const float* x, const float* y, const float* z, int n, double* dist, double* azim,
                        double* roll, uint8_t* nearBoundary);

// The same, with angles that give exactly the balloon indices of the
// library's arctangent (GetPolarPointsToInterpolate): indices change only
// where an angle crosses a whole tenth of a degree, so the library is used
// for the few angles lying near such a boundary.
void SourceAnglesForIndices(const float* x, const float* y, const float* z, int n, double* dist, double* azim,
                            double* roll);

}  // namespace lumira
