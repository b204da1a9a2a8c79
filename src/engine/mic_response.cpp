// A microphone's response: the complex sum at its position of every active
// source of the project, per frequency of the graph grid, and the delay of
// the dominant arrival.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "dsp/dsp_space.h"
#include "dsp/impulse_transform.h"
#include "engine/beam_timing.h"
#include "engine/engine_constants.h"
#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "engine/source_pressure.h"
#include "model/acoustic_project.h"
#include "model/generic_dsp_process.h"
#include "model/user_preset.h"

namespace lumira {

namespace {

// Used only to turn the summed phase from radians into degrees.
constexpr double kPiDouble = 3.141592653589793;
// Level written where no source reaches the microphone (log of zero).
constexpr double kSilenceDb = -200.0;
// Impulse sample rate used for sub-type cabinets in CaptureDelay_ms. Their peak is also divided by
// impSampleRate / 4000, so at 48000 Hz a sub's peak is divided by 12 before it is compared with
// full-range peaks.
constexpr int kSubSampleRate = 4000;

// Everything fixed for one computation.
struct TMicFrame {
  // The frame holds references, so the project and its graph grid must outlive it.
  const TAcousticProject& Project;
  const TDSPSpace& Graph;
  double SpeedOfSound = 0;
  bool AirLoss = false;
  bool ForceAxis = false;
  std::vector<TFreqConstants> K;  // per graph frequency

