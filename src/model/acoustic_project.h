#pragma once
// The root of the model: every object of a project, the registries of
// library models, the frequency grids, the sum thread and all prediction
// settings.
//
// Threads: the setters, creation and release run on the interface thread.
// The cabinets' map threads and the sum thread read settings, flags and
// lists while they run. Flags and states they read are atomics; anything
// that resizes, rebuilds or frees what they read first pauses them
// (TCalcPause: stop, join, and resume afterwards what was running).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "dsp/dsp_enums.h"
#include "dsp/dsp_space.h"
#include "engine/band_frequencies.h"
#include "engine/calc_state.h"
#include "engine/maps_to_make.h"
#include "engine/progress_reporting.h"
#include "engine/space_project.h"
#include "model/cabinet.h"
#include "model/cabinet_group.h"
#include "model/generic_dsp_process.h"
#include "model/mapping_zone.h"
#include "model/models_detected.h"
#include "model/object_ref.h"
#include "model/short_string.h"
#include "model/zone_pass.h"
#include "model/zone_sum_listener.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/object.h"
#include "platform/stopwatch.h"
#include "platform/thread_component.h"
#include "platform/wakeup.h"
#include "platform/work_pulse.h"

namespace lumira {

class TPhysicalSpace;
class TAcousticProject;
class TMicPoint;
class TOrnament;
class TOrnaModel;
class TOrnasDetected;
class TOverlay;
class TAcousticMaterial;
class TCabArray;
class TCluster;
class TBeamContainer;
class TSingleBeam;
class TSystem;

enum class TRenderQuality : uint8_t { zeaVeryLow = 0, zeaLow = 1, zeaMedium = 2, zeaHigh = 3, zeaVeryHigh = 4 };
enum class TPressureSumType : uint8_t { zeaComplexSum = 0, zeaEnergySum = 1 };
enum class TViewType : uint8_t { zeaSideView = 0, zeaTopView = 1, zeaThreeDView = 2, zeaFrontView = 3 };
enum class TGenNoiseType : uint8_t { zeaPinkNoise = 0, zeaBandLimitPink = 1 };
// How a duplicate is placed; a paste is placed as an offset copy.
enum class TDuplicationType : uint8_t { zeaDupOffset = 0, zeaDupXsym = 1, zeaDupYsym = 2, zeaPaste = 3 };

// Cell size in metres of each render quality.
double RenderQualityCellSize(TRenderQuality quality);

// Pauses every calculation worker of a project for its lifetime: the sum
// thread, the map threads that run on a thread of the map pool
// (MapThreadPool, closed meanwhile) and the microphones' threads are
// stopped and joined, and those that were working are started again at the
// end. The other map threads have looked at nothing yet: they wait for a
// thread of the pool and compute after the pause. Nested pauses resume
// once, at the outermost end. Interface thread only.
class TCalcPause {
public:
  explicit TCalcPause(TAcousticProject& project);
  ~TCalcPause();
  TCalcPause(const TCalcPause&) = delete;
  TCalcPause& operator=(const TCalcPause&) = delete;

private:
  TAcousticProject& FProject;
};

// Outcome of one summation (the sum thread decides by it and the states).
enum class TSumOutcome : uint8_t { Summed, Aborted, GaveUp, Interrupted };

class TAcousticProject final : public ISpaceProject {
public:
  using TNotify = std::function<void(TAcousticProject& sender)>;

  explicit TAcousticProject(TPhysicalSpace& physicalSpace);
  ~TAcousticProject() override;
  TAcousticProject(const TAcousticProject&) = delete;
  TAcousticProject& operator=(const TAcousticProject&) = delete;

  // Defaults of a new project (Create calls it).
  void Reset();
  // Stops and joins every worker, then releases every object. Safe to call
  // more than once; the destructor calls it.
  void FreeClass();

  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }

  // --- Events -------------------------------------------------------------
  TNotify OnReceiveAllMaps;   // queued to the interface thread
  TNotify OnProjectModified;  // raised where IsProjectModified changes
  // Told of every zone summed, on the sum thread (null: nobody). Setting
  // waits for a call in progress; removing a listener that is no longer
  // the one set does nothing.
  void SetZoneSumListener(IZoneSumListener* listener);
  void RemoveZoneSumListener(const IZoneSumListener* listener);
  // Raised for every object of the project before it is freed, and for
  // every object freed with it (the elements and cabinets of an array,
  // cluster or column, the beams of a column), before any of them is
  // freed: whatever points at them lets go first.
  std::function<void(const TObjectRef& object)> OnFreeing;
  // Raises OnFreeing, then takes a scene object out of the project's own
  // lists that do not own it (materials, sound-system groups).
  void AnnounceFreeing(const TObjectRef& object);
  // Announces every object of the project (FreeClass does it first).
  void AnnounceFreeingAll();

