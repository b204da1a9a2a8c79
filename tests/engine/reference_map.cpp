/*
 * Builds a slow, direct reference of one cabinet's complex map on one zone, used to check the
 * production map calculation. For each active source point, it takes each zone cell centre and
 * each band frequency, rotates the cell into scene space, and finds its distance and direction
 * from the source. It then applies the speaker's polar response, the source's DSP, distance loss
 * and air absorption, and adds the result into the cell's real and imaginary sums. EvaluationCount
 * gives the number of those per-cell evaluations across all mapped zones.
 */
#include "reference_map.h"

#include <algorithm>
#include <cmath>

#include "engine/cabinet_map.h"
#include "engine/physical_space.h"
#include "engine/source_pressure.h"
#include "model/acoustic_project.h"

namespace lumira {

namespace {

// The phase brought into [-pi, pi] in double precision before it is kept in
// single precision: far away at high frequencies it is thousands of turns,
// where a single-precision value is only good to a few thousandths of a
// radian, more than the map's tolerance.
double WrappedPhase(double phase) {
  // Subtracting the nearest whole number of turns brings the phase into [-pi, pi]; for example,
  // 7.0 rad becomes 7.0 - 6.2832 = 0.7168.
  constexpr double twoPi = 6.283185307179586;
  return phase - twoPi * std::nearbyint(phase / twoPi);
}

}  // namespace

TReferenceMap ReferenceGetMap3D(const TAcousticProject& project, const TCabinet& cabinet, int zoneIndex) {
  // at() throws std::out_of_range for an index outside MappingZones.
  const TMappingZone& zone = *project.MappingZones.at(static_cast<size_t>(zoneIndex));
  const TPhysicalSpace& space = project.PhysicalSpace();
  const TCabModel& model = *cabinet.Model();
  const std::vector<int>& freqs = project.FreqsAverage;
  TReferenceMap out;
  out.W = zone.WidthPixels();
  out.D = zone.DepthPixels();
  out.NFreqs = static_cast<int>(freqs.size());
  // Every cell starts at 1e-12 in both parts instead of zero, so a cell that no source reaches
  // still holds that floor.
  out.Re.assign(static_cast<size_t>(out.NFreqs) * out.W * out.D, 1e-12f);
  out.Im = out.Re;
  const TRotation3 m = ZoneRotation(zone);
  const float h = static_cast<float>(zone.DepthPixels() / 2.0);
  const TBalloonShape shape = TBalloonShape::Of(model);
  // With ZeroPhaseStart set, the speaker's own phase is multiplied by 0, leaving only the DSP
  // phase.
  const float z = cabinet.ZeroPhaseStart ? 0.0f : 1.0f;
  for (int j = 0; j < static_cast<int>(cabinet.SourcePoints.size()); ++j) {
    const TSourcePoint& sp = *cabinet.SourcePoints[static_cast<size_t>(j)];
    if (!sp.Active()) continue;
    // Source points of the cabinet and of the model are matched by the same index j.
    const int polarId = model.SourcePoint[static_cast<size_t>(j)]->PolarID;
    const TSourceDsp dsp = SourceDspResponse(cabinet, j, freqs);
    const TPoint3D s{static_cast<float>(sp.XpixAbs), static_cast<float>(sp.YpixAbs), static_cast<float>(sp.ZpixAbs)};
    const TPoint3D o = m.Apply({zone.PosBeginPx.X, -zone.PosBeginPx.Y, -zone.PosBeginPx.Z});
    for (int y = 0; y < out.D; ++y) {
      for (int x = 0; x < out.W; ++x) {
        // Cell centres sit at +0.5 pixel, with y shifted by half the depth, and the inverse
        // rotation is recomputed for every cell.
        TPoint3D c = m.Inverse().Apply({static_cast<float>(x) + o.X + 0.5f, o.Y, static_cast<float>(y) - h + o.Z + 0.5f});
        // Cell position relative to the source, converted from pixels to metres by the space's
        // cell size.
        c = TPoint3D{c.X - s.X, c.Y + s.Y, c.Z + s.Z} * static_cast<float>(space.PixelToMeters());
        const TSpherical sph =
            SourceRelativeSpherical(c, static_cast<float>(sp.AbsoluteRotationRadX),
                                    static_cast<float>(sp.AbsoluteRotationRadY), static_cast<float>(sp.AbsoluteRotationRadZ));
        const TPolarIndices ix = GetPolarPointsToInterpolate(sph.Second, sph.Third, shape);
        for (int k = 0; k < out.NFreqs; ++k) {
          const int f = freqs[static_cast<size_t>(k)];
          const TFreqConstants fc = space.RecalcFreqConstants(f);
          TMagPhase mp;
          SpeakerMagPhaseAtFreq(model, polarId, f, ix, project.ForceUseAxisPhase, mp);
          // Magnitude is the polar response times the DSP gain, reduced over distance sph.First,
          // with absorption applied only when AirLoss is on.
          const float gain = static_cast<float>(GetLinealGainVsDistance(
              mp.Mag * dsp.Mag[static_cast<size_t>(k)], sph.First, fc.dBPerMeter, space.AirLoss()));
          const float phase = static_cast<float>(WrappedPhase(
              GetPhaseVsDistance(mp.Phase * z + dsp.Phase[static_cast<size_t>(k)], sph.First, fc.RadiansPerMeter)));
          const size_t i = out.Index(k, x, y);
          // Each source's contribution is added in double precision before being stored as float.
          out.Re[i] = static_cast<float>(out.Re[i] + static_cast<double>(gain) * std::cos(static_cast<double>(phase)));
          out.Im[i] = static_cast<float>(out.Im[i] + static_cast<double>(gain) * std::sin(static_cast<double>(phase)));
        }
      }
    }
  }
  return out;
}

// For example, 12x8 and 4x4 mapped zones (112 cells), 2 active sources and 31 frequencies give
// 6944; long long keeps large products from overflowing.
long long EvaluationCount(const TAcousticProject& project, const TCabinet& cabinet) {
  long long cells = 0;
  for (const auto& zone : project.MappingZones) {
    if (zone->IsUnmapped()) continue;
    cells += static_cast<long long>(zone->WidthPixels()) * zone->DepthPixels();
  }
  long long sources = 0;
  for (const auto& sp : cabinet.SourcePoints) sources += sp->Active() ? 1 : 0;
  return cells * sources * static_cast<long long>(project.FreqsAverage.size());
}

}  // namespace lumira
