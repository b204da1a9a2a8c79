/*
 * Designs the per-source filters of steered beams over a column of cabinets. DesignBeam turns a
 * source count, spacing, steering and curvature into delays, low-pass cut-offs and gains.
 * TSingleBeam turns these into each source's frequency response with an FIR stage, and stamps
 * every source with a design serial so that a beam with the same inputs can copy another beam's
 * responses instead of designing them. TBeamContainer shares its cabinets' sources among its beams
 * in order and starts the designs; designing can be held while the sources are shared out again.
 */
#include "model/beam_steering.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "dsp/dsp_space.h"
#include "dsp/xover_iir.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/angles.h"
#include "platform/parallel.h"
#include "platform/work_team.h"

namespace lumira {

namespace {
constexpr double kTwoPi = 6.28318530717959;
// A cut-off of kNoCutHz lies above kHighestLowPassHz, so DesignStage leaves the low-pass inactive
// for sources that got no shaping.
constexpr int kNoCutHz = 24000;
constexpr int kHighestLowPassHz = 20000;
// Sources each thread designs between two beats of the work's pulse.
constexpr size_t kSourcesPerThreadAndBeat = 4;

// Nearest whole sample (halves to even), within the representable range.
long RoundDelay(double samples) {
  if (!std::isfinite(samples)) return 0;
  const double limit = static_cast<double>(kMaxBeamDelaySamples);
  return std::lrint(std::clamp(samples, -limit, limit));
}

long RoundHalfEven(double value) { return std::lrint(value); }

// Finite angles clamped to +-limit; NaN or infinity refused (nullopt-like
// false).
bool ClampAngle(float& value, float limit) {
  if (!std::isfinite(value)) return false;
  value = std::clamp(value, -limit, limit);
  return true;
}

// Serials are unique across beams and designs, so a source another beam
// designed (or a new source at a freed one's address) never passes for a
// design's own.
std::atomic<uint64_t> gLastDesignSerial{0};

}  // namespace

// Each FIR design takes the next serial, so the last one handed out counts the designs started by
// all beams.
uint64_t BeamDesignsMade() { return gLastDesignSerial.load(); }

TBeamDesign DesignBeam(int nSources, double separation, float angle, float curvatureAngle,
                       double secondsPerSample, double speedOfSound) {
  TBeamDesign d;
  // A negative count gives an empty design. Otherwise every source starts with no delay, kNoCutHz
  // and 0 dB, which is also what a non-positive or NaN sample path returns.
  const size_t n = static_cast<size_t>(std::max(nSources, 0));
  d.Delay.assign(n, 0);
  d.CutHz.assign(n, kNoCutHz);
  d.GainDB.assign(n, 0.0);
  if (n == 0) return d;
  const double samplePath = secondsPerSample * speedOfSound;  // metres per sample
  if (!(samplePath > 0)) return d;

  const float tanSteer = std::tan(static_cast<float>(angle * kDegToRad));
  // Steering is a linear delay ramp. Example: 0.1 m spacing, 45 degrees, 48 kHz and 343 m/s give
  // about 0.00715 m per sample and a step of about -13.99, so the delays are 0, -14, -28.
  const double steerStep = -separation * static_cast<double>(tanSteer) / samplePath;
  for (size_t i = 0; i < n; ++i) d.Delay[i] = RoundDelay(static_cast<double>(i) * steerStep);

  // Curvature adds delay to the q outermost sources at each end, the most at the edge, mirrored.
  // With n 10, q is 2, so sources 0 and 9 get two steps and sources 1 and 8 get one; with n 1 or
  // 2, q is 0 and nothing curves.
  const long q = RoundHalfEven(static_cast<double>(n) / 4.0);
  const double tanCurve = std::tan(curvatureAngle * 0.5 * kDegToRad);
  for (long i = 0; i < q; ++i) {
    const long d2 = RoundDelay(separation * tanCurve / samplePath * static_cast<double>(q - i));
    d.Delay[static_cast<size_t>(i)] = RoundDelay(static_cast<double>(d.Delay[static_cast<size_t>(i)] + d2));
    const size_t mirror = n - 1 - static_cast<size_t>(i);
    d.Delay[mirror] = RoundDelay(static_cast<double>(d.Delay[mirror] + d2));
  }

  // Lobe shaping needs a real spacing: with none the cut-off would divide
  // by zero.
  if (curvatureAngle < 0.1f || !(separation > 0)) return d;
  const long ql = RoundHalfEven(static_cast<double>(n) * 0.25);
  for (long i = 0; i < ql; ++i) {
    // Example: spacing 0.1 m, curvature 20 degrees and ql 2 give the edge pair 6000 Hz and 3 dB
    // and the next pair 12000 Hz and 1.5 dB; the cut-off is capped at kNoCutHz and truncated.
    const double raw = 12000.0 / (separation * static_cast<double>(ql - i) * (curvatureAngle / 2.0));
    const int cut = static_cast<int>(std::trunc(std::min(raw, static_cast<double>(kNoCutHz))));
    const double gain = static_cast<double>(ql - i) * 1.5;
    const size_t mirror = n - 1 - static_cast<size_t>(i);
    d.CutHz[static_cast<size_t>(i)] = d.CutHz[mirror] = cut;
    d.GainDB[static_cast<size_t>(i)] = d.GainDB[mirror] = gain;
  }
  // Every source, including the unshaped middle, loses ql times 0.375 dB: 0.75 in that example,
  // leaving 2.25, 0.75 and -0.75.
  for (double& g : d.GainDB) g -= static_cast<double>(ql) * 0.375;
  return d;
}

// --- TSingleBeam ----------------------------------------------------------------

TSingleBeam::TSingleBeam(TPhysicalSpace& physicalSpace, TAcousticProject& owner)
    : TZeControl3D(nullptr), FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {
  ++FMyAcousticProject.UniqueID;
}

TSingleBeam::~TSingleBeam() { FreeClass(); }

void TSingleBeam::FreeClass() {
  FIRStage.reset();
  CabinetList.clear();
  pSourcePoints.clear();
}

bool TSingleBeam::AddCabinetToBeam(TCabinet& cabinet) {
  // A cabinet already listed is accepted unchanged. The DSP space and the spacing come from the
  // last cabinet added; the spacing is the Y distance between its model's first two source points,
  // so 0.25 and 0.15 give 0.1.
  if (std::find(CabinetList.begin(), CabinetList.end(), &cabinet) != CabinetList.end()) return true;
  const auto& model = cabinet.Model();
  if (!model || model->NSourcePoints() < 2) return false;
  CabinetList.push_back(&cabinet);
  DSPSpace = &model->DSPSpace();
  FSourceSeparation = std::abs(model->SourcePoint[0]->YmRel() - model->SourcePoint[1]->YmRel());
  return true;
}

void TSingleBeam::RemoveCabinet(const TCabinet& cabinet) {
  std::erase(CabinetList, &cabinet);
  // The slots are nulled rather than removed, so the other sources keep their indices and
  // DesignCurrent skips the gaps.
  for (TSourcePoint*& sp : pSourcePoints) {
    if (sp != nullptr && sp->MyCabinet() == &cabinet) sp = nullptr;
  }
}

template <typename T>
void TSingleBeam::SetAndRedesign(T& field, T value) {
  if (field == value) return;
  field = value;
  Redesign();
}

void TSingleBeam::Redesign() {
  // While the container holds designs nothing is computed; the hit point follows the new design.
  if (MyBeamContainer != nullptr && MyBeamContainer->DesignsHeld()) return;
  CalcBeamProcess();
  CalcHitPoint();
}

void TSingleBeam::SetAngle(float value) {
  if (ClampAngle(value, kMaxBeamSteerDegrees)) SetAndRedesign(FAngle, value);
}

void TSingleBeam::SetCurvatureAngle(float value) {
  if (ClampAngle(value, kMaxBeamCurvatureDegrees)) SetAndRedesign(FCurvatureAngle, value);
}

void TSingleBeam::SetLobesOptimize(bool value) { SetAndRedesign(FLobesOptimize, value); }

void TSingleBeam::SetAlpha(double value) { SetAndRedesign(FAlpha, value); }

void TSingleBeam::SetNSources(int value) {
  // Negative counts are ignored. Slots up to the new count keep their sources and new slots start
  // null. A stage is built only for the FIR process type with a DSP space, and nothing is designed
  // here.
  if (value == FNSources || value < 0) return;
  TCalcPause pause(FMyAcousticProject);  // the microphones read the latency
  FIRStage.reset();
  FNSources = value;
  pSourcePoints.resize(static_cast<size_t>(value), nullptr);
  BeamFIRSampleLatency = 0;
  if (FBeamProcessType != TBeamProcessType::zeaFIRProcess || DSPSpace == nullptr || value <= 0) return;
  FIRStage = std::make_unique<TFIR>(DSPSpace);
  FIRStage->SetMaxTaps(FFIRTapsPerSource);
  // Half of the taps less one: 255 taps give 127 samples.
  BeamFIRSampleLatency = (FIRStage->UseNTaps() - 1) / 2.0;
}

void TSingleBeam::SetActive(bool value) {
  if (value == FActive) return;
  TCalcPause pause(FMyAcousticProject);  // the map threads read the flags
  FActive = value;
  for (TSourcePoint* sp : pSourcePoints) {
    if (sp != nullptr) sp->SetActive(value);
  }
  NotifyChanged();
  CalcHitPoint();  // an inactive beam throws nowhere
}

void TSingleBeam::NotifyChanged() {
  // Each of the beam's cabinets is asked to recalculate its maps (with -1), then all microphones
  // are recalculated and the maps are cleared.
  for (TCabinet* cab : CabinetList) cab->NeedsReCalculateMapInZone(-1);
  FMyAcousticProject.ReCalculateAllMics();
  FMyAcousticProject.ClearAllMaps();
}

void TSingleBeam::DesignStage(TFIR& fir, long delay, int cutHz, double gainDB, const std::vector<int>& freqs) {
  const double fs = DSPSpace->iSampleRate();
  const size_t nf = freqs.size();
  std::vector<double> mg(nf, 0.0);
  std::vector<double> ph(nf);
  // The phase is a pure delay: at 1000 Hz, 48 kHz and 12 samples it is -pi/2.
  for (size_t k = 0; k < nf; ++k) ph[k] = -(freqs[k] * kTwoPi / fs * static_cast<double>(delay));
  // Without lobe optimisation the magnitude stays flat at 0. With it, the magnitude is a
  // second-order Butterworth low-pass at the cut-off, resized to the frequency count and lowered
  // by the source's gain.
  if (FLobesOptimize) {
    TXoverIIR lowPass(DSPSpace);
    lowPass.Active = cutHz <= kHighestLowPassHz;
    lowPass.LpHp = TXoverHPLP::xhlLowPass;
    lowPass.SetOrder(2);
    lowPass.SetXoverType(TXoverType::XButtw);
    lowPass.SetFrequencyCut(cutHz);
    lowPass.CalcXover();
    std::vector<double> iirPh;
    lowPass.CalcResponse(mg, iirPh);
    mg.resize(nf, 0.0);
    for (double& m : mg) m -= gainDB;
  }
  fir.Reset();
  fir.ConvertToCoefs(freqs, mg, ph, false, true);
}

// Everything a design depends on, compared as a whole by DesignCurrent; DSPSpace must be set,
// because it is dereferenced.
TSingleBeam::TDesignInputs TSingleBeam::DesignInputs() const {
  return {FNSources,
          FSourceSeparation,
          FAngle,
          FCurvatureAngle,
          FLobesOptimize,
          DSPSpace,
          DSPSpace->iSampleRate(),
          DSPSpace->SecondsPerSample(),
          DSPSpace->FreqDraw(),
          FPhysicalSpace.SpeedOfSound(),
          FIRStage ? FIRStage->MaxTaps() : 0,
          BeamFIRSampleLatency};
}

bool TSingleBeam::DesignCurrent(const TDesignInputs& inputs) const {
  // The design is current only when the inputs equal those of the last finished design and every
  // non-null source carries this beam's serial at its own index. A source moved between slots, or
  // overwritten by another design, fails.
  if (!FDesigned || !(*FDesigned == inputs)) return false;
  for (size_t i = 0; i < pSourcePoints.size(); ++i) {
    const TSourcePoint* sp = pSourcePoints[i];
    if (sp != nullptr && !(sp->BeamDesignStamp == TBeamDesignStamp{FDesignSerial, i})) return false;
  }
  return true;
}

std::vector<std::unique_ptr<TFIR>> TSingleBeam::HelperStages(size_t sources) const {
  std::vector<std::unique_ptr<TFIR>> out;
  if (!ParallelLoopsEnabled()) return out;
  // A stage costs about one source's design to make, so a few sources do
  // not share.
  const size_t threads = static_cast<size_t>(ParallelThreadCount());
  // Example: 10 sources and 8 threads give 2 parts and one helper stage; with parallel loops off,
  // the beam's own stage works alone. FIRStage must exist, because its taps are copied.
  const size_t parts = std::clamp<size_t>(sources / kSourcesPerThreadAndBeat, 1, threads);
  for (size_t p = 1; p < parts; ++p) {
    auto stage = std::make_unique<TFIR>(DSPSpace);
    stage->SetMaxTaps(FIRStage->MaxTaps());
    out.push_back(std::move(stage));
  }
  return out;
}

bool TSingleBeam::TakeSameDesign() {
  if (!FIRStage || DSPSpace == nullptr) return false;
  const TDesignInputs inputs = DesignInputs();
  // The first beam of any beam container in the project whose current design matches these inputs
  // gives its responses.
  for (const auto& group : FMyAcousticProject.Beams) {
    const auto* column = dynamic_cast<const TBeamContainer*>(group.get());
    if (column == nullptr) continue;
    for (const TSingleBeam* other : column->SingleBeams) {
      if (other != this && TakeDesignOf(*other, inputs)) return true;
    }
  }
  return false;
}

bool TSingleBeam::TakeDesignOf(const TSingleBeam& other, const TDesignInputs& inputs) {
  // Both beams need the same slot count, and the other beam's design must still be current for
  // these inputs.
  if (pSourcePoints.size() != other.pSourcePoints.size() || !other.DesignCurrent(inputs)) return false;
  TCalcPause pause(FMyAcousticProject);  // the map threads read the responses
  // The stamp says which design's response a source holds, so the copies
  // carry the other beam's serial: they are its design, index by index.
  for (size_t i = 0; i < pSourcePoints.size(); ++i) {
    TSourcePoint* sp = pSourcePoints[i];
    const TSourcePoint* from = other.pSourcePoints[i];
    if (sp == nullptr) continue;
    if (from == nullptr) {
      sp->ResetBeamFIRResponse();  // not designed: the next design writes it
      continue;
    }
    sp->BeamFIRResponseMg = from->BeamFIRResponseMg;
    sp->BeamFIRResponsePh = from->BeamFIRResponsePh;
    sp->BeamDesignStamp = from->BeamDesignStamp;
  }
  // With the other beam's serial and inputs recorded, DesignCurrent now holds for this beam too.
  FDesignSerial = other.FDesignSerial;
  FDesigned = inputs;
  NotifyChanged();
  return true;
}

void TSingleBeam::DesignSources(const TBeamDesign& design) {
  const size_t n = pSourcePoints.size();
  const std::vector<int>& freqs = DSPSpace->FreqDraw();
  const double fs = DSPSpace->iSampleRate();
  const auto designSource = [&](size_t i, TFIR& fir) {
    TSourcePoint* sp = pSourcePoints[i];
    if (sp == nullptr) return;
    DesignStage(fir, design.Delay[i], design.CutHz[i], design.GainDB[i], freqs);
    fir.Active = true;
    fir.CalcResponseLineal(sp->BeamFIRResponseMg, sp->BeamFIRResponsePh);
    // The stage's own group delay is taken out here; the map and
    // microphone code account for it separately.
    for (size_t k = 0; k < sp->BeamFIRResponsePh.size() && k < freqs.size(); ++k) {
      sp->BeamFIRResponsePh[k] += BeamFIRSampleLatency * kTwoPi * freqs[k] / fs;
    }
    sp->BeamDesignStamp = {FDesignSerial, i};
  };
  // Each source's stage is designed on its own, so the sources are shared
  // among threads, each with a stage of its own; the beam's stage serves
  // the first of them.
  const std::vector<std::unique_ptr<TFIR>> helpers = HelperStages(n);
  std::vector<TFIR*> stages{FIRStage.get()};
  for (const auto& stage : helpers) stages.push_back(stage.get());
  const size_t parts = stages.size();
  const size_t round = parts * kSourcesPerThreadAndBeat;
  // Threads of the design's own, at the window's priority: the shared
  // pool's run at the calculation's lowest and wait behind any other work.
  TWorkTeam team(static_cast<int>(parts) - 1);
  for (size_t start = 0; start < n; start += round) {
    // A column of hundreds of sources designs for seconds: the work it runs
    // in (an open, a paste, a duplication) shows how far it came.
    FMyAcousticProject.Pulse().Beat(static_cast<int64_t>(start), static_cast<int64_t>(n));
    const size_t end = std::min(n, start + round);
    team.Run(static_cast<int>(parts), [&](int p) {
      // Within a round of parts times 4 sources, part p takes start+p, then start+p+parts, and so
      // on: with 2 parts, a round of 8 gives part 0 sources 0, 2, 4, 6 and part 1 sources 1, 3, 5,
      // 7, each on its own stage.
      for (size_t i = start + static_cast<size_t>(p); i < end; i += parts) {
        designSource(i, *stages[static_cast<size_t>(p)]);
      }
    });
  }
}

void TSingleBeam::CalcBeamProcess() {
  // Nothing is done without a DSP space or sources, or when the FIR stage exists and its design is
  // still current.
  if (DSPSpace == nullptr || FNSources <= 0) return;
  TDesignInputs inputs = DesignInputs();
  if (FIRStage && DesignCurrent(inputs)) return;
  TCalcPause pause(FMyAcousticProject);  // the map threads read the responses
  if (!FIRStage) {
    // Beams without FIR stages (the other process types) pass their
    // sources unchanged.
    FDesigned.reset();
    for (TSourcePoint* sp : pSourcePoints) {
      if (sp != nullptr) sp->ResetBeamFIRResponse();
    }
    NotifyChanged();
    return;
  }
  // The recorded inputs are cleared before the sources are rewritten and are set only after all of
  // them carry the new serial, so TakeDesignOf refuses this beam in between.
  FDesigned.reset();
  FDesignSerial = ++gLastDesignSerial;
  const TBeamDesign design = DesignBeam(FNSources, FSourceSeparation, FAngle, FCurvatureAngle,
                                        DSPSpace->SecondsPerSample(), FPhysicalSpace.SpeedOfSound());
  DesignSources(design);
  FDesigned = std::move(inputs);
  NotifyChanged();
}

// --- TBeamContainer -------------------------------------------------------------

TBeamContainer::TBeamContainer(TPhysicalSpace& physicalSpace, TAcousticProject& owner,
                               std::shared_ptr<TCabModel> model, TCabPlacement placement)
    : TCluster(physicalSpace, owner, std::move(model), placement) {
  SetLinearHSpace(0);
  SetLinearVSpace(0);
}

TBeamContainer::~TBeamContainer() { TBeamContainer::FreeClass(); }

void TBeamContainer::FreeClass() {
  // Released already (the project frees its groups before destroying
  // them): no pause, which would walk the project's half-destroyed lists.
  FReleasingAll = true;
  // ReleaseCabinet deletes each beam whose NCabinets reaches 0, so the loop below frees only the
  // beams that outlived the cabinets.
  if (!CabinetList.empty() || !SingleBeams.empty()) {
    TCalcPause pause(MyAcousticProject());
    while (!CabinetList.empty()) ReleaseCabinet(CabinetList.back());
    for (TSingleBeam* beam : SingleBeams) DeleteObject(beam);
    SingleBeams.clear();
  }
  TCluster::FreeClass();
}

std::vector<TControl3D*> TBeamContainer::FreedWithGroup() const {
  std::vector<TControl3D*> out = TCluster::FreedWithGroup();
  out.insert(out.end(), SingleBeams.begin(), SingleBeams.end());
  return out;
}

void TBeamContainer::ReleaseCabinet(TCabinet* cabinet) {
  // A copy is walked because beams are erased from SingleBeams inside the loop. A beam left
  // without cabinets is announced, erased and deleted before the cabinet itself is released.
  for (TSingleBeam* beam : std::vector<TSingleBeam*>(SingleBeams)) {
    beam->RemoveCabinet(*cabinet);
    if (beam->NCabinets() > 0) continue;
    AnnounceReleased(beam);
    std::erase(SingleBeams, beam);
    DeleteObject(beam);
  }
  TCluster::ReleaseCabinet(cabinet);
}

int TBeamContainer::TotalSources() {
  int total = 0;
  for (const TCabinet* cab : CabinetList) {
    if (cab->Model()) total += cab->Model()->NSourcePoints();
  }
  FTotalSources = total;
  return total;
}

void TBeamContainer::JoinBeams(TCabinet& cabinet) {
  for (TSingleBeam* beam : SingleBeams) {
    auto& list = cabinet.SingleBeamList;
    if (std::find(list.begin(), list.end(), beam) == list.end()) list.push_back(beam);
    beam->AddCabinetToBeam(cabinet);
  }
}

TSingleBeam* TBeamContainer::AddSingleBeam() {
  // No beam is added when the model has fewer than two sources or the beam count has reached
  // MaxSingleBeams.
  if (!Model() || Model()->NSourcePoints() < 2) return nullptr;
  if (static_cast<int>(SingleBeams.size()) >= MaxSingleBeams()) return nullptr;
  TCalcPause pause(MyAcousticProject());
  TSingleBeam* beam = AddObject(std::make_unique<TSingleBeam>(PhysicalSpace(), MyAcousticProject()));
  beam->MyBeamContainer = this;
  SingleBeams.push_back(beam);
  beam->SetActive(true);
  beam->NumberID = static_cast<int>(SingleBeams.size()) - 1;
  for (TCabinet* cab : CabinetList) {
    cab->SingleBeamList.push_back(beam);
    if (cab->Model()) {
      // The taps and the process type come from the cabinets' model, and the last cabinet with a
      // model decides; the sources are then shared out again over all beams.
      beam->FFIRTapsPerSource = cab->Model()->FIRTapsPerSource;
      beam->FBeamProcessType = cab->Model()->BeamProcessType;
    }
    beam->AddCabinetToBeam(*cab);
  }
  AssignSourcesOnBeams();
  return beam;
}

void TBeamContainer::AssignSourcesOnBeams() {
  if (CabinetList.empty()) return;
  TCalcPause pause(MyAcousticProject());  // the workers read the beams' sources
  std::vector<TSourcePoint*> sources;
  for (TCabinet* cab : CabinetList) {
    // Sources are taken in cabinet order, each cabinet giving up to the smaller of its source
    // vector and its model's count; if TotalSources counts more, the last slots stay null.
    const size_t count = std::min(cab->SourcePoints.size(),
                                  static_cast<size_t>(cab->Model() ? cab->Model()->NSourcePoints() : 0));
    for (size_t s = 0; s < count; ++s) sources.push_back(cab->SourcePoints[s].get());
  }
  int remaining = TotalSources();
  const int beams = static_cast<int>(SingleBeams.size());
  size_t next = 0;
  for (int l = 0; l < beams; ++l) {
    TSingleBeam& beam = *SingleBeams[static_cast<size_t>(l)];
    // Each beam takes the remaining sources divided by the beams left, rounded half to even: 10
    // sources over 3 beams give 3, 4 (from 3.5) and 3, in consecutive runs.
    const int count = static_cast<int>(std::lrint(static_cast<double>(remaining) / (beams - l)));
    remaining -= count;
    beam.SetNSources(count);
    for (TSourcePoint*& sp : beam.pSourcePoints) sp = next < sources.size() ? sources[next++] : nullptr;
  }
  CalcBeamEmisionPoints();
}

void TBeamContainer::CalcBeamEmisionPoints() {
  if (SingleBeams.empty()) return;
  TCalcPause pause(MyAcousticProject());  // the map threads read the sources' flags
  for (TSingleBeam* beam : SingleBeams) {
    bool first = true;
    TBoundingBox box;
    for (TSourcePoint* sp : beam->pSourcePoints) {
      if (sp == nullptr) continue;
      const TPoint3D p = sp->MyCabinet() != nullptr ? sp->MyCabinet()->Position() : TPoint3D{};
      // X and Z add the cabinet's position to the source's relative coordinates, while Y subtracts
      // the cabinet's Y from the source's.
      const TPoint3D point{static_cast<float>(sp->XmRel() + p.X), static_cast<float>(sp->YmRel() - p.Y),
                           static_cast<float>(sp->ZmRel() + p.Z)};
      box = first ? TBoundingBox(point, point) : box.Include(point);
      first = false;
      sp->SetActive(beam->Active());
    }
    // The centre of the box around the beam's sources; the box stays default when the beam has
    // none.
    beam->EmisionPoint = box.CenterPoint();
    if (FDesignsHeld) continue;
    beam->CalcBeamProcess();
    beam->CalcHitPoint();
  }
}

void TBeamContainer::ReleaseDesigns() {
  FDesignsHeld = true;
  // While designs are held, sharing out the sources sets the counts and slots without designing.
  // Each beam then tries to copy a like beam's design, and CalcBeamEmisionPoints designs only the
  // beams whose design is still not current.
  AssignSourcesOnBeams();  // held: the sources shared out, nothing designed
  for (TSingleBeam* beam : SingleBeams) beam->TakeSameDesign();
  FDesignsHeld = false;
  // The sources stay as shared out: what no like beam gave is designed.
  if (!CabinetList.empty()) CalcBeamEmisionPoints();
}

void TBeamContainer::MatrixChanged() {
  TCluster::MatrixChanged();
  CalcBeamEmisionPoints();
}

void TBeamContainer::SetFIRTapsPerSource(int value) {
  // Stages already built keep their taps; the value is used when SetNSources next builds a stage.
  FFIRTapsPerSource = value;
  for (TSingleBeam* beam : SingleBeams) beam->FFIRTapsPerSource = value;
}

void TBeamContainer::SetQuantityV(int value) {
  if (value == QuantityV()) return;
  TCalcPause pause(MyAcousticProject());  // the microphones read the cabinets' beam lists
  const size_t oldCount = CabinetList.size();
  TCluster::SetQuantityV(value);
  // Cabinets from the old count onward are taken as new and joined to every beam before the
  // sources are shared out again.
  for (size_t i = oldCount; i < CabinetList.size(); ++i) JoinBeams(*CabinetList[i]);
  AssignSourcesOnBeams();
}

}  // namespace lumira