  // --- Prediction settings ------------------------------------------------
  int FreqToEvaluate() const { return FFreqToEvaluate; }
  void SetFreqToEvaluate(int value);
  TMappingBands MappingBandsType() const { return FMappingBandsType; }
  void SetMappingBandsType(TMappingBands value);
  TPressureSumType PressureSumType() const { return FPressureSumType; }
  void SetPressureSumType(TPressureSumType value);
  bool IsComplexSum() const { return FIsComplexSum.load(std::memory_order_relaxed); }
  bool AvoidPhaseAliasing() const { return FAvoidPhaseAliasing.load(std::memory_order_relaxed); }
  void SetAvoidPhaseAliasing(bool value);
  int MaxFreqNoAliasing() const { return FMaxFreqNoAliasing.load(std::memory_order_relaxed); }
  TRenderQuality RenderQuality() const { return FRenderQuality.load(std::memory_order_relaxed); }
  void SetRenderQuality(TRenderQuality value);
  bool SPLNormalized() const { return FSPLNormalized.load(std::memory_order_relaxed); }
  void SetSPLNormalized(bool value);
  bool ContinuousRender() const { return FContinuousRender.load(std::memory_order_relaxed); }
  void SetContinuousRender(bool value);
  bool OnlyPhase() const { return FOnlyPhase; }
  void SetOnlyPhase(bool value);
  bool ZeroPhaseStart() const { return FZeroPhaseStart; }
  void SetZeroPhaseStart(bool value);
  bool IdealSpeaker() const { return FIdealSpeaker; }
  void SetIdealSpeaker(bool value);
  TViewType ViewType() const { return FViewType; }
  void SetViewType(TViewType value) { FViewType = value; }
  TGenNoiseType GenNoiseType() const { return FGenNoiseType; }
  void SetGenNoiseType(TGenNoiseType value);
  int MappingColorsRes() const { return FMappingColorsRes; }
  void SetMappingColorsRes(int value);
  float MaxUsagePercent() const { return FMaxUsagePercent; }
  void SetMaxUsagePercent(float value);
  TWeightening MicWeightening() const { return FMicWeightening; }
  void SetMicWeightening(TWeightening value);
  bool IsProjectModified() const { return FIsProjectModified; }
  void SetIsProjectModified(bool value);
  int RefreshTimeMsec = 100;
  float GenGain = 0;

  // --- Lists ---------------------------------------------------------------
  std::vector<std::unique_ptr<TCabinet>> Cabinets;
  std::vector<std::unique_ptr<TCabinetGroup>> CabArrays;
  std::vector<std::unique_ptr<TCabinetGroup>> Clusters;
  std::vector<std::unique_ptr<TCabinetGroup>> Beams;
  std::vector<std::unique_ptr<TMappingZone>> MappingZones;
  std::vector<std::unique_ptr<TOrnament>> Ornaments;
  std::vector<std::unique_ptr<TSystem>> SoundSystems;
  std::vector<std::unique_ptr<TObject>> SubArrangements;
  std::vector<std::unique_ptr<TAcousticMaterial>> Materials;
  std::vector<std::unique_ptr<TMicPoint>> Mics;
  std::vector<std::unique_ptr<TOverlay>> Overlays;
  // Kept for the file layout and the release order; nothing adds to it.
  std::vector<std::unique_ptr<TObject>> Pistons;
  std::vector<std::unique_ptr<TGenericDSPProcess>> DSPProcessList;
  std::unique_ptr<TGenericDSPProcess> BypassProcess;
  std::unique_ptr<TModelsDetected> ModelsDetected;
  std::unique_ptr<TFramesDetected> FramesDetected;
  std::unique_ptr<TOrnasDetected> OrnasDetected;

