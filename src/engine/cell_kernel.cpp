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

constexpr float kPi = kPiSingle;
constexpr float kTwoPi = kTwoPiSingle;
constexpr double kExactTwoPi = 6.283185307179586;
constexpr double kInvTwoPi = 1.0 / kExactTwoPi;
// Adding and subtracting 1.5 * 2^23 rounds a float to the nearest whole
// number (ties to even) under the default rounding mode; 1.5 * 2^52 does
// the same for doubles.
constexpr float kRoundF = 12582912.0f;
constexpr double kRoundD = 6755399441055744.0;

// One step along the shorter arc (the single-precision pi of the engine);
// multiplying by 1/n differs from dividing by n in the last bit at most.
// The turn is chosen by selecting a constant, so the arithmetic runs
// unconditionally and the loops below stay vectorised.
inline double Increment(double diff, double invN) {
  constexpr double pi = kPi, twoPi = kTwoPi;
  const double up = diff < -pi ? twoPi : 0.0;
  const double down = diff > pi ? twoPi : 0.0;
  return (diff + up - down) * invN;
}

// Back into [0, 2 pi) from within one turn of it (the DSP module's 2 pi,
// as the general fold).
inline double Fold(double x) {
  constexpr double turn = 6.28318530717959;
  const double up = x < 0 ? turn : 0.0;
  const double down = x >= turn ? turn : 0.0;
  return x + up - down;
}

// e^x for the small negative exponents of air absorption.
// The argument is clamped to +-80 (far below a float's smallest normal
// result) so the exponent shift below can never overflow.
inline float ExpSmall(float x) {
  x = x < -80.0f ? -80.0f : (x > 80.0f ? 80.0f : x);
  const float n = (x * 1.44269504f + kRoundF) - kRoundF;
  const float r = x - n * 0.693145752f - n * 1.42860677e-6f;
  float p = 1.0f / 120.0f;
  p = p * r + 1.0f / 24.0f;
  p = p * r + 1.0f / 6.0f;
  p = p * r + 0.5f;
  p = p * r + 1.0f;
  p = p * r + 1.0f;
  const int32_t e = static_cast<int32_t>(n);
  int32_t bits = 0;
  std::memcpy(&bits, &p, sizeof bits);
  bits += e * (1 << 23);
  float out = 0;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}

// Sine and cosine of |x| <= pi by quadrant and two short series.
inline void SinCosSmall(float x, float& s, float& c) {
  const float q = (x * 0.636619772f + kRoundF) - kRoundF;
  const float y = x - q * 1.57079601f - q * 3.13916473e-7f;
  const float y2 = y * y;
  const float sy = y + y * y2 * (-1.0f / 6.0f + y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f)));
  const float cy = 1.0f + y2 * (-0.5f + y2 * (1.0f / 24.0f + y2 * (-1.0f / 720.0f + y2 * (1.0f / 40320.0f))));
  const int quadrant = static_cast<int>(q) & 3;
  s = quadrant == 0 ? sy : quadrant == 1 ? cy : quadrant == 2 ? -sy : -cy;
  c = quadrant == 0 ? cy : quadrant == 1 ? -sy : quadrant == 2 ? -cy : sy;
}

// atan2(y, x) in (-pi, pi] without branches: the ratio of the smaller to
// the larger magnitude is folded below tan(pi/8) and fed to the series of
// the arctangent, whose remainder there is below 1e-10.
inline double Atan2Series(double y, double x) {
  constexpr double pi = 3.141592653589793;
  constexpr double tanPi8 = 0.41421356237309503;
  const double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
  const double hi = ax > ay ? ax : ay, lo = ax > ay ? ay : ax;
  // Folded, (r - 1) / (r + 1) with r = lo / hi is (lo - hi) / (lo + hi):
  // one division either way.
  const bool folded = lo > tanPi8 * hi;
  const double num = folded ? lo - hi : lo, den = folded ? lo + hi : hi;
  const double u = den > 0 ? num / den : 0.0;
  const double u2 = u * u;
  double p = 1.0 / 21;
  p = p * -u2 + 1.0 / 19;
  p = p * -u2 + 1.0 / 17;
  p = p * -u2 + 1.0 / 15;
  p = p * -u2 + 1.0 / 13;
  p = p * -u2 + 1.0 / 11;
  p = p * -u2 + 1.0 / 9;
  p = p * -u2 + 1.0 / 7;
  p = p * -u2 + 1.0 / 5;
  p = p * -u2 + 1.0 / 3;
  p = p * -u2 + 1.0;
  double r = u * p + (folded ? pi / 4 : 0.0);
  r = ay > ax ? pi / 2 - r : r;
  r = x < 0 ? pi - r : r;
  return y < 0 ? -r : r;
}

}  // namespace

