/*
 * Turns a point into its direction as seen from a rotated source, finds the four balloon points
 * around that direction, interpolates the model's magnitude and phase between them, and scales for
 * distance. SourceRelativeSpherical gives the angle off the axis and the roll, which
 * GetPolarPointsToInterpolate takes as its two angles. The indices it returns are read at a grid
 * point by GetSpeakerMagPhaseAtPoint, or at a band frequency by the Percent and AtFreq variants.
 * Magnitudes blend linearly and phases along the shorter arc, each stage wrapped to [0, 2pi).
 */
#include "engine/source_pressure.h"

#include <cmath>
#include <cstdint>

#include "dsp/dsp_space.h"
#include "dsp/phase_wrap.h"
#include "engine/engine_constants.h"
#include "engine/polar_index_math.h"
#include "engine/rotation3.h"
#include "model/cab_model.h"

namespace lumira {

namespace {

constexpr double kTwoPi = kTwoPiSingle;
constexpr double kPi = kPiSingle;

// std::trunc without the library call the baseline instruction set needs:
// a conversion through a 64-bit integer is exact below 2^52 (the sign of a
// zero result may differ, which no caller sees).
double Trunc(double x) {
  // Magnitudes of 4e15 and up, and NaN (whose comparison is false), take std::trunc, so the
  // integer conversion only sees values that fit. Below that, a double round-trips through int64_t
  // exactly and truncates toward zero: -2.7 gives -2.
  return std::fabs(x) < 4.0e15 ? static_cast<double>(static_cast<int64_t>(x)) : std::trunc(x);
}

}  // namespace

double DbToLinear(double x) { return std::exp(x / 20 * std::log(10.0)); }

TPoint3D SphericalToCartesian(double radius, double azimuth, double elevation) {
  // Elevation is measured downward (y is negated) and azimuth turns from +X towards +Z: radius 1,
  // azimuth 0, elevation pi/2 gives about (0, -1, 0).
  return {static_cast<float>(radius * std::cos(elevation) * std::cos(azimuth)),
          static_cast<float>(-radius * std::sin(elevation)),
          static_cast<float>(radius * std::cos(elevation) * std::sin(azimuth))};
}

TSpherical VectorToSpherical(const TPoint3D& v) {
  const double x = v.X, y = v.Y, z = v.Z;
  return {std::sqrt(x * x + y * y + z * z), WrapPhase2Pi(kTwoPi + std::atan2(y, x)),
          WrapPhase2Pi(std::atan2(y, std::sqrt(x * x + z * z)))};
}

TSpherical PointsToSpherical(const TPoint3D& p1, const TPoint3D& p2) {
  const TPoint3D d = p1 - p2;
  const double dx = d.X, dy = d.Y, dz = d.Z;
  const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
  return {l, WrapPhase2Pi(std::atan2(dz, dx)), WrapPhase2Pi(std::acos(dy / l) - kPi / 2)};
}

TSpherical SourceRelativeSpherical(const TPoint3D& p, float rx, float ry, float rz) {
  return SourceRelativeSpherical(p, TSourceRotation(rx, ry, rz));
}

TSpherical SourceRelativeSpherical(const TPoint3D& p, const TSourceRotation& rotation) {
  const TPoint3D q = rotation.Apply(p);
  const double x = q.X, y = q.Y, z = q.Z;
  return {std::sqrt(x * x + y * y + z * z), SourceAxisAngle(x, y, z), SourceRollAngle(y, z)};
}

double SourceAxisAngle(double x, double y, double z) { return std::atan2(std::sqrt(z * z + y * y), x); }

// atan2 lies in (-pi, pi], so the roll is in [pi, 3pi): (y, z) = (0, -1) gives 2pi and (0, 1)
// gives pi. PolarStart folds it into one turn.
double SourceRollAngle(double y, double z) { return kTwoPi - std::atan2(y, -z); }

TBalloonShape TBalloonShape::Of(const TCabModel& model) {
  return {model.PolarResolutionDegrees(), model.NPolarAzMeasures(), model.NPolarElevSlices()};
}

TPolarIndices GetPolarPointsToInterpolate(double radianAngleAzim, double radianAngleElev,
                                          const TBalloonShape& shape) {
  TPolarIndices ix;
  const int m = shape.Measures;
  if (shape.Resolution <= 0 || m <= 0) return ix;
  int a1 = 0, a2 = 0;
  // With shape (10, 36, 18), an axis angle of 42 degrees is 4.2 steps: measures 4 and 5, and
  // DecimalPartAz about 20 tenths. A roll of 355 degrees gives slice 35 and DecimalPartElev about
  // 50.
  polar_math::PolarStart(radianAngleAzim, radianAngleElev, shape.Resolution, m, Trunc, a1, a2, ix.ElevP1,
                         ix.DecimalPartAz, ix.DecimalPartElev);
  ix.ElevP2 = ix.ElevP1 + 1;
  ix.AzimP1E1 = ix.AzimP1E2 = a1;
  ix.AzimP2E1 = ix.AzimP2E2 = a2;
  // Here MirrorSteps is (36 + 1) / 18 = 2. ElevP1 35 becomes 17 at mirrored measures 32 and 31.
  // ElevP2 36 passes through 18 to 0 and is mirrored twice, so it is back at 4 and 5.
  for (int s = polar_math::MirrorSteps(shape.Resolution, shape.Slices); s > 0; --s) {
    polar_math::MirrorStep(ix.ElevP1, ix.AzimP1E1, ix.AzimP2E1, m, shape.Slices);
    polar_math::MirrorStep(ix.ElevP2, ix.AzimP1E2, ix.AzimP2E2, m, shape.Slices);
  }
  return ix;
}

double GetPhaseIncrement(double diff, int n) {
  // Wraps the difference into [-pi, pi] so the step follows the shorter arc: a difference of 1.9pi
  // gives -0.1pi / n per tenth.
  if (diff < -kPi) return (diff + kTwoPi) / n;
  if (diff > kPi) return (diff - kTwoPi) / n;
  return diff / n;
}

TMagPhase GetSpeakerMagPhaseAtPoint(const TCabModel& model, int polarId, int k, const TPolarIndices& ix,
                                    bool forceAxisPhase) {
  const TPolarBalloon& b = model.PolarData;
  // n tenths make one balloon step, so DecimalPart / n is the fraction towards the second point,
  // always below 1.
  const int n = 10 * model.PolarResolutionDegrees();
  const size_t freqs = static_cast<size_t>(b.NFreqs());
  const size_t setBase = static_cast<size_t>(polarId) * static_cast<size_t>(b.NSlices());
  // Flat layout [set][slice][measure][frequency]: the set's slices start at polarId * NSlices, and
  // k picks the frequency in the innermost run.
  const auto at = [&](int slice, int measure) {
    return ((setBase + static_cast<size_t>(slice)) * static_cast<size_t>(b.NMeasures()) +
            static_cast<size_t>(measure)) * freqs + static_cast<size_t>(k);
  };
  const float* mag = b.Magnitudes().data();
  const float* ph = b.Phases().data();
  const double dAz = ix.DecimalPartAz;
  const double dEl = ix.DecimalPartElev;

  const size_t p11 = at(ix.ElevP1, ix.AzimP1E1), p21 = at(ix.ElevP1, ix.AzimP2E1);
  const size_t p12 = at(ix.ElevP2, ix.AzimP1E2), p22 = at(ix.ElevP2, ix.AzimP2E2);
  const double m1 = mag[p11], m2 = mag[p21];
  const double k1 = m1 + dAz * (m2 - m1) / n;
  const double e1 = mag[p12], e2 = mag[p22];
  const double k2 = e1 + dAz * (e2 - e1) / n;
  TMagPhase out;
  out.Mag = k1 + dEl * (k2 - k1) / n;

  if (model.UseRealPhase && !forceAxisPhase) {
    const double ph1 = WrapPhase2Pi(ph[p11]), ph2 = WrapPhase2Pi(ph[p21]);
    const double j = WrapPhase2Pi(ph1 + dAz * GetPhaseIncrement(ph2 - ph1, n));
    const double q1 = WrapPhase2Pi(ph[p12]), q2 = WrapPhase2Pi(ph[p22]);
    const double p = WrapPhase2Pi(q1 + dAz * GetPhaseIncrement(q2 - q1, n));
    out.Phase = WrapPhase2Pi(j + dEl * GetPhaseIncrement(p - j, n));
  } else {
    // Without real phase, the phase is that of slice 0, measure 0 of the set at this frequency,
    // whatever the direction.
    out.Phase = WrapPhase2Pi(ph[at(0, 0)]);
  }
  return out;
}

bool SpeakerMagPhaseAtFreq(const TCabModel& model, int polarId, int freq, const TPolarIndices& ix,
                           bool forceAxisPhase, TMagPhase& out) {
  const TPolarBalloon& b = model.PolarData;
  const int k = model.DSPSpace().FreqToPoint(freq);
  if (polarId < 0 || polarId >= b.NSets() || k < 0 || k >= b.NFreqs() || b.NSlices() <= 0 ||
      b.NMeasures() <= 0 || model.PolarResolutionDegrees() <= 0) {
    return false;
  }
  out = GetSpeakerMagPhaseAtPoint(model, polarId, k, ix, forceAxisPhase);
  return true;
}

bool GetSpeakerMagPhaseAtPointPercent(const TCabModel& model, int polarId, int freq, const TPolarIndices& ix,
                                      bool forceAxisPhase, TMagPhasePercent& out) {
  const TPolarBalloon& b = model.PolarData;
  const TDSPSpace& grid = model.DSPSpace();
  if (polarId < 0 || polarId >= b.NSets() || b.NFreqs() <= 0 || model.PolarResolutionDegrees() <= 0) return false;
  const int points = std::min(grid.NRealFreqPoints(), b.NFreqs());
  // v is the grid point below the frequency, clamped to the points both grid and balloon have.
  // Next is 0 at the last one, so v + Next stays in range.
  const int v = std::min(std::max(grid.FreqToPoint(freq) - 1, 0), std::max(points - 1, 0));
  out.Point2Percent = grid.FreqToNearPercent(freq - 1);
  out.Point1Percent = 1 - out.Point2Percent;
  out.Next = v >= points - 1 ? 0 : 1;
  const double w1 = out.Point1Percent, w2 = out.Point2Percent;
  const int n = 10 * model.PolarResolutionDegrees();
  const double dAz = ix.DecimalPartAz, dEl = ix.DecimalPartElev;
  const auto mag = [&](int slice, int measure) {
    const auto m = b.MagnitudePerFreq(polarId, slice, measure);
    return m[static_cast<size_t>(v)] * w1 + m[static_cast<size_t>(v + out.Next)] * w2;
  };
  const auto phase = [&](int slice, int measure) {
    const auto p = b.PhasePerFreq(polarId, slice, measure);
    const double a = WrapPhase2Pi(p[static_cast<size_t>(v)]);
    const double c = WrapPhase2Pi(p[static_cast<size_t>(v + out.Next)]);
    // When the two phases are more than pi apart, the first is shifted by 2pi so the blend follows
    // the shorter arc. The result may leave [0, 2pi) until wrapped by the caller: 0.1 and 6.2 at
    // equal weights give about 6.29, which wraps to about 0.008.
    if (c - a < -kPi) return (a - kTwoPi) * w1 + c * w2;
    if (c - a > kPi) return (a + kTwoPi) * w1 + c * w2;
    return a * w1 + c * w2;
  };
  const auto bilinear = [&](double p11, double p21, double p12, double p22) {
    const double k1 = p11 + dAz * (p21 - p11) / n;
    const double k2 = p12 + dAz * (p22 - p12) / n;
    return k1 + dEl * (k2 - k1) / n;
  };
  out.Mag = bilinear(mag(ix.ElevP1, ix.AzimP1E1), mag(ix.ElevP1, ix.AzimP2E1), mag(ix.ElevP2, ix.AzimP1E2),
                     mag(ix.ElevP2, ix.AzimP2E2));
  TPolarIndices pix = ix;
  if (!model.UseRealPhase || forceAxisPhase) {
    // With zeroed indices, all four phase reads hit the same point, so every increment is 0 and
    // the result is that point's phase.
    pix.ElevP1 = pix.ElevP2 = pix.AzimP1E1 = pix.AzimP2E1 = pix.AzimP1E2 = pix.AzimP2E2 = 0;
  }
  const double ph1 = WrapPhase2Pi(phase(pix.ElevP1, pix.AzimP1E1)), ph2 = WrapPhase2Pi(phase(pix.ElevP1, pix.AzimP2E1));
  const double j = WrapPhase2Pi(ph1 + dAz * GetPhaseIncrement(ph2 - ph1, n));
  const double q1 = WrapPhase2Pi(phase(pix.ElevP2, pix.AzimP1E2)), q2 = WrapPhase2Pi(phase(pix.ElevP2, pix.AzimP2E2));
  const double p = WrapPhase2Pi(q1 + dAz * GetPhaseIncrement(q2 - q1, n));
  out.Phase = WrapPhase2Pi(j + dEl * GetPhaseIncrement(p - j, n));
  return true;
}

double GetLinealGainVsDistance(double gainIni, double distanceMeters, double airLossDbPerMeter, bool airLoss) {
  // Distances under 1 m count as 1 m. Gain 1 at 4 m with 0.01 dB/m gives 0.25 x 10^(-0.002), about
  // 0.2489.
  const double d = std::max(distanceMeters, 1.0);
  if (airLoss) return gainIni / d * DbToLinear(-airLossDbPerMeter * d);
  return gainIni / d;
}

double GetPhaseVsDistance(double phaseIni, double distanceMeters, double radiansPerMeter) {
  return phaseIni - (distanceMeters - 1) * radiansPerMeter;
}

double GetDbVsDistance(double dBIni, double distanceMeters, double dbHumid, bool airLoss) {
  const double d = std::max(distanceMeters, 1.0);
  double result = dBIni - 20 * std::log10(d);
  if (airLoss) result -= dbHumid * d;
  return result;
}

void InterpolateMagPhaseAtFreq(int freq, const double* mag, const double* ph, const TDSPSpace& grid,
                               double& outMag, double& outPh, bool unwrap) {
  const int last = grid.NRealFreqPoints() - 1;
  // p0 is the grid point below freq, and p1 is the next one, or p0 again at the last grid point.
  // w2 is p1's weight.
  const int p0 = std::max(grid.FreqToPoint(freq) - 1, 0);
  const double w2 = grid.FreqToNearPercent(freq - 1);
  const double w1 = 1 - w2;
  const int p1 = p0 < last ? p0 + 1 : p0;
  outMag = mag[p0] * w1 + mag[p1] * w2;
  if (!unwrap) {
    outPh = ph[p0] * w1 + ph[p1] * w2;
    return;
  }
  const double a = WrapPhase2Pi(ph[p0]), b = WrapPhase2Pi(ph[p1]);
  double result = a * w1 + b * w2;
  if (b - a < -kPi) result = (a - kTwoPi) * w1 + b * w2;
  else if (b - a > kPi) result = (a + kTwoPi) * w1 + b * w2;
  outPh = WrapPhase2Pi(result);
}

}  // namespace lumira