  // Every cabinet in the engine's order: single cabinets, then the
  // cabinets of each line array, cluster and beam-steering column.
  std::vector<TCabinet*> AllCabinets() const;
  // Appends a cabinet (giving it one map slot per zone first) with the
  // workers paused; returns it.
  TCabinet* InsertCabinet(std::unique_ptr<TCabinet> cabinet);
  // Gives a cabinet one map slot per zone it lacks (a cabinet of a group
  // is built before it joins).
  void AddZoneMaps(TCabinet& cabinet) const;
  // A cabinet's new map of zone z (below NMappingZones()), to be sized for
  // the zone by the thread that computes it.
  std::unique_ptr<TZoneData> NewZoneMap(size_t zone) const;
  // The maps the cabinets have still to make, per zone; a new zone joins it
  // as it joins MappingZones, with the workers paused.
  const std::shared_ptr<TMapsToMake>& MapsToMake() const { return FMapsToMake; }
  // The size of a map made now of zone z, announced for the maps still to
  // make (workers paused).
  void AnnounceMapsToMake(size_t zone);

  // --- Counts ----------------------------------------------------------------
  int NCabinets() const { return Count(Cabinets.size()); }
  int NCabArrays() const { return Count(CabArrays.size()); }
  int NClusters() const { return Count(Clusters.size()); }
  int NBeamSteerings() const { return Count(Beams.size()); }
  int NMappingZones() const { return Count(MappingZones.size()); }
  int NMics() const { return Count(Mics.size()); }
  int NOrnaments() const { return Count(Ornaments.size()); }
  int NOverlays() const { return Count(Overlays.size()); }
  int NDSPProcess() const { return Count(DSPProcessList.size()); }
  int NSubArrangements() const { return Count(SubArrangements.size()); }
  int NMaterials() const { return Count(Materials.size()); }
  int TotalCabinets() const;
  int NSourceObjects() const;

  // --- Grids --------------------------------------------------------------------
  std::unique_ptr<TDSPSpace> DSPSpace48k, DSPSpace96k, DSPSpace192k;
  std::unique_ptr<TDSPSpace> DSPSpaceForGraphs, DSPSpaceMicMagnitude;

  // --- Band --------------------------------------------------------------------------
  int NFreqsAverage() const { return static_cast<int>(FreqsAverage.size()); }
  std::vector<int> FreqsAverage;  // Hz, ascending
  // Fills the band frequencies, checks memory and resizes every map.
  // True when the memory check took over (and rebuilt the maps itself).
  bool CalcAverageFreqs();
  int NFrequencyPoints = 0;
  std::vector<double> WeighteningTable;
  TFreqBands MicSmoothing = TFreqBands::fbOneTwelveOctave;
  // Entry `freq` of the project's frequency-to-point table, which nothing
  // fills: -1 when the frequency has no entry (never an out-of-range read).
  int FreqToPoint(int freq) const;

  // --- Results and display ------------------------------------------------------
  double MaxdBSPL = 110;
  double RangedBSPL = 36;
  double MaxPhase = 0, MinPhase = 0;
  double MaxdBPsychoComp = 0;
  double dBEnergyComp = 0, dBEnergyCompOld = 0;
  std::vector<uint32_t> MappingColors;
  TAllMapsState AllMapsState{TCalcState::zeaNeedsCalculate};
  std::atomic<int> AllMapsWaitingMsec{0};
  IProgressBar* ProgressBar = nullptr;
  IStatusLabel* StatusLabel = nullptr;
  // The pulse of the load or clear under way, which long loops inside one
  // object beat (see work_pulse.h); installed by a TPulseScope.
  IWorkPulse* WorkPulse = nullptr;
  IWorkPulse& Pulse() const { return WorkPulse != nullptr ? *WorkPulse : SilentPulse(); }

  // --- Control flags (read by the workers) -----------------------------------
  std::atomic<bool> ForceCalculation{false};
  std::atomic<bool> AbortCalculation{false};
  std::atomic<bool> AllowRendering{true};
  std::atomic<bool> FEventsEnabled{true};
  bool CalcHitPointEnabled = true;
  std::atomic<bool> DontSumAllMaps{false};
  std::atomic<bool> DontCalcMICS{false};
  std::atomic<bool> ForceUseAxisPhase{false};
  // Cells of one cabinet's map computed in parallel (results are the same).
  std::atomic<bool> ParallelCells{true};
  bool EventsEnabled() const override { return FEventsEnabled.load(std::memory_order_relaxed); }
  void SetEventsEnabled(bool value) { FEventsEnabled = value; }

