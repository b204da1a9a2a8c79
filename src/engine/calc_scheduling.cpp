// Recalculation scheduling: who marks what for calculation, the sum thread
// and its pass, and the pause that keeps workers off data being changed.

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/map_thread_pool.h"
#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/logger.h"
#include "platform/ui_queue.h"

namespace lumira {

namespace {
constexpr int kMaxRepeats = 20;

// Holds the sum thread while the interface marks zone states: stopped, with
// a pass in progress run to its end (it would store its own states over
// the marks, and the next pass would take the zones for summed without
// waiting for the cabinets), and started again afterwards if it was
// working, whether or not the marks start it themselves.
class TSumThreadHold {
public:
  explicit TSumThreadHold(TAcousticProject& project) : FProject(project) {
    const TThreadComponent& sum = project.AllMapsThread();
    FWasWorking = sum.HasWorker() && !sum.Stopped();
    project.StopSumThreadAndWait();
  }
  ~TSumThreadHold() {
    if (FWasWorking) FProject.StartSumThread();
  }
  TSumThreadHold(const TSumThreadHold&) = delete;
  TSumThreadHold& operator=(const TSumThreadHold&) = delete;

private:
  TAcousticProject& FProject;
  bool FWasWorking = false;
};

// The cabinet's map of the zone, null when none was made (a map made later
// is made for the zone as it is then).
TZoneData* MadeMap(const TCabinet& cab, int zone) {
  return zone >= 0 && zone < static_cast<int>(cab.MapData.size()) ? cab.MapData[static_cast<size_t>(zone)] : nullptr;
}

}  // namespace

// --- Pause and held starts ------------------------------------------------------------

TCalcPause::TCalcPause(TAcousticProject& project) : FProject(project) {
  if (FProject.FPauseDepth++ > 0) return;
  ++FProject.FPauseCount;
  FProject.PauseMics();
  TThreadComponent& sum = *FProject.FAllMapsThread;
  if (sum.HasWorker() && !sum.Stopped()) FProject.FSumStartHeld = true;
  FProject.StopSumThread();
  // Closed first, so that no cabinet gets a map thread from here on. Only
  // those running on one compute: they are stopped and waited for, and run
  // again afterwards. The others have looked at nothing yet; they wait for
  // a map thread and compute after the pause from what it left.
  TWorkerPool& pool = MapThreadPool();
  pool.Close();
  // Every holder is asked to stop before any is waited for, so the waits
  // overlap: one at a time, each would wait its turn for a processor, and
  // its work in the loop shared by those still running. Holders only leave
  // from here on: one that has left by the time it is asked finds its run
  // over.
  const std::vector<std::thread::id> holders = pool.Holders();
  std::vector<TCabinet*>& asked = FProject.FPausedCabinets;
  asked.clear();
  for (TCabinet* cab : holders.empty() ? std::vector<TCabinet*>() : FProject.AllCabinets()) {
    TThreadComponent& t = cab->MapThread();
    if (!TWorkerPool::HeldBy(holders, t)) continue;
    if (!t.Stopped()) FProject.HoldCabinetStart(*cab);
    cab->InterruptRequested = true;
    t.Stop();
    asked.push_back(cab);
  }
  sum.Terminate();
  for (TCabinet* cab : asked) cab->MapThread().StopAndWait();
}

// The held starts are made while the pools are still closed: their threads
// are woken once, as each pool opens.
TCalcPause::~TCalcPause() {
  if (--FProject.FPauseDepth > 0) return;
  FProject.EndCabinetInterruptions();
  FProject.MakeHeldStarts();
  MapThreadPool().Open();
  FProject.ResumeMics();
}

// Those the pause stopped and that are still in the project.
void TAcousticProject::EndCabinetInterruptions() {
  if (FPausedCabinets.empty()) return;
  for (TCabinet* cab : CabinetsStillIn(std::exchange(FPausedCabinets, {}))) cab->InterruptRequested = false;
}

// Of `asked`, in their order, each once, those still in the project (a
// removed one is gone): one set of the project's cabinets, not a search
// of them per cabinet asked.
std::vector<TCabinet*> TAcousticProject::CabinetsStillIn(const std::vector<TCabinet*>& asked) const {
  const std::vector<TCabinet*> cabinets = AllCabinets();
  std::unordered_set<const TCabinet*> left(cabinets.begin(), cabinets.end());
  std::vector<TCabinet*> still;
  for (TCabinet* cab : asked) {
    if (left.erase(cab) != 0) still.push_back(cab);
  }
  return still;
}

void TAcousticProject::HoldWorkerStarts() { ++FStartHoldDepth; }

void TAcousticProject::ReleaseWorkerStarts() {
  --FStartHoldDepth;
  MakeHeldStarts();
}

// Kept in the order asked; one asked twice is started once (see
// StartHeldCabinets).
void TAcousticProject::HoldCabinetStart(TCabinet& cabinet) { FHeldCabinetStarts.push_back(&cabinet); }

void TAcousticProject::MakeHeldStarts() {
  if (StartsHeld()) return;
  const std::vector<TCabinet*> held = std::move(FHeldCabinetStarts);
  FHeldCabinetStarts.clear();
  if (!held.empty()) StartHeldCabinets(held);
  if (FSumStartHeld) FAllMapsThread->Start();
  FSumStartHeld = false;
  if (std::exchange(FMicsRecalcHeld, false) && EventsEnabled() && !DontCalcMICS) ReCalculateMicsNow();
}

// Only cabinets still in the project, each once; the pool's threads are
// woken once for them all. Each run makes the maps it needs: thousands of
// cabinets and zones make millions of them, which held the window for a
// second when made here.
void TAcousticProject::StartHeldCabinets(const std::vector<TCabinet*>& held) {
  const TWorkerPool::TClosed wakeOnce(MapThreadPool());
  for (TCabinet* cab : CabinetsStillIn(held)) {
    cab->InterruptRequested = false;
    cab->MapThread().Start();
  }
}

void TAcousticProject::StartMapThread(TCabinet& cabinet) {
  if (StartsHeld()) {
    HoldCabinetStart(cabinet);
    return;
  }
  cabinet.InterruptRequested = false;
  cabinet.MapThread().Start();
}

void TAcousticProject::StartSumThread() {
  if (StartsHeld()) {
    FSumStartHeld = true;
    return;
  }
  FAllMapsThread->Start();
}

void TAcousticProject::StopSumThread() {
  FAllMapsThread->Stop();
  FSumWakeup.Notify();
}

bool TAcousticProject::SumPassWait(std::int64_t ms, const std::function<bool()>& ready) {
  const bool onSumThread = FAllMapsThread->InWorkerThread();
  return FSumWakeup.WaitFor(ms, [&] { return (ready && ready()) || (onSumThread && FAllMapsThread->Stopped()); });
}

void TAcousticProject::StopSumThreadAndWait() {
  StopSumThread();
  // Joined: a pass in progress ends at its next check, which the stop wakes.
  // The interface queue is not pumped meanwhile: a call it ran here (a
  // cabinet reporting its maps) could start a new pass, and that pass would
  // wait for the maps our caller is only about to request.
  FAllMapsThread->Terminate();
}

// --- Scheduling ---------------------------------------------------------------------

void TAcousticProject::ExecuteAllMapsThread() {
  if (AbortCalculation) return;
  SetIsProjectModified(true);
  if ((!ContinuousRender() && !ForceCalculation) || !EventsEnabled()) return;
  if (DontSumAllMaps) {
    StopSumThread();
    return;
  }
  // A cabinet reporting after the pass that summed this render finds
  // nothing to sum; a pass started for it would outlive the request (once
  // the announcement clears ForceCalculation it waits for the next one).
  if (AllMapsState == TCalcState::zeaCalculated &&
      FSummedRender.load(std::memory_order_acquire) == AllMapsState.Render()) {
    return;
  }
  if (NSourceObjects() > 0 && NMappingZones() > 0 &&
      (AllMapsState != TCalcState::zeaCalculated || ForceCalculation)) {
    StartSumThread();
  }
}

void TAcousticProject::ReCalculateZones(int zoneIndex) {
  if (NSourceObjects() == 0) return;
  const TWorkerStartHold starts(*this);
  // Whatever AllMapsState says: a pass about to sum has not stored it yet.
  std::optional<TSumThreadHold> hold;
  if (ContinuousRender()) hold.emplace(*this);
  for (int i = 0; i < NMappingZones(); ++i) {
    if (zoneIndex == -1 || zoneIndex == i) {
      MappingZones[static_cast<size_t>(i)]->SetMapState(TCalcState::zeaNeedsCalculate);
    }
  }
}

// After the cell size changed: every zone again, even while rendering is
// otherwise held.
void TAcousticProject::ReCalculateAllZonesNow() {
  const bool allow = AllowRendering.exchange(true);
  ReCalculateZones(-1);
  AllowRendering = allow;
}

void TAcousticProject::SetAllCabsNeedsCalculateMapsInZone(int zoneIndex) {
  if (NSourceObjects() == 0) return;
  const TWorkerStartHold starts(*this);
  // Always: the sum thread must not be reading maps that are about to be
  // recomputed.
  StopSumThreadAndWait();
  for (TCabinet* cab : AllCabinets()) {
    if (ContinuousRender()) cab->MapThread().Stop();
    cab->MapData.Invalidate(zoneIndex);
    cab->SetMapState(TCalcState::zeaNeedsCalculate);
    // A cabinet that was stopped before its run began and whose state did
    // not change would otherwise never run.
    if (ContinuousRender() && !AbortCalculation && cab->MapState() != TCalcState::zeaCalculated &&
        cab->MapThread().Stopped()) {
      StartMapThread(*cab);
    }
  }
  // The zones' sums are stale once their maps are recomputed: a pass must
  // wait for the cabinets and sum again, not announce the old sums.
  if (ContinuousRender() || ForceCalculation) MarkZonesForSum(zoneIndex);
  AllMapsState = TCalcState::zeaNeedsCalculate;
  ExecuteAllMapsThread();
}

void TAcousticProject::MarkZonesForSum(int zoneIndex) {
  for (int i = 0; i < NMappingZones(); ++i) {
    TMappingZone& zone = *MappingZones[static_cast<size_t>(i)];
    if ((zoneIndex == -1 || zoneIndex == i) && zone.MapState() == TCalcState::zeaIsSumed) {
      zone.StoreMapState(TCalcState::zeaNeedsSum);
    }
  }
}

void TAcousticProject::SetAllCabsCalculated() {
  if (NSourceObjects() == 0) return;
  if (ContinuousRender()) StopSumThreadAndWait();
  for (TCabinet* cab : AllCabinets()) {
    if (ContinuousRender()) cab->MapThread().Stop();
    cab->SetMapState(TCalcState::zeaCalculated);
  }
  AllMapsState = TCalcState::zeaCalculated;
}

void TAcousticProject::SumAllCalculatedMaps() {
  if (TotalCabinets() == 0) {
    ClearAllMaps();
    ExecuteAllMapsThread();
    return;
  }
  std::optional<TSumThreadHold> hold;
  if (ContinuousRender()) hold.emplace(*this);
  SetAllZonesNeedSum();
  AllMapsState = TCalcState::zeaNeedsCalculate;
  ExecuteAllMapsThread();
}

void TAcousticProject::ClearAllMaps() {
  FZonesCleared.Run(
      MappingZones, [](TMappingZone& zone) { zone.ClearMap(); },
      [](const TMappingZone& zone) { return zone.IsMapCleared(); });
}

// A zone's state setter does nothing when the state is the same (unless
// the calculation is forced): a pass that found them all so is one of no
// effect, skipped until a zone leaves the state.
void TAcousticProject::SetAllZonesNeedSum() {
  FZonesToSum.Run(
      MappingZones, [](TMappingZone& zone) { zone.SetMapState(TCalcState::zeaNeedsSum); },
      [](const TMappingZone& zone) { return zone.MapState() == TCalcState::zeaNeedsSum; }, ForceCalculation);
}

void TAcousticProject::ClearMapsLength() {
  TCalcPause pause(*this);
  for (const auto& zone : MappingZones) {
    ClearZoneMapLengthToAllCabs(zone->ZoneIndexID);
    (void)zone->MapBMP.SetSize(0, 0);
    zone->MapSum->ReleaseData();
  }
}

// The zone's maps made, one per cabinet that made one: none at all in a
// project opened and not rendered, whose thousands of zones would each walk
// its thousands of cabinets for nothing.
std::vector<TZoneData*> TAcousticProject::MadeMapsOf(int zone) const {
  std::vector<TZoneData*> maps;
  if (zone < 0 || FMapsToMake->MadeOf(static_cast<size_t>(zone)) == 0) return maps;
  for (TCabinet* cab : AllCabinets()) {
    if (TZoneData* map = MadeMap(*cab, zone)) maps.push_back(map);
  }
  return maps;
}

void TAcousticProject::ClearZoneMapLengthToAllCabs(int zone) {
  TCalcPause pause(*this);
  for (TZoneData* map : MadeMapsOf(zone)) map->ReleaseData();
}

void TAcousticProject::SetZoneMapLengthToAllCabs(int zone) {
  if (zone < 0 || zone >= NMappingZones()) return;
  TCalcPause pause(*this);
  AnnounceMapsToMake(static_cast<size_t>(zone));
  const TMappingZone& z = *MappingZones[static_cast<size_t>(zone)];
  // Sized by each cabinet's own thread when it computes them next.
  for (TZoneData* map : MadeMapsOf(zone)) map->ResizeLater(NFreqsAverage(), z.WidthPixels(), z.DepthPixels());
}

// The mark is counted for the zone first, as TZoneMaps::Invalidate counts
// a cabinet's: a run that is making a map of it meanwhile sees the count
// move, and a map made before is found and marked.
void TAcousticProject::InvalidateZoneMaps(int zone) {
  if (zone < 0) return;
  FMapsToMake->Mark(static_cast<size_t>(zone));
  for (TZoneData* map : MadeMapsOf(zone)) map->Invalidate();
}

void TAcousticProject::UpdateRenderOptions() {
  for (TCabinet* cab : AllCabinets()) FollowRenderOptions(*cab);
}

void TAcousticProject::FollowRenderOptions(TCabinet& cabinet) const {
  cabinet.OnlyPhase = FOnlyPhase;
  cabinet.ZeroPhaseStart = FZeroPhaseStart;
  cabinet.IdealSpeaker = FIdealSpeaker;
}

// --- Sum thread ---------------------------------------------------------------------

std::shared_ptr<std::atomic<bool>> TAcousticProject::QueueProgress(int max, int value, const std::string& style,
                                                                   const std::string& status) {
  IProgressBar* bar = ProgressBar;
  IStatusLabel* label = StatusLabel;
  if (bar == nullptr && label == nullptr) return nullptr;
  auto shown = std::make_shared<std::atomic<bool>>(false);
  UiQueue().Queue(
      [this, bar, label, max, value, style, status, shown] {
        if (bar != nullptr) {
          bar->SetMax(max);
          bar->SetValue(value);
          if (!style.empty()) bar->SetStyleName(style);
        }
        if (label != nullptr && !status.empty()) label->SetText(status);
        shown->store(true);
        FSumWakeup.Notify();
      },
      this);
  return shown;
}

bool TAcousticProject::CanSum() const { return NSourceObjects() > 0 && NMappingZones() > 0; }

// One summation loop: sums until no state was reset meanwhile, at most 21
// times. Sets `summed` when the result is stable; false when the pass must
// end now (abort, stop, give-up or the repeat limit).
bool TAcousticProject::RunSummationLoop(int zoneIndex, bool& summed) {
  summed = false;
  int counter = 0;
  for (;;) {
    if (AbortCalculation) {
      AllMapsState = TCalcState::zeaNeedsCalculate;
      AllMapsThreadStopped();
      FAllMapsThread->Stop();
      return false;
    }
    AllMapsState = TCalcState::zeaCalculating;
    const TSumOutcome outcome = SumAllCabinetsInProject3D(zoneIndex);
    if (TestHooks.AfterSummation) TestHooks.AfterSummation(zoneIndex);
    ++counter;
    if (outcome == TSumOutcome::Interrupted) return false;
    if (outcome == TSumOutcome::GaveUp) {
      // A summation that did not sum is not a completed one.
      AllMapsState = TCalcState::zeaNeedsCalculate;
      return false;
    }
    if (counter > kMaxRepeats) {
      Logger::Log("************************** Se quedo en AcousticProject.GetAllMaps Zone:" +
                  std::to_string(zoneIndex) + "  Repeat:" + std::to_string(counter));
      AllMapsState = TCalcState::zeaCalculating;
      FAllMapsThread->Stop();
      AbortCalculation = true;
      return false;
    }
    if (outcome == TSumOutcome::Summed && AllMapsState == TCalcState::zeaCalculating) {
      summed = true;
      return true;
    }
  }
}

void TAcousticProject::AllMapsThreadRun(TThreadComponent& sender) {
  SumPassWait(5);
  if (!ContinuousRender() && !ForceCalculation) return;
  if (sender.Stopped()) return;
  if (!CanSum()) {
    sender.Stop();
    return;
  }
  // The render asked for goes first: a microphone waiting for a thread
  // waits for the end of the pass (one computing goes on). Thousands of
  // microphones take every processor for minutes after an open, and the
  // render shared them.
  std::optional<TWorkerPool::TClosed> micsWait;
  if (ForceCalculation && !ContinuousRender()) micsWait.emplace(MicThreadPool());
  const int nZones = NMappingZones();
  QueueProgress(nZones, 0, "", "");
  SumPassWait(2);
  SumPassWait(AllMapsWaitingMsec);

  // The render this pass serves: every state it reads below is that
  // render's or newer.
  const std::uint64_t render = AllMapsState.Render();
  int notSummed = 0;
  for (const auto& zone : MappingZones) {
    if (zone->MapState() != TCalcState::zeaIsSumed) ++notSummed;
  }
  int done = 0;
  if (TestHooks.BeforeSummations) TestHooks.BeforeSummations();
  if (notSummed == nZones) {
    bool summed = false;
    if (!RunSummationLoop(-1, summed)) return;
    done = nZones;
  } else {
    for (const auto& zone : MappingZones) {
      if (zone->IsUnmapped()) {
        ++done;
        continue;
      }
      if (zone->MapState() != TCalcState::zeaIsSumed) {
        bool summed = false;
        if (!RunSummationLoop(zone->ZoneIndexID, summed)) return;
      }
      // An inactive zone of the energy path ends calculated, not summed:
      // it is done as well, or the pass could never complete.
      if (zone->MapState() == TCalcState::zeaIsSumed ||
          (!zone->Active() && zone->MapState() == TCalcState::zeaCalculated)) {
        ++done;
      }
    }
  }
  if (done != nZones) return;  // the worker runs the pass again
  // A request since the pass began: the pass runs again for it.
  if (render != AllMapsState.Render()) return;
  const bool normalized = FSPLNormalized;
  const double maxdB = normalized ? GetMaxdBSPL() : 0;
  FSummedRender.store(render, std::memory_order_release);
  AllMapsState = TCalcState::zeaCalculated;
  Logger::Log("AllMapsCalculated");
  // Passes started by cabinets reporting late find the render announced.
  if (FAnnouncedRender.load(std::memory_order_acquire) != render) {
    QueueAllMapsAnnouncement(render, normalized, maxdB);
  }
  Logger::Log("AllMaps thread STOP");
  sender.Stop();
}

void TAcousticProject::QueueAllMapsAnnouncement(std::uint64_t render, bool normalized, double maxdB) {
  IStatusLabel* label = StatusLabel;
  UiQueue().Queue(
      [this, label, render, normalized, maxdB] {
        // Both checks and the mark on the interface thread: one
        // announcement per render, none for a render superseded meanwhile.
        if (render != AllMapsState.Render() || render == FAnnouncedRender.load(std::memory_order_relaxed)) return;
        FAnnouncedRender.store(render, std::memory_order_release);
        if (normalized) MaxdBSPL = maxdB;
        if (label != nullptr) label->SetText("SPL to Color...");
        if (OnReceiveAllMaps) OnReceiveAllMaps(*this);
      },
      this);
}

void TAcousticProject::AllMapsThreadStopped() {
  for (TCabinet* cab : AllCabinets()) cab->MapThread().Stop();
}

}  // namespace lumira
