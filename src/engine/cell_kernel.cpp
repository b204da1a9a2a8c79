#include "engine/cell_kernel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/engine_constants.h"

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
inline double Increment(double diff, double invN) {
  constexpr double pi = kPi, twoPi = kTwoPi;
  return (diff < -pi ? diff + twoPi : (diff > pi ? diff - twoPi : diff)) * invN;
}

// Back into [0, 2 pi) from within one turn of it (the DSP module's 2 pi,
// as the general fold).
inline double Fold(double x) {
  constexpr double turn = 6.28318530717959;
  return x >= turn ? x - turn : (x < 0 ? x + turn : x);
}

// e^x for the small negative exponents of air absorption.
inline float ExpSmall(float x) {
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

}  // namespace

// A wider-vector version where the processor has it, chosen at load time.
// Sanitizer builds keep the plain one: the load-time chooser would run
// before the sanitizer's runtime is ready.
#if defined(LUMIRA_PLAIN_KERNEL)
#define LUMIRA_KERNEL_CLONES
#else
#define LUMIRA_KERNEL_CLONES __attribute__((target_clones("avx2", "default")))
#endif

LUMIRA_KERNEL_CLONES
void CellBlock(const TBandBlock& block, const TCellBalloon& b, const TCellSwitches& sw, double dist,
               float* gain, float* sine, float* cosine) {
  const double dClamped = dist < 1.0 ? 1.0 : dist;
  const float invD = static_cast<float>(1.0 / dClamped);
  const float dF = static_cast<float>(dClamped);
  const double dm1 = dist - 1;
  double psi[kCellLanes];
  const double dAz = b.DAz, dEl = b.DEl;
  const double invN = 1.0 / sw.N;
  for (int k = 0; k < kCellLanes; ++k) {
    const float k1 = b.M11[k] + b.DAz * (b.M21[k] - b.M11[k]) * sw.InvN;
    const float k2 = b.M12[k] + b.DAz * (b.M22[k] - b.M12[k]) * sw.InvN;
    const float m = k1 + b.DEl * (k2 - k1) * sw.InvN;
    const float air = sw.AirLoss ? ExpSmall(block.AirCoef[k] * dF) : 1.0f;
    gain[k] = m * block.DspMag[k] * invD * air;
  }
  for (int k = 0; k < kCellLanes; ++k) {
    const double j = Fold(b.P11[k] + dAz * Increment(b.P21[k] - b.P11[k], invN));
    const double p = Fold(b.P12[k] + dAz * Increment(b.P22[k] - b.P12[k], invN));
    const double real = Fold(j + dEl * Increment(p - j, invN));
    psi[k] = sw.UseRealPhase ? real : b.PAxis[k];
  }
  float reduced[kCellLanes];
  for (int k = 0; k < kCellLanes; ++k) {
    // The phase is kept in single precision (as the map stores it), then
    // whole turns are removed in double.
    const float phase =
        static_cast<float>(psi[k] * sw.ZeroPhase + block.DspPhase[k] - dm1 * block.RadPerM[k]);
    const double turns = (static_cast<double>(phase) * kInvTwoPi + kRoundD) - kRoundD;
    reduced[k] = static_cast<float>(static_cast<double>(phase) - turns * kExactTwoPi);
  }
  for (int k = 0; k < kCellLanes; ++k) SinCosSmall(reduced[k], sine[k], cosine[k]);
}

}  // namespace lumira