  // --- Memory (MB) ----------------------------------------------------------------
  int MemInitial = 0;
  int MemInstalled = 0;
  int MemAvailable = 0;
  int MemMinGuaranteed = 0;
  bool FIsCheckingMemory = false;
  bool IsCheckingMemory() const override { return FIsCheckingMemory; }
  int MaxMemoryToUse() const { return MemAvailable - MemMinGuaranteed; }
  int64_t MemTotal();
  void RefreshMemoryStatus();
  int64_t CalcMemoryIncrementAllMaps(int64_t pixelsQty) const;
  int64_t CalcMemoryInMapsNCabinets(double pxToMeters, int nCabs) const;
  int64_t CalcMemoryInSumMaps(double pxToMeters) const;
  int64_t CalcMemoryInAllMaps(double pxToMeters) override;
  bool CheckMemoryForNCabinets(double pxToMeters, int nCabs);
  bool CheckMemoryOnChangeBandWidth(int64_t iniCalcMemory, int64_t iniCalcCabinetsMemory, double nFreqsRatio,
                                    double pxToMeters);
  bool CheckMemoryOnChangeResolution(int64_t iniCalcMemory, double pxToMeters) override;
  bool CheckMemoryOnImportZones(double pxToMeters);
  // Zones added meanwhile are checked together, once (TAddedZonesCheck),
  // not each against every map of the project.
  int FAddedZonesChecksHeld = 0;
  // The maps of the zones added since all maps took `memoryBefore` MB: as
  // a zone's check does, a shortage warns and coarsens the cells.
  bool CheckMemoryOnAddedZones(int64_t memoryBefore);
  // Stores a cell size the checks settled on and sets the matching render
  // quality (or the cell size alone when it is off the table).
  void AdoptCellSize(double cell);

  // --- Other fields -----------------------------------------------------------------
  int UniqueID = 0;
  bool ZonasCrecenParriba = true;
  // Project texts, cut to 25 (200 for the description) characters by the
  // file writers (CutToShortString).
  std::string InstallationName, GPSCoordinates, PRJCreatedBy, PRJDescription;

  // Snaps a splay angle to the nearest allowed one of the cabinet's model.
  // -1 (angle left as it was) when the model allows no angle.
  int GetNearestSplayAngleInCabinet(const TCabinet& cabinet, bool isFirstCabinet, double inSplayDegrees,
                                    double& outSplayDegrees, double& deviation) const;

  // --- Scheduling (interface thread) --------------------------------------------
  void ExecuteAllMapsThread();
  void ReCalculateZones(int zoneIndex) override;
  void ReCalculateAllZonesNow();
  void SetAllCabsNeedsCalculateMapsInZone(int zoneIndex) override;
  void SetAllCabsCalculated();
  void SumAllCalculatedMaps();
  // Every zone's map cleared (a source changed: the sums are stale).
  void ClearAllMaps();
  // Every zone to be summed again (a cabinet changed).
  void SetAllZonesNeedSum();
  TZonePass& ZonesToSum() { return FZonesToSum; }
  TZonePass& ZonesCleared() { return FZonesCleared; }
  void ClearMapsLength() override;
  void ClearZoneMapLengthToAllCabs(int zone);
  void SetZoneMapLengthToAllCabs(int zone);
  // Marks every cabinet's map of the zone not calculated.
  void InvalidateZoneMaps(int zone);
  // The zone's maps the cabinets have made (interface thread).
  std::vector<TZoneData*> MadeMapsOf(int zone) const;
  // Every cabinet, or one, follows the project's phase-only, zero-phase
  // and ideal-speaker switches.
  void UpdateRenderOptions();
  void FollowRenderOptions(TCabinet& cabinet) const;
  void ReCalculateAllMics() override;
  // Stops the sum thread and joins it once a pass in progress has ended;
  // the interface queue waits meanwhile (nothing it runs may start a pass
  // before the caller is done).
  void StopSumThreadAndWait();
  // Asks the sum thread to stop (no wait); a pass waiting in it wakes up.
  void StopSumThread();

  // --- Summation --------------------------------------------------------------------
  TSumOutcome SumAllCabinetsInProject3D(int zoneIndex);
  bool GetMap3D(int zoneIndex);
  void MagnitudeToDB3D(int zoneIndex);
  void CompensateEnergySum(int zoneIndex, double dBComp);
  double GetMaxdBSPL() const;

