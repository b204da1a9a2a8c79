#include "engine/cell_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
  const float u2 = u * u;
  float p = 1.0f / 17;
  p = p * -u2 + 1.0f / 15;
  p = p * -u2 + 1.0f / 13;
  p = p * -u2 + 1.0f / 11;
  p = p * -u2 + 1.0f / 9;
  p = p * -u2 + 1.0f / 7;
  p = p * -u2 + 1.0f / 5;
  p = p * -u2 + 1.0f / 3;
  p = p * -u2 + 1.0f;
  float r = u * p + (folded ? pi / 4 : 0.0f);
  r = ay > ax ? pi / 2 - r : r;
  r = x < 0 ? pi - r : r;
  return y < 0 ? -r : r;
}

// Margin around a boundary, in tenths of a degree: over three times the
// series' error (below 1e-6 rad, 6e-4 tenths), small enough that few cells
// (under one in a hundred) need the library.
constexpr double kTenthsPerRadian = 1800.0 / static_cast<double>(kPiSingle);
constexpr double kBoundaryMargin = 2e-3;

// Whether an angle of the series lies within the margin of a boundary,
// tested in single precision on the series' own result: its product with
// the tenths per radian is within 2.2e-4 tenths of the double one (at most
// 1800 tenths either way, two roundings of 2^-24; the roll's 2 pi less
// moves it by a whole 3600), so a margin wider by 3e-4 marks every cell
// the double test would, and a few more.
constexpr float kTenthsPerRadianF = static_cast<float>(kTenthsPerRadian);
constexpr float kBoundaryMarginF = static_cast<float>(kBoundaryMargin + 3e-4);
constexpr float kRoundWholeF = 12582912.0f;  // 1.5 * 2^23: rounds floats below 2^22
inline bool NearIndexBoundary(float angle) {
  const float t = angle * kTenthsPerRadianF;
  return std::fabs(t - ((t + kRoundWholeF) - kRoundWholeF)) < kBoundaryMarginF;
}

}  // namespace

LUMIRA_KERNEL_CLONES
void ColumnCellTerms(const double* __restrict dist, const float* __restrict dAz, const float* __restrict dEl, int n,
                     float invN, const TColumnTermsOut& out) {
  float* __restrict invDist = out.InvDist;
  float* __restrict airDist = out.AirDist;
  double* __restrict distLess1 = out.DistLess1;
  float* __restrict distHi = out.DistHi;
  float* __restrict distLo = out.DistLo;
  float* __restrict wAz = out.WAz;
  float* __restrict wEl = out.WEl;
  for (int i = 0; i < n; ++i) {
    const double clamped = dist[i] < 1.0 ? 1.0 : dist[i];
    invDist[i] = static_cast<float>(1.0 / clamped);
    airDist[i] = static_cast<float>(clamped);
    distLess1[i] = dist[i] - 1.0;
    wAz[i] = dAz[i] * invN;
    wEl[i] = dEl[i] * invN;
  }
  // A loop of its own: joined to the one above, it is not vectorised.
  for (int i = 0; i < n; ++i) {
    const double less1 = dist[i] - 1.0;
    const float hi = static_cast<float>(less1);
    distHi[i] = hi;
    distLo[i] = static_cast<float>(less1 - static_cast<double>(hi));
  }
}

// The buffers are distinct; saying so lets the loops be vectorised. The
// angles in blocks, a loop of floats alone (twice the lanes of doubles);
// the roll's 2 pi less in double, where a float would round it to 1e-6.
LUMIRA_KERNEL_CLONES
void ApproxSourceAngles(const float* __restrict x, const float* __restrict y, const float* __restrict z, int n,
                        double* __restrict dist, double* __restrict azim, double* __restrict roll,
                        uint8_t* __restrict nearBoundary) {
  constexpr double twoPi = kTwoPi;
  constexpr int kBlock = 256;
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    const float* __restrict bx = x + first;
    const float* __restrict by = y + first;
    const float* __restrict bz = z + first;
    alignas(64) float az[kBlock], rl[kBlock];
    for (int i = 0; i < count; ++i) {
      az[i] = Atan2Series(std::sqrt(bz[i] * bz[i] + by[i] * by[i]), bx[i]);
      rl[i] = Atan2Series(by[i], -bz[i]);
    }
    uint8_t* __restrict mark = nearBoundary + first;
    for (int i = 0; i < count; ++i) {
      mark[i] = static_cast<uint8_t>((NearIndexBoundary(az[i]) ? 1 : 0) | (NearIndexBoundary(rl[i]) ? 2 : 0));
    }
    for (int i = 0; i < count; ++i) {
      const double xi = bx[i], yi = by[i], zi = bz[i];
      dist[first + i] = std::sqrt(xi * xi + yi * yi + zi * zi);
      azim[first + i] = az[i];
      roll[first + i] = twoPi - static_cast<double>(rl[i]);
    }
  }
}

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

