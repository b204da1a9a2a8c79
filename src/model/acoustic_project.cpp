/*
 * Builds, resets and tears down the acoustic project and implements its settings. The constructor
 * makes the fixed DSP grids and sizes the weighting table to the graph grid's point count. It then
 * wires the all-maps worker and ends with Reset. Each setter shown returns early on an unchanged
 * value; otherwise it stores the value and then clears maps or recalculates zones or microphones
 * as that setting needs. FreeClass stops the workers and detaches listeners before releasing the
 * object lists, and a second call does nothing.
 */
#include "model/acoustic_project.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "model/acoustic_material.h"
#include "model/hit_points.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "model/sound_system.h"
#include "platform/ui_queue.h"

namespace lumira {

namespace {

// A-weighting and C-weighting in dB at the 31 third-octave points 20 Hz ..
// 20 kHz of the weighting grid.
constexpr std::array<float, 31> kAWeight = {-50.4f, -44.8f, -39.5f, -34.5f, -30.3f, -26.2f, -22.4f, -19.1f,
                                            -16.2f, -13.2f, -10.8f, -8.7f,  -6.6f,  -4.8f,  -3.2f,  -1.9f,
                                            -0.8f,  0.0f,   0.6f,   1.0f,   1.2f,   1.3f,   1.2f,   1.0f,
                                            0.6f,   -0.1f,  -1.1f,  -2.5f,  -4.3f,  -6.7f,  -9.3f};
constexpr std::array<float, 31> kCWeight = {-6.2f, -4.4f, -3.0f, -2.0f, -1.3f, -0.8f, -0.5f, -0.3f,
                                            -0.2f, -0.1f, 0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,
                                            0.0f,  0.0f,  0.0f,  -0.1f, -0.2f, -0.3f, -0.5f, -0.8f,
                                            -1.3f, -2.0f, -3.0f, -4.4f, -6.2f, -8.5f, -11.2f};

// With logSpaced the grid spans 20 Hz to 20 kHz in bands of the given width; otherwise
// SetBandPerOctave lays it out. In both cases the sample rate is set before the spacing call.
std::unique_ptr<TDSPSpace> MakeGrid(TSampleRate rate, TFreqBands bands, bool logSpaced) {
  auto grid = std::make_unique<TDSPSpace>();
  grid->SetSampleRate(rate);
  if (logSpaced) grid->LogspacePerBand(20, 20000, bands);
  else grid->SetBandPerOctave(bands);
  return grid;
}

}  // namespace

// Returns the cell size handed to SetPixelToMeters for each quality step.
double RenderQualityCellSize(TRenderQuality quality) {
  switch (quality) {
    case TRenderQuality::zeaVeryLow: return 1.0;
    case TRenderQuality::zeaLow: return 0.5;
    case TRenderQuality::zeaMedium: return 0.2;
    case TRenderQuality::zeaHigh: return 0.1;
    case TRenderQuality::zeaVeryHigh: return 0.05;
  }
  // Reached only for a value the switch does not name, such as a cast integer, and gives the same
  // size as medium.
  return 0.2;
}

TAcousticProject::TAcousticProject(TPhysicalSpace& physicalSpace) : FPhysicalSpace(physicalSpace) {
  FIsProjectModified = false;
  // This must run before SetMaxUsagePercent, which derives MemMinGuaranteed from MemInstalled.
  RefreshMemoryStatus();
  // Zeroing the field first makes the setter see 0.9 as a change, so the guarantee is computed.
  FMaxUsagePercent = 0;
  SetMaxUsagePercent(0.9f);
  ZonasCrecenParriba = true;
  DSPSpace48k = MakeGrid(TSampleRate::sr48k, TFreqBands::fbOneTwentyFourOctave, false);
  DSPSpace96k = MakeGrid(TSampleRate::sr96k, TFreqBands::fbOneTwentyFourOctave, false);
  DSPSpace192k = MakeGrid(TSampleRate::sr192k, TFreqBands::fbOneTwentyFourOctave, false);
  // The graph grid fixes NFrequencyPoints, and both the weighting table and the microphones' flat
  // curves follow its count.
  DSPSpaceForGraphs = MakeGrid(TSampleRate::sr48k, TFreqBands::fbOneFortyEigthOctave, true);
  NFrequencyPoints = DSPSpaceForGraphs->NRealFreqPoints();
  DSPSpaceMicMagnitude = MakeGrid(TSampleRate::sr48k, TFreqBands::fbOneSixOctave, true);
  FreqsAverage.assign(5, 0);
  // The space points back at this project before the detectors that take both are built.
  FPhysicalSpace.SetMyAcousticProject(this);
  ModelsDetected = std::make_unique<TModelsDetected>(FPhysicalSpace, this);
  FramesDetected = std::make_unique<TFramesDetected>(FPhysicalSpace, this);
  OrnasDetected = std::make_unique<TOrnasDetected>(FPhysicalSpace);
  FMappingColorsRes = 100;
  MappingColors.assign(100, 0);
  // All zeros means no weighting until SetMicWeightening is called.
  WeighteningTable.assign(static_cast<size_t>(NFrequencyPoints), 0.0);
  BypassProcess = std::make_unique<TGenericDSPProcess>(DSPSpace48k.get(), this);
  BypassProcess->NumberID = 0;
  BypassProcess->Name = "Bypass";

  FAllMapsThread = std::make_unique<TThreadComponent>("SumAllMapsThread");
  FAllMapsThread->SetLoop(false);
  FAllMapsThread->SetPriority(TThreadPriority::tpLowest);
  FAllMapsThread->SetStopMode(TThreadStopMode::smTerminate);
  // Both callbacks capture this; FreeClass terminates the thread before the members are released.
  FAllMapsThread->SetOnRun([this](TThreadComponent& sender) { AllMapsThreadRun(sender); });
  FAllMapsThread->SetOnStopped([this](TThreadComponent&) { AllMapsThreadStopped(); });
  // Reset comes last because SetMappingBandsType inside it clears maps and may recalculate zones,
  // which needs the grids and the thread above.
  Reset();
}

// FreeClass guards itself, so an explicit earlier call turns this one into a no-op.
TAcousticProject::~TAcousticProject() { FreeClass(); }

void TAcousticProject::Reset() {
  UniqueID = 0;
  // The cabinets and groups go back to their own defaults, but the lists keep their members.
  for (const auto& c : Cabinets) c->Reset();
  for (auto* list : {&CabArrays, &Clusters, &Beams}) {
    for (const auto& g : *list) g->Reset();
  }
  RangedBSPL = 36;
  MaxdBSPL = 110;
  FSPLNormalized = true;
  FOnlyPhase = false;
  FZeroPhaseStart = false;
  FIdealSpeaker = false;
  FContinuousRender = true;
  RefreshTimeMsec = 100;
  ForceCalculation = false;
  FFreqToEvaluate = 1000;
  // Through the setter even when equal: the band must be filled once.
  FMappingBandsType = TMappingBands::mbFullBand;
  SetMappingBandsType(TMappingBands::mbOneOctave);
  FRenderQuality = TRenderQuality::zeaMedium;
  FMaxFreqNoAliasing = 115;
  FAvoidPhaseAliasing = true;
  FIsComplexSum = true;
  FGenNoiseType = TGenNoiseType::zeaPinkNoise;
  GenGain = 0;
  InstallationName.clear();
  GPSCoordinates.clear();
  PRJCreatedBy.clear();
  PRJDescription.clear();
  AllMapsState = TCalcState::zeaNeedsCalculate;
  // Every reset switches the project's events back on.
  FEventsEnabled = true;
  CalcHitPointEnabled = true;
}

void TAcousticProject::FreeClass() {
  // FFreed makes teardown run once, whether FreeClass is called explicitly, from the destructor,
  // or both.
  if (FFreed) return;
  FFreed = true;
  // The microphones' threads end before anything that shows a microphone
  // is released.
  for (const auto& mic : Mics) mic->FreeClass();
  // Whatever points at the objects lets go before anything is released.
  AnnounceFreeingAll();
  // The freeing callback is cleared after the announcement, so nothing is told again while the
  // lists empty.
  OnFreeing = nullptr;
  // Every worker is stopped and joined before anything is released,
  // whatever the render mode.
  StopSumThread();
  FAllMapsThread->Terminate();
  // The paused microphones are forgotten; their threads already ended above.
  FPausedMics.clear();
  FMicsRecalcHeld = false;
  for (TCabinet* cab : AllCabinets()) cab->FreeClass();
  // Work queued on the interface thread for this project is taken off the queue, so none of it
  // runs on released objects.
  UiQueue().RemoveQueued(this);
  OnReceiveAllMaps = nullptr;
  OnProjectModified = nullptr;
  // The sound-system groups first: they unlink their members.
  SoundSystems.clear();
  for (auto* list : {&CabArrays, &Clusters, &Beams}) {
    for (const auto& g : *list) g->FreeClass();
  }
  // The owning lists empty only after the groups have unlinked their members.
  Cabinets.clear();
  CabArrays.clear();
  Clusters.clear();
  Beams.clear();
  MappingZones.clear();
  FMapsToMake->clear();
  DSPProcessList.clear();
  Mics.clear();
  Overlays.clear();
  Pistons.clear();
  Ornaments.clear();
  SubArrangements.clear();
  Materials.clear();
  BypassProcess.reset();
  FramesDetected.reset();
  ModelsDetected.reset();
  OrnasDetected.reset();
  // The space is detached only if it still points here, since another project may have taken it.
  if (FPhysicalSpace.MyAcousticProject() == this) FPhysicalSpace.SetMyAcousticProject(nullptr);
}

// Throws overflow_error instead of wrapping when a size exceeds the largest int.
int TAcousticProject::Count(size_t n) {
  if (n > static_cast<size_t>(std::numeric_limits<int>::max())) throw std::overflow_error("list count");
  return static_cast<int>(n);
}

int TAcousticProject::TotalCabinets() const {
  // The sum is kept in 64 bits, so many groups cannot overflow it before Count checks the total.
  int64_t total = NCabinets();
  for (const auto* list : {&CabArrays, &Clusters, &Beams}) {
    for (const auto& g : *list) total += static_cast<int64_t>(g->CabinetList.size());
  }
  return Count(static_cast<size_t>(total));
}

int TAcousticProject::NSourceObjects() const {
  // Each array, cluster and beam counts as one source; TotalCabinets counts their members instead.
  return NCabinets() + NCabArrays() + NClusters() + NBeamSteerings();
}

std::vector<TCabinet*> TAcousticProject::AllCabinets() const {
  // The order is loose cabinets first, then the members of the arrays, clusters and beams.
  std::vector<TCabinet*> out;
  for (const auto& c : Cabinets) out.push_back(c.get());
  for (const auto* list : {&CabArrays, &Clusters, &Beams}) {
    for (const auto& g : *list) {
      for (TCabinet* c : g->CabinetList) out.push_back(c);
    }
  }
  return out;
}

// A cabinet built before some zone existed gets its missing slots.
void TAcousticProject::AddZoneMaps(TCabinet& cabinet) const {
  cabinet.MapData.GrowTo(MappingZones.size(), FMapsToMake);
}

std::unique_ptr<TZoneData> TAcousticProject::NewZoneMap(size_t zone) const {
  const TMappingZone& z = *MappingZones[zone];
  // MappingZones[zone] is unchecked here, so the caller passes an index in range.
  return TZoneData::SizedLater(NFreqsAverage(), z.WidthPixels(), z.DepthPixels(), z.ZoneIndexID, z.IsUnmapped());
}

// An unmapped zone's single cell is sized at once: nothing to write ahead.
void TAcousticProject::AnnounceMapsToMake(size_t zone) {
  // An index past the zones is ignored.
  if (zone >= MappingZones.size()) return;
  const TMappingZone& z = *MappingZones[zone];
  const std::size_t bytes =
      z.IsUnmapped() ? 0 : TZoneData::PartBytes(NFreqsAverage(), z.WidthPixels(), z.DepthPixels());
  FMapsToMake->SetMapBytes(zone, bytes);
}

TCabinet* TAcousticProject::InsertCabinet(std::unique_ptr<TCabinet> cabinet) {
  // The pause lasts to the end of the function, over the slot growth and the insertion.
  TCalcPause pause(*this);
  // Slots are grown before the cabinet joins the list.
  AddZoneMaps(*cabinet);
  Cabinets.push_back(std::move(cabinet));
  FollowRenderOptions(*Cabinets.back());  // the others follow them already
  return Cabinets.back().get();
}

// --- Settings ----------------------------------------------------------------

void TAcousticProject::SetIsProjectModified(bool value) {
  // An equal value sends no event.
  if (value == FIsProjectModified) return;
  FIsProjectModified = value;
  if (OnProjectModified) OnProjectModified(*this);
}

void TAcousticProject::SetFreqToEvaluate(int value) {
  if (value == FFreqToEvaluate) return;
  // In continuous mode the sum thread is stopped, and waited for, before the frequency moves.
  if (ContinuousRender()) StopSumThreadAndWait();
  // Clamped to the space's range. Example: with limits of 20 and 20000, 25000 becomes 20000 and 5
  // becomes 20.
  value = std::max(std::min(value, FPhysicalSpace.MaxFreq), FPhysicalSpace.MinFreq);
  FFreqToEvaluate = value;
  FPhysicalSpace.SetFreq(value);
  // Zones are recalculated here only when CalcAverageFreqs returns false.
  const bool checked = CalcAverageFreqs();
  ClearAllMaps();
  if (!checked) ReCalculateZones(-1);
}

void TAcousticProject::SetMappingBandsType(TMappingBands value) {
  if (value == FMappingBandsType) return;
  FMappingBandsType = value;
  // The normalized list is rebuilt from the new band type and the old list. Materials built
  // earlier keep their loss arrays' old size.
  FPhysicalSpace.FreqsNormalized = NormalizedFrequencies(value, FPhysicalSpace.FreqsNormalized);
  const bool checked = CalcAverageFreqs();
  ClearAllMaps();
  if (!checked) ReCalculateZones(-1);
}

void TAcousticProject::SetPressureSumType(TPressureSumType value) {
  if (value == FPressureSumType) return;
  FPressureSumType = value;
  // FIsComplexSum is kept in step with the sum type.
  FIsComplexSum = value == TPressureSumType::zeaComplexSum;
  ClearAllMaps();
  ReCalculateZones(-1);
}

void TAcousticProject::SetAvoidPhaseAliasing(bool value) {
  if (value == AvoidPhaseAliasing()) return;
  FAvoidPhaseAliasing = value;
  // This is a half-wavelength limit: speed over twice the cell size. Example: 343 over 2 × 0.2 is
  // 857.5, which nearbyint rounds to 858 under the default rounding. It is recomputed even when
  // the option is switched off.
  FMaxFreqNoAliasing = static_cast<int>(
      std::nearbyint(FPhysicalSpace.SpeedOfSound() / (2 * FPhysicalSpace.PixelToMeters())));
  ClearAllMaps();
  ReCalculateZones(-1);
}

void TAcousticProject::SetRenderQuality(TRenderQuality value) {
  if (value == RenderQuality()) return;
  // Every cabinet moves on the new grid and asks for its maps, then every
  // zone: one run of each serves them all.
  const TWorkerStartHold starts(*this);
  FRenderQuality = value;
  for (const auto& zone : MappingZones) zone->MapShown();
  FPhysicalSpace.SetPixelToMeters(RenderQualityCellSize(value));
  // Zones are recalculated only if the all-maps run is not already calculating.
  if (AllMapsState != TCalcState::zeaCalculating) ReCalculateZones(-1);
}

void TAcousticProject::SetSPLNormalized(bool value) {
  if (value == FSPLNormalized) return;
  FSPLNormalized = value;
  // Switching normalizing on takes the computed maximum as MaxdBSPL; switching it off keeps the
  // last value.
  if (value) MaxdBSPL = GetMaxdBSPL();
}

void TAcousticProject::SetMappingColorsRes(int value) {
  // An empty colour table would leave every map without a colour.
  if (value == FMappingColorsRes || value < 1) return;
  FMappingColorsRes = value;
  // resize keeps the existing entries and fills any new ones with 0.
  MappingColors.resize(static_cast<size_t>(value), 0);
  ReCalculateZones(-1);
}

void TAcousticProject::SetMaxUsagePercent(float value) {
  if (value == FMaxUsagePercent) return;
  FMaxUsagePercent = value;
  // Example: MemInstalled 16000 at 0.9 gives 1600.
  MemMinGuaranteed = static_cast<int>(std::nearbyint(MemInstalled * (1 - static_cast<double>(value))));
}

void TAcousticProject::SetMicWeightening(TWeightening value) {
  if (value == FMicWeightening) return;
  FMicWeightening = value;
  const size_t n = static_cast<size_t>(NFrequencyPoints);
  // The table is rebuilt from zeros on each change, so unweighted leaves zeros, which overlays
  // still add.
  WeighteningTable.assign(n, 0.0);
  if (value == TWeightening::unWeigthed) return;
  const auto& w = value == TWeightening::AWeigthed ? kAWeight : kCWeight;
  // A fresh 1/3-octave grid is built on each call to place each frequency between two of the 31
  // table values.
  auto grid = MakeGrid(TSampleRate::sr48k, TFreqBands::fbOneThirdOctave, true);
  const auto& freqs = DSPSpaceForGraphs->FreqDraw();
  const int last = static_cast<int>(w.size()) - 1;
  for (size_t i = 0; i < n && i < freqs.size(); ++i) {
    const int f = freqs[i];
    // p is clamped to 1..30, so both p-1 and p index the 31-entry table.
    const int p = std::min(std::max(grid->FreqToPoint(f), 1), last);
    const double q = grid->FreqToNearPercent(f - 1);
    // q blends linearly between the two neighbours; for example, q = 0.25 gives 0.75·w[p-1] +
    // 0.25·w[p].
    WeighteningTable[i] = w[static_cast<size_t>(p - 1)] * (1 - q) + w[static_cast<size_t>(p)] * q;
  }
}

void TAcousticProject::SetOnlyPhase(bool value) {
  if (value == FOnlyPhase) return;
  FOnlyPhase = value;
  UpdateRenderOptions();
  // The sums restart at once only in continuous render.
  if (ContinuousRender()) {
    StopSumThreadAndWait();
    SumAllCabinetsInProject3D(-1);
  }
}

void TAcousticProject::SetZeroPhaseStart(bool value) {
  if (value == FZeroPhaseStart) return;
  FZeroPhaseStart = value;
  UpdateRenderOptions();
  ReCalculateZones(-1);
  // This setting changes both the zones and the microphones, so both are recomputed.
  ReCalculateAllMics();
}

void TAcousticProject::SetIdealSpeaker(bool value) {
  if (value == FIdealSpeaker) return;
  FIdealSpeaker = value;
  UpdateRenderOptions();
  ReCalculateZones(-1);
  ReCalculateAllMics();
}

void TAcousticProject::SetGenNoiseType(TGenNoiseType value) {
  if (value == FGenNoiseType) return;
  FGenNoiseType = value;
  ClearAllMaps();
  ReCalculateZones(-1);
}

void TAcousticProject::SetContinuousRender(bool value) {
  if (value == ContinuousRender()) return;
  FContinuousRender = value;
  if (value) {
    AllMapsState = TCalcState::zeaNeedsCalculate;
    // Switching on marks the maps as needing calculation and starts the thread; switching off only
    // stops the sum thread.
    ExecuteAllMapsThread();
  } else {
    StopSumThread();
  }
}

int TAcousticProject::GetNearestSplayAngleInCabinet(const TCabinet& cabinet, bool isFirstCabinet,
                                                    double inSplayDegrees, double& outSplayDegrees,
                                                    double& deviation) const {
  // Returns -1, leaving both outputs untouched, when there is no model or no allowed angle.
  if (!cabinet.Model()) return -1;
  const auto& angles =
      isFirstCabinet ? cabinet.Model()->AllowedAnglesFirstCabFlown : cabinet.Model()->AllowedAnglesFlown;
  if (angles.empty()) return -1;
  size_t best = 0;
  for (size_t i = 1; i < angles.size(); ++i) {
    // The strict < keeps the first of two equally near angles. Example: allowed {0, 2, 4} with
    // input 3 gives index 1 (2°) and a deviation of -1.
    if (std::abs(angles[i] - inSplayDegrees) < std::abs(angles[best] - inSplayDegrees)) best = i;
  }
  outSplayDegrees = angles[best];
  deviation = outSplayDegrees - inSplayDegrees;
  return static_cast<int>(best);
}

void TAcousticProject::RefreshModelPixels() {
  for (const auto& m : ModelsDetected->Models()) m->RefreshModelPixels();
}

void TAcousticProject::RecalcAbsoluteAllCabinets() {
  // The batch object spans every cabinet's recalculation.
  const THitPointBatch batch(this);
  for (TCabinet* cab : AllCabinets()) cab->RecalcAbsolute();
}

void TAcousticProject::RefreshZonesPixelGrid() {
  for (const auto& zone : MappingZones) {
    // SetDimensions runs with the zone's own width and depth before CalcPosBeginPx.
    zone->SetDimensions(zone->Width(), zone->Depth());
    zone->CalcPosBeginPx();
  }
}

int TAcousticProject::FreqToPoint(int freq) const {
  // Returns -1 for a negative frequency or one past the lookup table.
  if (freq < 0 || static_cast<size_t>(freq) >= FFreqToPoint.size()) return -1;
  return FFreqToPoint[static_cast<size_t>(freq)];
}

}  // namespace lumira