  // --- Space link --------------------------------------------------------------------
  void RefreshModelPixels() override;
  void RecalcAbsoluteAllCabinets() override;
  void RefreshZonesPixelGrid() override;
  void SetMaxFreqNoAliasing(int hz) override { FMaxFreqNoAliasing = hz; }

  // --- Line arrays and axis hit points -------------------------------------
  // The hit point of every cabinet of the project (plain cabinets, then the
  // cabinets of every line array, cluster and column, each column's beams
  // after its cabinets), in list order.
  void RecalcHitPoints();
  // --- end of line arrays ------------------------------------------------------

  TThreadComponent& AllMapsThread() { return *FAllMapsThread; }
  // Points where tests change states while a worker runs, so the restart
  // limits and early aborts are reached deterministically. Set before any
  // worker starts; empty in the application.
  struct TCalcTestHooks {
    std::function<void()> BeforeSummations;        // sum pass, before its first summation
    std::function<void(int zoneIndex)> AfterSummation;  // sum pass, after each summation
    std::function<void(TCabinet&)> AfterMapRun;    // map thread, after each run of GetMap3D
    // Map thread, its maps calculated and their progress queued, before it
    // reports them and stops its own worker.
    std::function<void(TCabinet&)> BeforeMapReport;
    std::function<void(const TMappingZone&)> InZoneSum;  // sum thread, a zone's summation begun
    std::function<void(const TMicPoint&)> InMicSum;  // microphone's computation, before each cabinet it adds
  };
  TCalcTestHooks TestHooks;
  // While workers are paused (a worker must not run while its inputs are
  // being changed) or their starts are held (TWorkerStartHold), starts are
  // remembered and made when the last pause or hold ends.
  bool IsPaused() const { return FPauseDepth > 0; }
  // The outermost pauses so far: a command on many objects pauses once.
  std::uint64_t PauseCount() const { return FPauseCount; }
  bool StartsHeld() const { return FPauseDepth > 0 || FStartHoldDepth > 0; }
  void StartMapThread(TCabinet& cabinet);
  void StartSumThread();
  // A cabinet's map thread, once it has stored its maps calculated: a sum
  // pass waiting for it goes on at once.
  void WakeSumPass() { FSumWakeup.Notify(); }
  void HoldWorkerStarts() override;
  void ReleaseWorkerStarts() override;
  TStopwatch TimeWatch;

  // --- Adding, duplicating and removing objects (project_add.cpp,
  // project_duplicate.cpp, project_remove.cpp) ----------------------------------
  // Interface thread. Each writes its banner to the debug log; those that
  // change what the workers read pause them meanwhile. Additions count in
  // UniqueID. Null objects are ignored (nothing but the banner happens).
  //
  // A single cabinet; NumberID is the count after the addition. The
  // progress bar argument is not used (the project's own is). A null model
  // is refused with std::invalid_argument before anything changes.
  TCabinet* AddCabinet(std::shared_ptr<TCabModel> cabModel, const TPoint3D& position3D, const TPoint3D& rotation3D,
                       bool isSelected, TCabPlacement placementType, int hornRotationIndex, bool isActive,
                       IProgressBar* progBar = nullptr);
  // The project takes the object; nothing is calculated. An object built
  // for another project is refused with std::invalid_argument.
  TCabArray* AddArray(std::unique_ptr<TCabArray> cabArray);
  TCluster* AddCluster(std::unique_ptr<TCluster> cluster);
  TBeamContainer* AddBeamSteering(std::unique_ptr<TBeamContainer> beamContainer);
  TMappingZone* AddMappingZone(const std::string& name, const TPoint3D& position3D, const TPoint3D& rotation3D,
                               double width, double depth, double height, bool isSelected, TSurfaceType zoneType,
                               bool isActive);
  // Named "No Name <n>", n its NumberID (the count after the addition).
  TGenericDSPProcess* AddDSPProcess();

  // Copies. Positions and rotations are scene values; the offsets come from
  // the caller (the array, cluster and column mirrors come in them too).
  TCabinet* DuplicateCabinet(const TCabinet* sourceCabinet, const TPoint3D& posOffset, const TPoint3D& rotOffset,
                             TDuplicationType dupType);
  TOrnament* DuplicateOrnament(const TOrnament* sourceOrnament, const TPoint3D& posOffset, const TPoint3D& rotOffset);
  TCabArray* DuplicateArray(const TCabArray* sourceCabArray, const TPoint3D& posOffset, const TPoint3D& rotOffset);
  TCluster* DuplicateCluster(const TCluster* sourceCluster, const TPoint3D& posOffset, const TPoint3D& rotOffset,
                             TDuplicationType dupType);
  TBeamContainer* DuplicateBeam(const TBeamContainer* sourceBeam, const TPoint3D& posOffset,
                                const TPoint3D& rotOffset, TDuplicationType dupType);