LUMIRA_KERNEL_CLONES
void ColumnPolarLookup(const double* __restrict azim, const double* __restrict roll, int n, int resolution,
                       int measures, int slices, int stride, const TColumnLookupOut& out) {
  const int steps = polar_math::MirrorSteps(resolution, slices);
  // The angles are small, so a conversion through a 32-bit integer truncates
  // them exactly (and vectorises).
  const auto trunc = [](double v) { return static_cast<double>(static_cast<int32_t>(v)); };
  // In blocks, each step a loop of its own, so that every loop vectorises.
  constexpr int kBlock = 64;
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    const double* __restrict az = azim + first;
    const double* __restrict el = roll + first;
    float* __restrict dAz = out.DAz + first;
    float* __restrict dEl = out.DEl + first;
    alignas(64) int a1e1[kBlock], a2e1[kBlock], a1e2[kBlock], a2e2[kBlock], e1[kBlock], e2[kBlock];
    for (int i = 0; i < count; ++i) {
      int decAz = 0, decEl = 0;
      polar_math::PolarStart(az[i], el[i], resolution, measures, trunc, a1e1[i], a2e1[i], e1[i], decAz, decEl);
      e2[i] = e1[i] + 1;
      a1e2[i] = a1e1[i];
      a2e2[i] = a2e1[i];
      dAz[i] = static_cast<float>(decAz);
      dEl[i] = static_cast<float>(decEl);
    }
    for (int s = 0; s < steps; ++s) {
      for (int i = 0; i < count; ++i) {
        polar_math::MirrorStep(e1[i], a1e1[i], a2e1[i], measures, slices);
        polar_math::MirrorStep(e2[i], a1e2[i], a2e2[i], measures, slices);
      }
    }
    int32_t* __restrict p11 = out.P11 + first;
    int32_t* __restrict p21 = out.P21 + first;
    int32_t* __restrict p12 = out.P12 + first;
    int32_t* __restrict p22 = out.P22 + first;
    for (int i = 0; i < count; ++i) {
      p11[i] = (e1[i] * measures + a1e1[i]) * stride;
      p21[i] = (e1[i] * measures + a2e1[i]) * stride;
      p12[i] = (e2[i] * measures + a1e2[i]) * stride;
      p22[i] = (e2[i] * measures + a2e2[i]) * stride;
    }
  }
}

void SourceAnglesForIndices(const float* x, const float* y, const float* z, int n, double* dist, double* azim,
                            double* roll) {
  // Block by block, so that the few marked cells are fixed while their
  // values are still in the nearest cache.
  constexpr int kBlock = 256;
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    alignas(8) uint8_t mark[kBlock] = {};
    ApproxSourceAngles(x + first, y + first, z + first, count, dist + first, azim + first, roll + first, mark);
    // Eight marks at a time: nearly all are clear.
    for (int k0 = 0; k0 < count; k0 += 8) {
      uint64_t eight = 0;
      std::memcpy(&eight, mark + k0, sizeof eight);
      if (eight == 0) continue;
      for (int k = k0; k < std::min(k0 + 8, count); ++k) {
        const int i = first + k;
        if ((mark[k] & 1) != 0) azim[i] = SourceAxisAngle(x[i], y[i], z[i]);
        if ((mark[k] & 2) != 0) roll[i] = SourceRollAngle(y[i], z[i]);
      }
    }
  }
}

}  // namespace lumira
