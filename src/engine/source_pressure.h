#pragma once
// The acoustic core every map cell and microphone goes through: the
// direction of a point seen from a rotated source, the lookup and
// interpolation of the model's directivity balloon at that direction, and
// free-field propagation. Pure functions; they allocate nothing.

#include "platform/scene3d/types3d.h"

namespace lumira {

class TCabModel;
class TDSPSpace;

struct TSpherical {
  double First = 0;   // distance or radius
  double Second = 0;  // radians
  double Third = 0;   // radians
};

// 10^(x/20), computed as e^(x/20 ln 10).
double DbToLinear(double x);
TPoint3D SphericalToCartesian(double radius, double azimuth, double elevation);
TSpherical VectorToSpherical(const TPoint3D& v);
TSpherical PointsToSpherical(const TPoint3D& p1, const TPoint3D& p2);
// Distance, angle off the source's +X axis (0..pi) and roll about it
// (pi..3pi, not folded) of p (metres, relative to the source) for a source
// turned by (rx, ry, rz): p x Y(ry) x Z(rz) x X(rx).
TSpherical SourceRelativeSpherical(const TPoint3D& p, float rx, float ry, float rz);

// The two angles of that result from the rotated point (x, y, z): off the
// axis, and the roll.
double SourceAxisAngle(double x, double y, double z);
double SourceRollAngle(double y, double z);

// The same with the three rotations built once (the map builds them per
// source, not per cell); the result is identical.
struct TSourceRotation;
TSpherical SourceRelativeSpherical(const TPoint3D& p, const TSourceRotation& rotation);

// Balloon geometry: resolution in degrees, measures per slice, slices.
struct TBalloonShape {
  int Resolution = 0;
  int Measures = 0;
  int Slices = 0;
  static TBalloonShape Of(const TCabModel& model);
};

// The four balloon points around a direction and the position between them
// in tenths of a degree.
struct TPolarIndices {
  int AzimP1E1 = 0, AzimP2E1 = 0, AzimP1E2 = 0, AzimP2E2 = 0;
  int DecimalPartAz = 0, DecimalPartElev = 0;
  int ElevP1 = 0, ElevP2 = 0;
};

// Indices for the angle off the axis (azim) and the roll (elev), radians.
// Rolls of 180 degrees or more read the slice 180 degrees lower at the
// mirrored measure. Every index lands inside the balloon, also for
// resolutions that do not divide 180 or 360.
TPolarIndices GetPolarPointsToInterpolate(double radianAngleAzim, double radianAngleElev,
                                          const TBalloonShape& shape);

// Per-tenth step along the shorter arc for a phase difference, with
// n = 10 * resolution tenths per balloon step.
double GetPhaseIncrement(double diff, int n);

struct TMagPhase {
  double Mag = 0;    // linear
  double Phase = 0;  // radians
};

// Directivity of polar set `polarId` at model grid point `k` (linear
// magnitude, phase in [0, 2pi)). The on-axis phase is used when the model
// has no real phase or forceAxisPhase is set. Indices must lie inside the
// balloon (GetPolarPointsToInterpolate guarantees it); polarId and k are
// checked by the caller once per source.
TMagPhase GetSpeakerMagPhaseAtPoint(const TCabModel& model, int polarId, int k, const TPolarIndices& ix,
                                    bool forceAxisPhase);
// Directivity at a frequency between the model's grid points (the
// microphones' response frequencies): each balloon point is interpolated
// between the grid point below and the next one, phases along the shorter
// arc. Also gives the two weights and whether a next point was used.
struct TMagPhasePercent {
  double Mag = 0;
  double Phase = 0;  // [0, 2pi)
  float Point1Percent = 0, Point2Percent = 0;
  int Next = 0;
};
// False when polarId does not fit the model.
bool GetSpeakerMagPhaseAtPointPercent(const TCabModel& model, int polarId, int freq, const TPolarIndices& ix,
                                      bool forceAxisPhase, TMagPhasePercent& out);

// Checked variant for callers outside the hot loops: polarId and the band
// frequency (Hz) are validated; false when they do not fit the model.
bool SpeakerMagPhaseAtFreq(const TCabModel& model, int polarId, int freq, const TPolarIndices& ix,
                           bool forceAxisPhase, TMagPhase& out);

// gainIni / max(d, 1), times the air loss over max(d, 1) when airLoss.
double GetLinealGainVsDistance(double gainIni, double distanceMeters, double airLossDbPerMeter, bool airLoss);
// phaseIni - (d - 1) * radiansPerMeter, d not clamped.
double GetPhaseVsDistance(double phaseIni, double distanceMeters, double radiansPerMeter);
// dBIni - 20 log10(max(d, 1)), minus dbHumid * d with air loss.
double GetDbVsDistance(double dBIni, double distanceMeters, double dbHumid, bool airLoss);

// Frequency interpolation of a response on a grid, for frequencies between
// grid points. With unwrap the phase is interpolated along the shorter arc
// and wrapped.
void InterpolateMagPhaseAtFreq(int freq, const double* mag, const double* ph, const TDSPSpace& grid,
                               double& outMag, double& outPh, bool unwrap);

}  // namespace lumira
