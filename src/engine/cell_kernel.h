#pragma once
// The column loops of a cabinet's map that come before the band loop
// (column_band.h), written so the compiler vectorises them along the
// contiguous depth cells of a width column: the cells' position seen from a
// source, their balloon lookup, and their distance terms.

#include <cstddef>
#include <cstdint>

#include "engine/column_band.h"
#include "engine/rotation3.h"
#include "engine/source_pressure.h"

namespace lumira {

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

// What the band loop reads of n cells seen from one source (see
// TColumnCells), from the cells' coordinates relative to the source in its
// own frame (metres): where they read a balloon of the given shape whose
// entries lie `stride` values apart, and their weights between its points
// (invN: 1 / tenths per balloon step), exactly as GetPolarPointsToInterpolate
// gives them for the library's angles (SourceAxisAngle, SourceRollAngle);
// and the distance terms of the exact distance.
struct TColumnTermsOut {
  int32_t* P11 = nullptr;
  int32_t* P21 = nullptr;
  int32_t* P12 = nullptr;
  int32_t* P22 = nullptr;
  float* WAz = nullptr;
  float* WEl = nullptr;
  float* InvDist = nullptr;
  float* AirDist = nullptr;
  double* DistLess1 = nullptr;
  float* DistHi = nullptr;
  float* DistLo = nullptr;
};
void ColumnSourceTerms(const float* x, const float* y, const float* z, int n, const TBalloonShape& shape, int stride,
                       float invN, const TColumnTermsOut& out);

}  // namespace lumira