// The balloon's magnitude at each cell times the source's DSP magnitude and
// the spreading loss, into g (separate, with distinct buffers, so that it
// vectorises).
inline void BalloonGain(const TColumnCells& cells, const float* __restrict mag, float invNF, float dspMag,
                        float* __restrict g) {
  const float* __restrict invDist = cells.InvDist;
  const int32_t* __restrict p11 = cells.P11;
  const int32_t* __restrict p21 = cells.P21;
  const int32_t* __restrict p12 = cells.P12;
  const int32_t* __restrict p22 = cells.P22;
  const float* __restrict dAzs = cells.DAz;
  const float* __restrict dEls = cells.DEl;
  for (int i = 0; i < cells.N; ++i) {
    const float dAzF = dAzs[i], dElF = dEls[i];
    const float m11 = mag[p11[i]], m21 = mag[p21[i]], m12 = mag[p12[i]], m22 = mag[p22[i]];
    const float k1 = m11 + dAzF * (m21 - m11) * invNF;
    const float k2 = m12 + dAzF * (m22 - m12) * invNF;
    g[i] = (k1 + dElF * (k2 - k1) * invNF) * dspMag * invDist[i];
  }
}

// The buffers are distinct; saying so lets the loops be vectorised.
LUMIRA_KERNEL_CLONES
void ColumnBand(const TColumnCells& cells, const TBandLane& band, const TCellSwitches& sw, float* __restrict re,
                float* __restrict im) {
  const int n = cells.N;
  const int32_t* __restrict p11 = cells.P11;
  const int32_t* __restrict p21 = cells.P21;
  const int32_t* __restrict p12 = cells.P12;
  const int32_t* __restrict p22 = cells.P22;
  const float* __restrict dAzs = cells.DAz;
  const float* __restrict dEls = cells.DEl;
  const double* __restrict dist = cells.Dist;
  float* __restrict g = cells.Gain;
  float* __restrict reduced = cells.Reduced;
  const float* __restrict mag = band.Mag;
  const double* __restrict ph = band.Phase;
  const float invNF = sw.InvN, zeroPhase = sw.ZeroPhase, dspMag = band.DspMag, airCoef = band.AirCoef;
  const double invN = 1.0 / sw.N, dspPhase = band.DspPhase, radPerM = band.RadPerM, axis = band.AxisPhase;
  BalloonGain(cells, mag, invNF, dspMag, g);
  if (sw.AirLoss) {
    for (int i = 0; i < n; ++i) {
      const double dClamped = dist[i] < 1.0 ? 1.0 : dist[i];
      g[i] *= ExpSmall(airCoef * static_cast<float>(dClamped));
    }
  }
  const auto reduce = [&](int i, double psi) {
    // The phase rounded to single precision as the map stores it, then
    // whole turns removed in double.
    const float phase = static_cast<float>(psi * zeroPhase + dspPhase - (dist[i] - 1) * radPerM);
    const double turns = (static_cast<double>(phase) * kInvTwoPi + kRoundD) - kRoundD;
    reduced[i] = static_cast<float>(static_cast<double>(phase) - turns * kExactTwoPi);
  };
  if (sw.UseRealPhase) {
    for (int i = 0; i < n; ++i) {
      const double dAz = dAzs[i], dEl = dEls[i];
      const double a1 = ph[p11[i]], a2 = ph[p21[i]], b1 = ph[p12[i]], b2 = ph[p22[i]];
      const double j = Fold(a1 + dAz * Increment(a2 - a1, invN));
      const double p = Fold(b1 + dAz * Increment(b2 - b1, invN));
      reduce(i, Fold(j + dEl * Increment(p - j, invN)));
    }
  } else {
    for (int i = 0; i < n; ++i) reduce(i, axis);
  }
  for (int i = 0; i < n; ++i) {
    float sn = 0, cs = 0;
    SinCosSmall(reduced[i], sn, cs);
    re[i] = static_cast<float>(static_cast<double>(re[i]) + static_cast<double>(g[i] * cs));
    im[i] = static_cast<float>(static_cast<double>(im[i]) + static_cast<double>(g[i] * sn));
  }
}