  // Reads the speed of sound, the air-loss switch and the axis-phase flag once, so every cabinet
  // of one run uses the same values even if the interface changes them meanwhile.
  TMicFrame(const TAcousticProject& p, const TPhysicalSpace& space)
      : Project(p), Graph(*p.DSPSpaceForGraphs), SpeedOfSound(space.SpeedOfSound()), AirLoss(space.AirLoss()),
        ForceAxis(p.ForceUseAxisPhase) {
    // One set of constants per graph frequency, so N() is the length of FreqDraw.
    // AddCabinetSources refuses accumulators shorter than that.
    for (int f : Graph.FreqDraw()) K.push_back(space.RecalcFreqConstants(f));
  }
  int N() const { return static_cast<int>(K.size()); }
  double Freq(int j) const { return Graph.FreqDraw()[static_cast<size_t>(j)]; }
  // Radians per metre of path at frequency j with the single-precision 2 pi.
  double WaveNumber(int j) const { return static_cast<double>(kTwoPiSingle) / (SpeedOfSound / Freq(j)); }
};

// Pixel coordinates to metres with the Y sign flipped: XpixAbs 100 at 0.08 m per pixel gives X = 8
// m.
TPoint3D SourceMetres(const TSourcePoint& s, double px) {
  return {static_cast<float>(s.XpixAbs * px), static_cast<float>(-s.YpixAbs * px),
          static_cast<float>(s.ZpixAbs * px)};
}

// The geometry of one source seen from the microphone, fixed over the
// frequencies.
struct TSourceView {
  // The view keeps references into the cabinet and its model, so it must not outlive them.
  TSourceView(const TCabinet& cab, const TCabModel& model, const TSourcePoint& source)
      : Cab(cab), Model(model), Source(source) {}
  const TCabinet& Cab;
  const TCabModel& Model;
  const TSourcePoint& Source;
  int PolarId = 0;
  // Distance from the source to the microphone in metres, the first spherical coordinate.
  double Dist = 0;
  TPolarIndices Ix;
  const TTransferFunctionProcess* Tf = nullptr;
  const TGenericDSPProcess* Process = nullptr;
  // Grid on which the beam FIR response and the transfer-function index are read.
  const TDSPSpace* CabGrid = nullptr;
  bool Beam = false;
  // Sample latency of the cabinet's first single beam, taken out of the phase in SourceTerm.
  double BeamLatency = 0;
};

// Empty when the index is beyond either the cabinet's sources or the model's, or when the source
// is inactive. Those cases add nothing.
std::optional<TSourceView> MakeSourceView(const TCabinet& cab, int i, const TPoint3D& mic) {
  const TCabModel& model = *cab.Model();
  if (i < 0 || i >= static_cast<int>(cab.SourcePoints.size()) || i >= model.NSourcePoints()) return std::nullopt;
  const TSourcePoint& sp = *cab.SourcePoints[static_cast<size_t>(i)];
  if (!sp.Active()) return std::nullopt;
  std::optional<TSourceView> out(std::in_place, cab, model, sp);
  TSourceView& v = *out;
  v.PolarId = model.SourcePoint[static_cast<size_t>(i)]->PolarID;
  const TPoint3D src = SourceMetres(sp, cab.PhysicalSpace().PixelToMeters());
  const TPoint3D rel{mic.X - src.X, mic.Y - src.Y, src.Z - mic.Z};
  // Spherical coordinates in the source's rotated frame; the two angles choose the polar points to
  // interpolate.
  const TSpherical s = SourceRelativeSpherical(rel, static_cast<float>(sp.AbsoluteRotationRadX),
                                               static_cast<float>(sp.AbsoluteRotationRadY),
                                               static_cast<float>(sp.AbsoluteRotationRadZ));
  v.Dist = s.First;
  v.Ix = GetPolarPointsToInterpolate(s.Second, s.Third, TBalloonShape::Of(model));
  const TUserPreset* preset = cab.InternalDSPPreset().get();
  // Set only when the internal preset has a transfer function for this source index.
  if (preset != nullptr && i < preset->NSourcePoints()) v.Tf = preset->EQTransferFunction[static_cast<size_t>(i)].get();
  v.Process = cab.ExternalDSPProcess();
  // The cabinet's own grid takes precedence over the model's.
  v.CabGrid = cab.DSPSpace != nullptr ? cab.DSPSpace : &model.DSPSpace();
  v.Beam = !cab.SingleBeamList.empty();
  if (v.Beam) v.BeamLatency = FirstSingleBeamTiming(cab).SampleLatency;
  return out;
}

// A response on a grid at f, or flat when it does not cover the grid.
void ResponseAt(int f, const std::vector<double>& mg, const std::vector<double>& ph, const TDSPSpace* grid,
                bool unwrap, double& m, double& p) {
  // The flat defaults stay when there is no grid or the arrays are shorter than its real points. A
  // missing response then neither scales nor shifts the source.
  m = 1;
  p = 0;
  if (grid == nullptr || grid->NRealFreqPoints() <= 0) return;
  const size_t need = static_cast<size_t>(grid->NRealFreqPoints());
  if (mg.size() < need || ph.size() < need) return;
  InterpolateMagPhaseAtFreq(f, mg.data(), ph.data(), *grid, m, p, unwrap);
}

// Linear magnitude and phase (radians) of one source at graph frequency j
// before the distance law, the speaker phase weighted by `z`.
bool SourceTerm(const TMicFrame& fr, const TSourceView& v, int j, double z, double& g, double& p0) {
  // The graph frequency is truncated to a whole number of hertz for the speaker and DSP lookups.
  const int f = static_cast<int>(fr.Freq(j));
  TMagPhasePercent s;
  // A failed speaker lookup makes the caller stop this source at this frequency, so the higher
  // frequencies get nothing from it.
  if (!GetSpeakerMagPhaseAtPointPercent(v.Model, v.PolarId, f, v.Ix, fr.ForceAxis, s)) return false;
  double me = 1, pe = 0;
  if (v.Process != nullptr) ResponseAt(f, v.Process->AllProcessResponseMg, v.Process->AllProcessResponsePh,
                                       v.Process->DSPSpace, false, me, pe);
  g = me * s.Mag;
  // With z = 0 (ZeroPhaseStart) the speaker's own phase is dropped; the external DSP phase is
  // kept.
  p0 = pe + s.Phase * z;
  if (v.Beam) {
    double mb = 1, pb = 0;
    ResponseAt(f, v.Source.BeamFIRResponseMg, v.Source.BeamFIRResponsePh, v.CabGrid, true, mb, pb);
    g *= mb;
    // Removes the beam latency as a phase of 2 pi f L / rate. At 1000 Hz, 48 samples and 48000 Hz
    // this is 2 pi radians.
    p0 += pb - kTwoPiDouble * fr.Freq(j) * v.BeamLatency / fr.Graph.iSampleRate();
  }
  if (v.Tf != nullptr && !v.Tf->ResponseMg.empty() && v.Tf->ResponsePh.size() == v.Tf->ResponseMg.size()) {
    // Indices past the transfer function's arrays are clamped to its last
    // point (a preset on a shorter grid).
    const size_t last = v.Tf->ResponseMg.size() - 1;
    // Point index on the cabinet grid, one less than FreqToPoint, kept at zero or above. The
    // speaker's interpolation weights and step (s.Next) are reused here.
    const size_t o = std::min(static_cast<size_t>(std::max(v.CabGrid->FreqToPoint(f) - 1, 0)), last);
    const size_t o2 = std::min(o + static_cast<size_t>(s.Next), last);
    const double w1 = s.Point1Percent, w2 = s.Point2Percent;
    const double mt = v.Tf->ResponseMg[o] * w1 + v.Tf->ResponseMg[o2] * w2;
    const double pt = v.Tf->ResponsePh[o] * w1 + v.Tf->ResponsePh[o2] * w2;
    // The interpolated transfer magnitude is scaled by the preset's linear reference level.
    g *= mt * v.Tf->LinReferenceSpl;
    p0 += pt;
  }
  return true;
}

// Cabinet types whose impulse is taken at kSubSampleRate in CaptureDelay_ms.
bool IsSubType(TCabinetType t) {
  return t == TCabinetType::zeaLineArraySub || t == TCabinetType::zeaSub || t == TCabinetType::zeaColumnSub ||
         t == TCabinetType::zeaCeilingSub;
}

// Every line array, cluster and beam-steering column, in that order.
template <typename F>
void ForEachGroup(const TAcousticProject& p, F f) {
  // Groups are visited in this order: line arrays, then clusters, then beams.
  for (const auto* list : {&p.CabArrays, &p.Clusters, &p.Beams}) {
    for (const auto& g : *list) f(*g);
  }
}

// Adds one cabinet's active sources at the microphone, one element per
// graph frequency.
void AddCabinetSources(const TMicFrame& fr, const TCabinet& cabinet, const TPoint3D& mic,
                       std::vector<double>& sumReal, std::vector<double>& sumImag,
                       const std::vector<double>& micCompPhaseRadian) {
  // Inactive or model-less cabinets, and accumulators shorter than the frame, leave the sums
  // untouched.
  if (!cabinet.Active() || !cabinet.Model()) return;
  const size_t n = static_cast<size_t>(fr.N());
  if (sumReal.size() < n || sumImag.size() < n || micCompPhaseRadian.size() < n) return;
  const double z = cabinet.ZeroPhaseStart ? 0.0 : 1.0;
  for (int i = 0; i < cabinet.Model()->NSourcePoints(); ++i) {
    const std::optional<TSourceView> v = MakeSourceView(cabinet, i, mic);
    if (!v) continue;
    for (int j = 0; j < fr.N(); ++j) {
      double g = 0, p0 = 0;
      // Stops this source only; sources already added and the next sources are unaffected.
      if (!SourceTerm(fr, *v, j, z, g, p0)) break;
      const TFreqConstants& k = fr.K[static_cast<size_t>(j)];
      // Distance law and air loss applied to the gain. The phase includes the microphone's delay
      // compensation before the distance phase is added.
      const double a = GetLinealGainVsDistance(g, v->Dist, k.dBPerMeter, fr.AirLoss);
      const double phi = GetPhaseVsDistance(p0 + micCompPhaseRadian[static_cast<size_t>(j)], v->Dist, k.RadiansPerMeter);
      // The polar term is added as real and imaginary parts so that sources interfere.
      sumReal[static_cast<size_t>(j)] += a * std::cos(phi);
      sumImag[static_cast<size_t>(j)] += a * std::sin(phi);
    }
  }
}

}  // namespace

// Builds its own frame on every call, recomputing the per-frequency constants each time.
void TMicPoint::SumCabinetSources(const TCabinet& cabinet, std::vector<double>& sumReal,
                                  std::vector<double>& sumImag, const std::vector<double>& micCompPhaseRadian) const {
  if (FMyAcousticProject == nullptr) return;
  AddCabinetSources(TMicFrame(*FMyAcousticProject, FPhysicalSpace), cabinet, Position(), sumReal, sumImag,
                    micCompPhaseRadian);
}

bool TMicPoint::GetMicMeassureMagPh(double delay_ms, std::vector<double>& magnitude,
                                    std::vector<double>& phase) const {
  if (Refused()) return false;
  const TAcousticProject& p = *FMyAcousticProject;
  // In a complex sum the phases interfere. Otherwise each standalone cabinet or group adds its
  // magnitude, so the result's phase is 0 wherever the total is positive.
  const bool complex = p.IsComplexSum();
  const size_t n = static_cast<size_t>(p.DSPSpaceForGraphs->NRealFreqPoints());
  const double c = FPhysicalSpace.SpeedOfSound();
  std::vector<double> comp(n), r(n, 0.0), im(n, 0.0);
  for (size_t j = 0; j < n; ++j) {
    const double f = p.DSPSpaceForGraphs->FreqDraw()[j];
    // Phase of the microphone delay: delay_ms * 0.001 * c metres times 2 pi f / c. The speed
    // cancels, so 1 ms at 1000 Hz gives 2 pi radians.
    comp[j] = (delay_ms * 0.001 * c) * (static_cast<double>(kTwoPiSingle) / (c / f));
  }
  // One pair of accumulators, folded into the total as a complex value or
  // as a magnitude.
  const auto fold = [&](const std::vector<double>& re, const std::vector<double>& imag) {
    for (size_t j = 0; j < n; ++j) {
      if (complex) {
        r[j] += re[j];
        im[j] += imag[j];
      } else {
        r[j] += std::hypot(re[j], imag[j]);
      }
    }
  };
  // The frame is the same for every cabinet. A stop is looked for before
  // each cabinet, so that a microphone asked to stop in a project of
  // thousands of cabinets (a large cluster or line array among them) leaves
  // within one cabinet's sum.
  const TMicFrame fr(p, FPhysicalSpace);
  const TPoint3D mic = Position();
  const auto add = [&](const TCabinet& cab, std::vector<double>& re, std::vector<double>& imag) {
    // Runs before the interrupt check at each cabinet.
    if (p.TestHooks.InMicSum) p.TestHooks.InMicSum(*this);
    if (InterruptRequested) return false;
    AddCabinetSources(fr, cab, mic, re, imag, comp);
    return true;
  };
  // Each standalone cabinet has its own accumulators, so in a magnitude sum its sources interfere
  // only with each other.
  for (const auto& cab : p.Cabinets) {
    std::vector<double> re(n, 0.0), imag(n, 0.0);
    if (!add(*cab, re, imag)) return false;
    fold(re, imag);
  }
  bool interrupted = false;
  ForEachGroup(p, [&](const TCabinetGroup& g) {
    // Once interrupted, the remaining groups are skipped without allocating.
    if (interrupted || !g.Active) return;
    std::vector<double> re(n, 0.0), imag(n, 0.0);
    // Cabinets of one group share the accumulators and interfere before the group is folded into
    // the total.
    for (const auto& cab : g.CabinetList) {
      if (!add(*cab, re, imag)) {
        interrupted = true;
        return;
      }
    }
    fold(re, imag);
  });
  // Checked again because a stop can arrive after the last cabinet's check; the output arrays are
  // then left untouched.
  if (interrupted || InterruptRequested) return false;
  // The magnitude sum is lowered by 3 dB.
  const double offset = complex ? 0.0 : -3.0;
  magnitude.assign(n, 0.0);
  phase.assign(n, 0.0);
  for (size_t j = 0; j < n; ++j) {
    const double h = std::hypot(r[j], im[j]);
    // A zero total, for example when no source reached the microphone, gets kSilenceDb instead of
    // log10(0).
    magnitude[j] = h > 0 ? 20 * std::log10(h) + offset : kSilenceDb;
    phase[j] = std::atan2(im[j], r[j]) * 180 / kPiDouble;
  }
  return true;
}

bool TMicPoint::GetMicMeassureMagPh(double delay_ms) {
  // Writes the arrays the interface reads, so it belongs on the interface thread.
  return GetMicMeassureMagPh(delay_ms, MagnitudePointAllFreqs, PhasePointAllFreqs);
}

void TMicPoint::GetSourceResponseAtpoint(const TCabinet& cabinet, int p, std::vector<double>& outMg,
                                         std::vector<double>& outPh, double distanceToComp, double dspDelay) const {
  if (!cabinet.Model() || FMyAcousticProject == nullptr) return;
  const std::optional<TSourceView> v = MakeSourceView(cabinet, p, Position());
  if (!v) return;
  const TMicFrame fr(*FMyAcousticProject, FPhysicalSpace);
  const size_t n = static_cast<size_t>(fr.N());
  if (outMg.size() < n || outPh.size() < n) return;
  // The DSP delay in ms becomes metres of path: 2 ms at 343 m/s adds 0.686 m.
  const double d = distanceToComp + dspDelay * 0.001 * fr.SpeedOfSound;
  for (int j = 0; j < fr.N(); ++j) {
    double g = 0, p0 = 0;
    // A failed lookup leaves the earlier frequencies written and the later ones untouched.
    if (!SourceTerm(fr, *v, j, 1.0, g, p0)) return;
    const TFreqConstants& k = fr.K[static_cast<size_t>(j)];
    outMg[static_cast<size_t>(j)] = GetLinealGainVsDistance(g, v->Dist, k.dBPerMeter, fr.AirLoss);
    outPh[static_cast<size_t>(j)] = GetPhaseVsDistance(p0 + d * fr.WaveNumber(j), v->Dist, k.RadiansPerMeter);
  }
}

double TMicPoint::CaptureDelay_ms(double impLatency, int impulseSize, int impulseEnd, int impSampleRate) const {
  if (FMyAcousticProject == nullptr) return 0;
  const TAcousticProject& p = *FMyAcousticProject;
  const size_t n = static_cast<size_t>(p.DSPSpaceForGraphs->NRealFreqPoints());
  const double c = FPhysicalSpace.SpeedOfSound();
  const double px = FPhysicalSpace.PixelToMeters();
  double best = 0, keptDistance = 0, keptDelay = 0;
  // Standalone and grouped cabinets alike; unlike GetMicMeassureMagPh, group activity is not
  // checked here.
  for (const TCabinet* cab : p.AllCabinets()) {
    if (!cab->Active() || !cab->Model()) continue;
    const TCabModel& model = *cab->Model();
    for (int i = 0; i < model.NSourcePoints() && i < static_cast<int>(cab->SourcePoints.size()); ++i) {
      const TSourcePoint& sp = *cab->SourcePoints[static_cast<size_t>(i)];
      if (!sp.Active()) continue;
      const TPoint3D src = SourceMetres(sp, px);
      const TPoint3D mic = Position();
      const double dist = std::sqrt(std::pow(static_cast<double>(src.X) - mic.X, 2) +
                                    std::pow(static_cast<double>(src.Y) - mic.Y, 2) +
                                    std::pow(static_cast<double>(src.Z) - mic.Z, 2));
      // One metre short of the true distance; GetSourceResponseAtpoint receives the same value.
      const double distanceToComp = dist - 1;
      double dspDelay = 0;
      const TUserPreset* preset = cab->InternalDSPPreset().get();
      if (preset != nullptr && i < preset->NSourcePoints()) {
        const TTransferFunctionProcess& tf = *preset->EQTransferFunction[static_cast<size_t>(i)];
        const double sps = tf.DSPSpace() != nullptr ? tf.DSPSpace()->SecondsPerSample() : 0.0;
        // Converter latency plus the preset's delay, in samples, times seconds per sample: 48
        // samples at 48000 Hz give 1 ms. Without a preset grid this part is 0.
        dspDelay = (model.ADDASampleLatency + tf.DelaySamples) * sps * 1000;
      }
      if (!cab->SingleBeamList.empty()) {
        const TBeamTiming t = FirstSingleBeamTiming(*cab);
        dspDelay += t.SampleLatency * t.SecondsPerSample * 1000;
      }
      if (const TGenericDSPProcess* e = cab->ExternalDSPProcess(); e != nullptr && e->Delay) dspDelay += e->Delay->ms();
      std::vector<double> mg(n, 0.0), ph(n, 0.0);
      GetSourceResponseAtpoint(*cab, i, mg, ph, distanceToComp, dspDelay);
      const bool sub = IsSubType(model.CabinetType);
      const int rate = sub ? kSubSampleRate : impSampleRate;
      const double divisor = sub ? static_cast<double>(impSampleRate) / kSubSampleRate : 1.0;
      // Each source's impulse peak, on the sub rate for sub types and then scaled by the divisor.
      const double peak =
          FreqResponseToImpulse(mg, ph, *p.DSPSpaceForGraphs, impLatency, impulseSize, impulseEnd, rate) / divisor;
      // Strictly greater, so among equal peaks the first source found is kept.
      if (peak > best) {
        best = peak;
        keptDistance = distanceToComp;
        keptDelay = dspDelay;
      }
    }
  }
  // No source, or no positive peak, gives 0 ms.
  if (best <= 0) return 0;
  // Travel time plus DSP delay: 9 m at 343 m/s gives 26.2 ms, plus 1 ms of DSP makes 27.2 ms.
  return keptDistance / c * 1000 + keptDelay;
}

}  // namespace lumira