  // Removals release what they take out. False when the object is not
  // where the operation looks for it (single cabinets: Cabinets).
  bool RemoveCabinet(TCabinet* cabinet);
  // Entries that are null or not single cabinets of the project are skipped.
  void RemoveCabinets(std::span<TCabinet* const> cabinetList);
  // Cabinets using a removed process go to the bypass process. Null
  // entries, the bypass process and processes not listed are skipped.
  void RemoveDSPProcess(std::span<TGenericDSPProcess* const> processList);
  // Line arrays: the element and every element after it in the chain leave
  // the array together (see project_remove.cpp).
  bool RemoveCabinetFromArray(TCabinet* cabinet, TCabArray* cabArray);
  bool RemoveElementFromArray(TZeControl3D* theObject, TCabArray* cabArray);
  bool RemoveArray(TCabArray* cabArray);
  bool RemoveCluster(TCluster* cluster);
  bool RemoveBeamSteering(TBeamContainer* beam);
  bool RemoveSingleBeam(TSingleBeam* singleBeam);
  // Every cabinet loses the zone's map; the other zones are renumbered.
  bool RemoveMappingZone(TMappingZone* theMappingZone);
  // The listed ones among `zones` together; how many left.
  std::size_t RemoveMappingZones(std::span<TMappingZone* const> zones);
  // --- end of adding, duplicating and removing ---------------------------------

  // --- Microphones, ornaments and overlays -----------------------------------
  // Interface thread. The microphone takes the count before the addition as
  // its number.
  TMicPoint* AddMeasurePoint(const TPoint3D& position3D, TAlphaColor myColor, bool autoColor, float micDelay_ms);
  // Stops and joins the microphone's thread, drops its queued results and
  // releases it. False when it is not in the project.
  bool RemoveMic(TMicPoint* mic);
  // The microphones of the project among `mics` leave together: every
  // thread is asked to stop before any is joined, `joined` is called with
  // them once all have ended and their queued results are dropped (what
  // shows them may go then, all at once), then each is announced and the
  // list is packed once. How many left.
  std::size_t RemoveMics(std::span<TMicPoint* const> mics,
                         const std::function<void(std::span<TMicPoint* const>)>& joined = {});
  // Starts a microphone's thread; while workers are paused it waits for one
  // until the pause ends.
  void StartMicThread(TMicPoint& mic);
  TOrnament* AddOrnament(std::shared_ptr<TOrnaModel> ornaModel, const TPoint3D& position3D,
                         const TPoint3D& rotation3D, bool isSelected);
  // Renumbers the remaining ornaments from 0. False when not in the project.
  bool RemoveOrnament(TOrnament* ornament);
  // After a library scan has filled the registry: every ornament moves to
  // the registry model of its model's name (ornaments whose model is gone
  // keep the one they hold). Returns how many were moved.
  int RelinkOrnamentModels();
  TOverlay* AddOverlay(TAlphaColor myColor, bool autoColor);
  bool RemoveOverlay(TOverlay* overlay);
  // --- end of microphones, ornaments and overlays ----------------------------

private:
  // --- Microphone pausing (acoustic_project_mics.cpp) ------------------------
  void PauseMics();
  void ResumeMics();
  // Every microphone stopped, then asked to compute again.
  void ReCalculateMicsNow();
  // Those a pause stopped in their run, to start again at its end.
  std::vector<TMicPoint*> FPausedMics;
  // A recalculation of every microphone asked for while starts are held,
  // made once when they are let go.
  bool FMicsRecalcHeld = false;
  // --- end of microphone pausing -----------------------------------------------
  friend class TCalcPause;
  static int Count(size_t n);
  void AllMapsThreadRun(TThreadComponent& sender);
  void AllMapsThreadStopped();
  // One summation loop of the pass; false when the pass must end now.
  bool RunSummationLoop(int zoneIndex, bool& summed);
  // Queues a progress step to the interface thread; the flag is set (and
  // the sum pass woken) once the step has run. Null when there is nothing
  // to show.
  std::shared_ptr<std::atomic<bool>> QueueProgress(int max, int value, const std::string& style,
                                                   const std::string& status);
  // Raises OnReceiveAllMaps for `render` on the interface thread, once,
  // and not at all when a newer request has come by then.
  void QueueAllMapsAnnouncement(std::uint64_t render, bool normalized, double maxdB);
  // Summed zones of the range (-1: all) are to be summed again.
  void MarkZonesForSum(int zoneIndex);
  void StopAllCabinetThreads();
  bool CanSum() const;
  // The zones a summation of zoneIndex (-1: every zone) goes through, and
  // the last of those summed together with zones[first].
  std::vector<int> ZonesToSum(int zoneIndex) const;
  size_t LastZoneSummedWith(const std::vector<int>& zones, size_t first) const;
  // False when the zone was left as it was (summed already, inactive, or
  // its summed map does not match its grid). Stops between two band
  // frequencies when `stoppable` (the sum thread, when it sums) is stopped;
  // safe on several zones at once.
  bool SumZone(TMappingZone& zone, int dec, bool energy, int totalCabinets, const TThreadComponent* stoppable);
  void CompensateAfterSum(int zoneIndex, std::uint64_t render);
  void ZoneSumReady(const TMappingZone& zone, std::uint64_t render);
  std::mutex FZoneSumMutex;
  IZoneSumListener* FZoneSumListener = nullptr;

