#pragma once
// The arithmetic of the balloon lookup (angles to the four balloon points
// and the position between them), written without branches so that the
// map's column loop vectorises it; the per-point lookup runs the same code,
// so both give identical indices.

#include "engine/engine_constants.h"

namespace lumira {

namespace polar_math {

// Degrees into [0, 360) with the single-precision constants of the engine;
// `trunc` rounds toward zero.
template <typename Trunc>
inline double FoldDegrees(double a, Trunc trunc) {
  a = a - trunc(a * static_cast<double>(1.0f / 360.0f)) * 360.0;
  return a < 0 ? a + 360.0 : a;
}

inline int MirrorMeasure(int a, int measures) { return measures - a > measures - 1 ? -a : measures - a; }

// How many mirror steps bring the slice of any angle in [0, 360] degrees
// inside the balloon: a resolution that does not divide 180 can need more
// than one.
inline int MirrorSteps(int resolution, int slices) {
  return resolution > 0 && slices > 0 ? (360 / resolution + 1) / slices : 0;
}

// The measures either side of whole step `step` of a measure angle.
inline void MeasuresAround(int step, int measures, int& a1, int& a2) {
  a1 = step > measures - 1 ? step - measures : step;  // 360 not a multiple of the resolution
  a2 = a1 + 1;
  a2 = a2 > measures - 1 ? a2 - measures : a2;
}

// Where a direction lies before mirroring: the measures either side of it
// and the lower slice, and the position between them in tenths.
template <typename Trunc>
inline void PolarStart(double azim, double elev, int resolution, int measures, Trunc trunc, int& a1, int& a2,
                       int& slice, int& decAz, int& decEl) {
  const double r = resolution;
  const double az = FoldDegrees(azim * kRadToDegSingle, trunc) / r;
  const double el = FoldDegrees(elev * kRadToDegSingle, trunc) / r;
  MeasuresAround(static_cast<int>(trunc(az)), measures, a1, a2);
  decAz = static_cast<int>(trunc((az - trunc(az)) * 10 * r));
  decEl = static_cast<int>(trunc((el - trunc(el)) * 10 * r));
  slice = static_cast<int>(trunc(el));
}

// One step of mirroring: a slice beyond the balloon reads the slice 180
// degrees lower at the mirrored measures.
inline void MirrorStep(int& slice, int& a1, int& a2, int measures, int slices) {
  const bool beyond = slice > slices - 1;
  slice = beyond ? slice - slices : slice;
  a1 = beyond ? MirrorMeasure(a1, measures) : a1;
  a2 = beyond ? MirrorMeasure(a2, measures) : a2;
}

}  // namespace polar_math
}  // namespace lumira
