#include "engine/cell_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_constants.h"
#include "engine/polar_index_math.h"
#include "engine/vector_clones.h"
#include "engine/source_pressure.h"

namespace lumira {

namespace {

constexpr float kTwoPi = kTwoPiSingle;

// atan2(y, x) in (-pi, pi] without branches, in single precision: the
// ratio of the smaller to the larger magnitude is folded below tan(pi/8)
// and fed to the series of the arctangent (remainder there below 3e-9).
// With the roundings of the float steps the angle is within 1e-6 rad.
inline float Atan2Series(float y, float x) {
  constexpr float pi = 3.14159265358979f;
  constexpr float tanPi8 = 0.414213562f;
  const float ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
  const float hi = ax > ay ? ax : ay, lo = ax > ay ? ay : ax;
  // Folded, (r - 1) / (r + 1) with r = lo / hi is (lo - hi) / (lo + hi):
  // one division either way.
  const bool folded = lo > tanPi8 * hi;
  const float num = folded ? lo - hi : lo, den = folded ? lo + hi : hi;
  const float u = den > 0 ? num / den : 0.0f;
  // The series' nine terms by Estrin's scheme: pairs, then pairs of pairs,
  // a chain of five steps where one after the other has nine (the loop's
  // cells then keep the processor's units busier).
  const float u2 = u * u, u4 = u2 * u2, u8 = u4 * u4;
  const float q0 = 1.0f - u2 * (1.0f / 3), q1 = 1.0f / 5 - u2 * (1.0f / 7);
  const float q2 = 1.0f / 9 - u2 * (1.0f / 11), q3 = 1.0f / 13 - u2 * (1.0f / 15);
  const float p = (q0 + u4 * q1) + u8 * ((q2 + u4 * q3) + u8 * (1.0f / 17));
  float r = u * p + (folded ? pi / 4 : 0.0f);
  r = ay > ax ? pi / 2 - r : r;
  r = x < 0 ? pi - r : r;
  return y < 0 ? -r : r;
}

// Margin around a boundary, in tenths of a degree: nearly twice the series'
// error (below 4.5e-7 rad, 2.6e-4 tenths: the roundings of its last steps,
// Estrin's up to 5e-8 rad more than one step after the other, and of pi
// and pi / 2 in single precision; 1.8e-4 tenths the most measured),
// so the series' angle outside it lies on the library's side of the
// boundary; narrow, since each cell within it costs the library's
// arctangents and lookup (about one cell in three hundred does).
constexpr double kTenthsPerRadian = 1800.0 / static_cast<double>(kPiSingle);
constexpr double kBoundaryMargin = 5e-4;

// Whether the tenths of an angle of the series lie within the margin of a
// whole tenth, tested in single precision: the angle's product with the
// tenths per radian is within 2.2e-4 tenths of the double one (at most
// 1800 tenths either way, two roundings of 2^-24; the roll's 2 pi less
// moves it by a whole 3600), so a margin wider by 3e-4 marks every cell
// the double test would, and a few more.
constexpr float kTenthsPerRadianF = static_cast<float>(kTenthsPerRadian);
constexpr float kBoundaryMarginF = static_cast<float>(kBoundaryMargin + 3e-4);
constexpr float kRoundWholeF = 12582912.0f;  // 1.5 * 2^23: rounds floats below 2^22
inline bool NearWholeTenth(float tenths) {
  return std::fabs(tenths - ((tenths + kRoundWholeF) - kRoundWholeF)) < kBoundaryMarginF;
}

// The cells are taken in blocks whose working values stay in the nearest
// cache; each step is a loop of its own so that every loop vectorises.
constexpr int kBlock = 256;

// A block's angles from the series: off the axis, and the roll before the
// 2 pi less.
struct TBlockAngles {
  alignas(64) float Az[kBlock];
  alignas(64) float Roll[kBlock];
};

// The series' angles of n <= kBlock cells.
LUMIRA_FUSED_CLONES
void SeriesAngles(const float* __restrict x, const float* __restrict y, const float* __restrict z, int n,
                  TBlockAngles& angles) {
  float* __restrict az = angles.Az;
  float* __restrict roll = angles.Roll;
  for (int i = 0; i < n; ++i) {
    az[i] = Atan2Series(std::sqrt(z[i] * z[i] + y[i] * y[i]), x[i]);
    roll[i] = Atan2Series(y[i], -z[i]);
  }
}

// A cell whose series angle lies near a whole tenth (mark bit 0 the angle
// off the axis, bit 1 the roll): its lookup from the per-point formula on
// the library's angle (an angle not near one gives the same indices either
// way).
void ExactCellLookup(float x, float y, float z, float az, float roll, int32_t mark, const TBalloonShape& shape,
                     int stride, float invN, const TColumnTermsOut& out, int i) {
  constexpr double twoPi = kTwoPi;
  const double azim = (mark & 1) != 0 ? SourceAxisAngle(x, y, z) : static_cast<double>(az);
  const double rollAngle = (mark & 2) != 0 ? SourceRollAngle(y, z) : twoPi - static_cast<double>(roll);
  const TPolarIndices ix = GetPolarPointsToInterpolate(azim, rollAngle, shape);
  const auto at = [&](int slice, int measure) { return (slice * shape.Measures + measure) * stride; };
  out.P11[i] = at(ix.ElevP1, ix.AzimP1E1);
  out.P21[i] = at(ix.ElevP1, ix.AzimP2E1);
  out.P12[i] = at(ix.ElevP2, ix.AzimP1E2);
  out.P22[i] = at(ix.ElevP2, ix.AzimP2E2);
  out.WAz[i] = static_cast<float>(ix.DecimalPartAz) * invN;
  out.WEl[i] = static_cast<float>(ix.DecimalPartElev) * invN;
}

// The whole quotient of t (0 <= t < 2^22) by the divisor of invD: with
// half a unit added, t lies at least half a unit over the divisor from a
// whole quotient, more than the float product's roundings move it.
inline int32_t WholeQuotient(int32_t t, float invD) {
  return static_cast<int32_t>((static_cast<float>(t) + 0.5f) * invD);
}

// A measure times the stride, mirrored (MirrorMeasure, a stride > 0 apart).
inline int32_t MirroredMeasure(int32_t scaled, int32_t row) { return scaled <= 0 ? -scaled : row - scaled; }

// The balloon lookup of a block's cells from their series angles, for one
// balloon shape: the per-point formula's integer steps, with its mirror
// steps in closed form. A slice of k mirror steps is k slices lower, its
// measures mirrored when k is odd: the mirror is its own inverse on the
// measures MeasuresAround gives, which holds when the angle off the axis
// spans at most two turns of measures; a shape where it does not marks
// every cell for the per-point lookup.
struct TBlockLookup {
  TBlockLookup(const TBalloonShape& shape, int stride, float invN)
      : Measures(shape.Measures),
        Slices(shape.Slices),
        Steps(polar_math::MirrorSteps(shape.Resolution, shape.Slices)),
        PerStep(10 * shape.Resolution),
        Stride(stride),
        Row(shape.Measures * stride),
        Turn(shape.Slices * shape.Measures * stride),
        InvN(invN) {
    const bool regular =
        PerStep > 0 && Measures > 0 && WholeQuotient(1800, 1.0f / static_cast<float>(PerStep)) <= 2 * Measures - 1;
    InvPerStep = regular ? 1.0f / static_cast<float>(PerStep) : 0.0f;
    InvSlices = regular && Steps > 0 ? 1.0f / static_cast<float>(Slices) : 0.0f;
    Forced = regular ? 0 : 3;
  }
  int32_t Measures, Slices, Steps, PerStep;
  int32_t Stride, Row, Turn;  // a measure's, a slice's and a half turn's entries
  float InvN, InvPerStep = 0, InvSlices = 0;
  int32_t Forced = 0;
};

// A block's marks (see ExactCellLookup), weights and balloon indices, from
// the whole tenths of the angle off the axis (0..1800) and of the roll
// folded into a turn: 2 pi less the series' roll is 3600 less its tenths,
// whose floor away from a whole tenth is 3599 less theirs.
LUMIRA_KERNEL_CLONES
void BlockLookup(const TBlockLookup& shape, const TBlockAngles& angles, int count, int32_t* __restrict mark,
                 const TColumnTermsOut& out, int first) {
  // Local copies: nothing the loop writes can alias them.
  const int32_t measures = shape.Measures, slices = shape.Slices, steps = shape.Steps, perStep = shape.PerStep;
  const int32_t stride = shape.Stride, row = shape.Row, turn = shape.Turn;
  const float invN = shape.InvN, invPerStep = shape.InvPerStep, invSlices = shape.InvSlices;
  const int32_t forced = shape.Forced;
  const float* __restrict az = angles.Az;
  const float* __restrict roll = angles.Roll;
  float* __restrict wAz = out.WAz + first;
  float* __restrict wEl = out.WEl + first;
  int32_t* __restrict p11 = out.P11 + first;
  int32_t* __restrict p21 = out.P21 + first;
  int32_t* __restrict p12 = out.P12 + first;
  int32_t* __restrict p22 = out.P22 + first;
  // The outputs are distinct arrays (too many for the compiler's overlap checks).
#pragma GCC ivdep
  for (int i = 0; i < count; ++i) {
    const float ta = az[i] * kTenthsPerRadianF, tr = roll[i] * kTenthsPerRadianF;
    mark[i] = (NearWholeTenth(ta) ? 1 : 0) | (NearWholeTenth(tr) ? 2 : 0) | forced;
    const int32_t tAz = static_cast<int32_t>(ta);
    const int32_t folded = 5399 - static_cast<int32_t>(tr + 1800.0f);
    const int32_t tRoll = folded >= 3600 ? folded - 3600 : folded;
    const int32_t qa = WholeQuotient(tAz, invPerStep), qe = WholeQuotient(tRoll, invPerStep);
    wAz[i] = static_cast<float>(tAz - qa * perStep) * invN;
    wEl[i] = static_cast<float>(tRoll - qe * perStep) * invN;
    const int32_t m1 = (qa > measures - 1 ? qa - measures : qa) * stride;
    const int32_t m2 = m1 + stride > row - stride ? m1 + stride - row : m1 + stride;
    // The lower slice qe takes k = min(qe / slices, steps) mirror steps; the
    // upper one, qe + 1, one more when qe is the last slice of a half turn.
    const int32_t k = std::min(WholeQuotient(qe, invSlices), steps);
    const int32_t e1 = qe - k * slices;
    const int32_t carry = k < steps && e1 + 1 > slices - 1 ? 1 : 0;
    const int32_t row1 = e1 * row;
    const int32_t row2 = carry != 0 ? row1 + row - turn : row1 + row;
    const int32_t flip1 = k & 1, flip2 = flip1 ^ carry;  // integers: bools stop the vectoriser
    p11[i] = row1 + (flip1 != 0 ? MirroredMeasure(m1, row) : m1);
    p21[i] = row1 + (flip1 != 0 ? MirroredMeasure(m2, row) : m2);
    p12[i] = row2 + (flip2 != 0 ? MirroredMeasure(m1, row) : m1);
    p22[i] = row2 + (flip2 != 0 ? MirroredMeasure(m2, row) : m2);
  }
}

}  // namespace

LUMIRA_KERNEL_CLONES
void ColumnZonePositions(const TColumnView& view, int x, int n, float* __restrict px, float* __restrict py,
                         float* __restrict pz) {
  const TColumnView v = view;  // a local copy: nothing the loop writes can alias it
  const float across = static_cast<float>(x) + v.Origin.X + 0.5f;
  for (int y = 0; y < n; ++y) {
    const TPoint3D c = v.ZoneInverse.Apply({across, v.Origin.Y, static_cast<float>(y) - v.H + v.Origin.Z + 0.5f});
    px[y] = c.X;
    py[y] = c.Y;
    pz[y] = c.Z;
  }
}

LUMIRA_KERNEL_CLONES
void ColumnSourceCoordinates(const TColumnView& view, const float* __restrict px, const float* __restrict py,
                             const float* __restrict pz, int n, float* __restrict qx, float* __restrict qy,
                             float* __restrict qz) {
  const TColumnView v = view;
  for (int y = 0; y < n; ++y) {
    const TPoint3D c = TPoint3D{px[y] - v.SourcePos.X, py[y] + v.SourcePos.Y, pz[y] + v.SourcePos.Z} * v.Cell;
    const TPoint3D q = v.Rotation.Apply(c);
    qx[y] = q.X;
    qy[y] = q.Y;
    qz[y] = q.Z;
  }
}

// The angles from the series in single precision, the balloon lookup on
// whole tenths of a degree in integers: away from a whole tenth the series'
// angle, within 1e-6 rad of the library's, lies on the same side of every
// index boundary, and the per-point formula's double steps come to the
// same indices; the few cells near one take the per-point formula. The
// distance in double precision, as the per-point formula has it.
LUMIRA_KERNEL_CLONES
void ColumnSourceTerms(const float* __restrict x, const float* __restrict y, const float* __restrict z, int n,
                       const TBalloonShape& shape, int stride, float invN, const TColumnTermsOut& out) {
  const TBlockLookup lookup(shape, stride, invN);
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    const float* __restrict bx = x + first;
    const float* __restrict by = y + first;
    const float* __restrict bz = z + first;
    TBlockAngles angles;
    SeriesAngles(bx, by, bz, count, angles);
    // Marks as wide as the indices, so the lookup loop runs at the full
    // vector width.
    alignas(64) int32_t mark[kBlock];
    BlockLookup(lookup, angles, count, mark, out, first);
    float* __restrict invDist = out.InvDist + first;
    float* __restrict airDist = out.AirDist + first;
    double* __restrict distLess1 = out.DistLess1 + first;
    for (int i = 0; i < count; ++i) {
      const double xi = bx[i], yi = by[i], zi = bz[i];
      const double d = std::sqrt(xi * xi + yi * yi + zi * zi);
      const double clamped = d < 1.0 ? 1.0 : d;
      invDist[i] = static_cast<float>(1.0 / clamped);
      airDist[i] = static_cast<float>(clamped);
      distLess1[i] = d - 1.0;
    }
    // A loop of its own: joined to the one above, it is not vectorised.
    float* __restrict distHi = out.DistHi + first;
    float* __restrict distLo = out.DistLo + first;
    for (int i = 0; i < count; ++i) {
      const float hi = static_cast<float>(distLess1[i]);
      distHi[i] = hi;
      distLo[i] = static_cast<float>(distLess1[i] - static_cast<double>(hi));
    }
    // Sixteen marks at a time: nearly all are clear.
    for (int k0 = 0; k0 < count; k0 += 16) {
      const int end = std::min(k0 + 16, count);
      int32_t any = 0;
      for (int k = k0; k < end; ++k) any |= mark[k];
      if (any == 0) continue;
      for (int k = k0; k < end; ++k) {
        if (mark[k] == 0) continue;
        ExactCellLookup(bx[k], by[k], bz[k], angles.Az[k], angles.Roll[k], mark[k], shape, stride, invN, out,
                        first + k);
      }
    }
  }
}

}  // namespace lumira