LUMIRA_KERNEL_CLONES
void ColumnInverseDistance(const double* __restrict dist, int n, float* __restrict invDist) {
  for (int i = 0; i < n; ++i) {
    const double dClamped = dist[i] < 1.0 ? 1.0 : dist[i];
    invDist[i] = static_cast<float>(1.0 / dClamped);
  }
}

// The buffers are distinct; saying so lets the loop be vectorised.
LUMIRA_KERNEL_CLONES
void ApproxSourceAngles(const double* __restrict x, const double* __restrict y, const double* __restrict z, int n,
                        double* __restrict dist, double* __restrict azim, double* __restrict roll) {
  constexpr double twoPi = kTwoPi;
  for (int i = 0; i < n; ++i) {
    const double xi = x[i], yi = y[i], zi = z[i];
    dist[i] = std::sqrt(xi * xi + yi * yi + zi * zi);
    azim[i] = Atan2Series(std::sqrt(zi * zi + yi * yi), xi);
    roll[i] = twoPi - Atan2Series(yi, -zi);
  }
}

LUMIRA_KERNEL_CLONES
void ColumnSourceCoordinates(const TColumnView& view, int x, int n, double* __restrict qx, double* __restrict qy,
                             double* __restrict qz) {
  const TColumnView v = view;  // a local copy: nothing the loop writes can alias it
  const float across = static_cast<float>(x) + v.Origin.X + 0.5f;
  for (int y = 0; y < n; ++y) {
    TPoint3D c = v.ZoneInverse.Apply({across, v.Origin.Y, static_cast<float>(y) - v.H + v.Origin.Z + 0.5f});
    c = TPoint3D{c.X - v.SourcePos.X, c.Y + v.SourcePos.Y, c.Z + v.SourcePos.Z} * v.Cell;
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

namespace {

// Margin around a boundary, in tenths of a degree: far above the series'
// error (below 1e-6 tenths), small enough that few cells need the library.
constexpr double kTenthsPerRadian = 1800.0 / static_cast<double>(kPiSingle);
constexpr double kBoundaryMargin = 1e-3;

inline bool NearIndexBoundary(double angle) {
  const double t = angle * kTenthsPerRadian;
  return std::fabs(t - ((t + kRoundD) - kRoundD)) < kBoundaryMargin;
}

// Which of n cells have an angle near a boundary (a pass that vectorises,
// so the scan for the few marked cells is cheap).
LUMIRA_KERNEL_CLONES
void MarkNearBoundaries(const double* __restrict azim, const double* __restrict roll, int n,
                        uint8_t* __restrict mark) {
  for (int i = 0; i < n; ++i) {
    mark[i] = static_cast<uint8_t>((NearIndexBoundary(azim[i]) ? 1 : 0) | (NearIndexBoundary(roll[i]) ? 2 : 0));
  }
}

}  // namespace

void SourceAnglesForIndices(const double* x, const double* y, const double* z, int n, double* dist, double* azim,
                            double* roll) {
  ApproxSourceAngles(x, y, z, n, dist, azim, roll);
  constexpr int kBlock = 256;
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    uint8_t mark[kBlock];
    MarkNearBoundaries(azim + first, roll + first, count, mark);
    for (int k = 0; k < count; ++k) {
      if (mark[k] == 0) continue;
      const int i = first + k;
      if ((mark[k] & 1) != 0) azim[i] = SourceAxisAngle(x[i], y[i], z[i]);
      if ((mark[k] & 2) != 0) roll[i] = SourceRollAngle(y[i], z[i]);
    }
  }
}

}  // namespace lumira