  TPhysicalSpace& FPhysicalSpace;
  std::unique_ptr<TThreadComponent> FAllMapsThread;
  // The last render whose maps were announced (AllMapsState's numbers).
  std::atomic<std::uint64_t> FAnnouncedRender{0};
  // The last render a pass summed completely.
  std::atomic<std::uint64_t> FSummedRender{0};
  // Wakes the sum pass: a cabinet's maps are calculated, the interface has
  // shown the pass's progress, or the pass is asked to stop.
  TWakeup FSumWakeup;
  // The pass's pauses: up to `ms` for `ready` (none: the whole time), less
  // when this is the sum thread and it is asked to stop. Returns ready().
  bool SumPassWait(std::int64_t ms, const std::function<bool()>& ready = nullptr);
  int FPauseDepth = 0;
  std::uint64_t FPauseCount = 0;
  int FStartHoldDepth = 0;
  // Starts to make once no pause or hold is left.
  bool FSumStartHeld = false;
  std::vector<TCabinet*> FHeldCabinetStarts;
  // Shared with every cabinet's slots, which count in it as they come and go.
  std::shared_ptr<TMapsToMake> FMapsToMake = std::make_shared<TMapsToMake>();
  TZonePass FZonesToSum;
  TZonePass FZonesCleared;
  void HoldCabinetStart(TCabinet& cabinet);
  void MakeHeldStarts();
  void StartHeldCabinets(const std::vector<TCabinet*>& held);
  // The cabinets a pause stopped in their run; their interruption ends
  // with it.
  std::vector<TCabinet*> FPausedCabinets;
  void EndCabinetInterruptions();
  std::vector<TCabinet*> CabinetsStillIn(const std::vector<TCabinet*>& asked) const;
  bool FFreed = false;
  std::vector<int> FFreqToPoint;

  int FFreqToEvaluate = 1000;
  TMappingBands FMappingBandsType = TMappingBands::mbOneOctave;
  TPressureSumType FPressureSumType = TPressureSumType::zeaComplexSum;
  std::atomic<bool> FIsComplexSum{true};
  std::atomic<bool> FAvoidPhaseAliasing{true};
  std::atomic<int> FMaxFreqNoAliasing{115};
  std::atomic<TRenderQuality> FRenderQuality{TRenderQuality::zeaMedium};
  std::atomic<bool> FSPLNormalized{true};
  std::atomic<bool> FContinuousRender{true};
  bool FOnlyPhase = false;
  bool FZeroPhaseStart = false;
  bool FIdealSpeaker = false;
  TViewType FViewType = TViewType::zeaSideView;
  TGenNoiseType FGenNoiseType = TGenNoiseType::zeaPinkNoise;
  int FMappingColorsRes = 100;
  float FMaxUsagePercent = 0.9f;
  TWeightening FMicWeightening = TWeightening::unWeigthed;
  bool FIsProjectModified = false;
};

}  // namespace lumira
