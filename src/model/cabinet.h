#pragma once
// One loudspeaker placed in the venue: a scene object built on a library
// model, with its placement, presets and DSP process, one map per zone,
// its acoustic sources (under a carrier child) and its own map thread.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/calc_state.h"
#include "engine/zone_data.h"
#include "engine/zone_maps.h"
#include "model/cab_model.h"
#include "model/model_enums.h"
#include "platform/interface_links.h"
#include "platform/thread_component.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TCabinetGroup;
class TMappingZone;
class TGenericDSPProcess;
class TPhysicalSpace;
class TUserPreset;
class TDummySource;
class TSingleBeam;
struct TAxisRay;
class TZoneTargets;

enum class TCabDirection : uint8_t { zeaNormalDir = 0, zeaInvertedDir = 1 };

class TCabinet : public TZeControl3D {
public:
  using TNotify = std::function<void(TCabinet& sender)>;

  // intPresetNumber is 1-based; a number the model does not have (a damaged
  // file) falls back to the model's default preset.
  TCabinet(TPhysicalSpace& physicalSpace, std::shared_ptr<TCabModel> cabModel, TAcousticProject* owner,
           const TPoint3D& position3D, const TPoint3D& rotation3D, bool isSelect, TCabPlacement placement,
           TGenericDSPProcess* extProcess, int intPresetNumber);
  ~TCabinet() override;
  std::string_view ClassName() const override { return "TCabinet"; }

  void Reset();
  // Stops and joins the map thread, then releases maps and sources. The
  // destructor calls it; safe to call twice.
  void FreeClass();

  // --- Model and DSP ---------------------------------------------------------
  const std::shared_ptr<TCabModel>& Model() const { return FModel; }
  void SetModel(std::shared_ptr<TCabModel> value);
  // Moves the cabinet onto a fresh copy of its model (a library rescan)
  // where it stands: the sources are rebuilt from the new model and the
  // internal preset is the one of the same number (else the default).
  void RelinkModel(std::shared_ptr<TCabModel> value);
  // The model's preset of this 1-based number, else its default preset,
  // else its first; null without presets.
  std::shared_ptr<TUserPreset> ModelPreset(int number) const;
  const std::shared_ptr<TUserPreset>& InternalDSPPreset() const { return FInternalDSPPreset; }
  void SetInternalDSPPreset(std::shared_ptr<TUserPreset> value);
  TGenericDSPProcess* ExternalDSPProcess() const { return FExternalDSPProcess; }
  void SetExternalDSPProcess(TGenericDSPProcess* value);
  int HornRotationIndex() const { return FHornRotationIndex; }
  // A model without a rotatable horn, or a horn source it does not have,
  // ignores the rotation of the source.
  void SetHornRotationIndex(int value);

  // --- Placement ---------------------------------------------------------------
  bool Active() const { return FActive.load(std::memory_order_relaxed); }
  void SetActive(bool value);
  TCabPlacement PlacementType() const { return FPlacementType; }
  void SetPlacementType(TCabPlacement value);
  TCabDirection CabDirection() const { return FCabDirection; }
  void SetCabDirection(TCabDirection value);
  double RotX() const { return FRotX; }
  void SetRotX(double value);

  double XpixAbs() const { return FXpixAbs; }
  double YpixAbs() const { return FYpixAbs; }
  double ZpixAbs() const { return FZpixAbs; }
  double AbsoluteRotationRadX() const { return FAbsRot[0]; }
  double AbsoluteRotationRadY() const { return FAbsRot[1]; }
  double AbsoluteRotationRadZ() const { return FAbsRot[2]; }
  void SetAbsoluteRotationRadX(double value);
  void SetAbsoluteRotationRadY(double value);
  void SetAbsoluteRotationRadZ(double value);
  double RelativeRotationRadX() const { return FRelRot[0]; }
  double RelativeRotationRadY() const { return FRelRot[1]; }
  double RelativeRotationRadZ() const { return FRelRot[2]; }
  double AbsoluteRotationY() const;  // degrees
  double AbsoluteRotationZ() const;

  bool IsLineArray() const { return MyCabArray != nullptr; }
  bool IsCluster() const { return MyCluster != nullptr; }

  // --- Calculation ---------------------------------------------------------------
  TCalcState MapState() const { return FMapState.load(std::memory_order_acquire); }
  void SetMapState(TCalcState value);
  // Stores the state alone (workers, and the interface thread where the
  // setter's effects are not wanted).
  void StoreMapState(TCalcState value) { FMapState.store(value, std::memory_order_release); }
  void NeedsReCalculate();
  void NeedsReCalculateMapInZone(int zoneIndex);
  void ExecuteMapThread(int fromSource);
  // Computes this cabinet's maps (one source or all, one zone or all).
  // False when the calculation was aborted or interrupted.
  bool GetMap3D(int fromSource, int zoneIndex);
  TThreadComponent& MapThread() { return *FMapThread; }
  // Stops the map thread and waits until it is quiet (interface thread).
  void StopMapThreadAndWait();
  // The map of zone z (below MapData.size()), made for the zone as it is
  // now when none was made (`made` tells).
  TZoneData& ZoneMap(std::size_t zone, bool& made);
  TZoneData& ZoneMap(std::size_t zone) {
    bool made = false;
    return ZoneMap(zone, made);
  }
  // Every zone's map made at once. A run makes the maps it computes as it
  // needs them; this is for those that read the maps before any run (the
  // tests of the maps' storage and summation).
  void MakeZoneMaps();

  // --- Scene notifications ----------------------------------------------------------
  void MatrixChanged() override;
  void RecalcAbsolute() override;
  void RotationChanged() override;
  void RotateXChanged() override;
  void RotateYChanged() override;
  void RotateZChanged() override;

  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  TDummySource* DummySource() const { return FDummySource; }
  // The X turn of the sources' carrier: the cabinet's own X rotation with
  // its placement (what the cabinet's mesh shows), degrees.
  double DummySourceRotationX() const;

  TZoneMaps MapData;
  std::vector<std::unique_ptr<TSourcePoint>> SourcePoints;
  std::vector<TSingleBeam*> SingleBeamList;  // single beams (not owned)
  TNotify OnReceiveMap;
  TCabinetGroup* MyCabArray = nullptr;
  TCabinetGroup* MyCluster = nullptr;
  const TDSPSpace* DSPSpace = nullptr;
  int NumberID = 0;
  double Latency_ms = 0;
  int ArrayCabinetPosID = 0;
  int ArrayElementPosID = 0;
  bool IsMovingOBJ3D = false;
  IEditorFrame* GraphicalInterface = nullptr;
  TControl3D* GraphicalObject = nullptr;
  std::atomic<bool> OnlyPhase{false};
  std::atomic<bool> NoPhase{false};
  std::atomic<bool> ZeroPhaseStart{false};
  std::atomic<bool> IdealSpeaker{false};
  double FTopAnchorAngleRad = 0, FBotAnchorAngleRad = 0;
  double FTopAnchorY = 0, FTopAnchorX = 0, FBotAnchorY = 0, FBotAnchorX = 0;

  // --- Axis hit point (where the acoustic axis meets a zone) -----------------
  // Recomputed when the project's CalcHitPointEnabled is on; the farthest
  // hit within 200 m along the axis wins. A pass over many sources gathers
  // the zones once (see TZoneTargets).
  void CalcHitPoint();
  void CalcHitPoint(const TZoneTargets& targets);
  TMappingZone* HitPointZoneThrow = nullptr;
  TVector3D HitPointLocalThrow{0, 0, 0, 0};
  TVector3D HitPointAbsThrow{0, 0, 0, 0};

  // Set while the project pauses its workers: the map calculation leaves at
  // its next check without touching any state.
  std::atomic<bool> InterruptRequested{false};

private:
  // Its acoustic axis in its own frame; none without a model.
  std::optional<TAxisRay> AcousticAxis() const;
  void MapThreadRun();
  void ApplyPlacementToDummy();
  void ApplyHornRotation();
  void RebuildSourcePoints();
  void PropagateAbsolute(int axis);
  void SetRelativeFromAngles(bool x, bool y, bool z);
  void ApplyAbsoluteFromParent(bool x, bool y, bool z);
  void QueueToInterface(std::function<void()> call);

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  std::shared_ptr<TCabModel> FModel;
  std::shared_ptr<TUserPreset> FInternalDSPPreset;
  TGenericDSPProcess* FExternalDSPProcess = nullptr;
  TDummySource* FDummySource = nullptr;
  std::unique_ptr<TThreadComponent> FMapThread;
  std::atomic<TCalcState> FMapState{TCalcState::zeaCalculated};
  std::atomic<bool> FActive{false};
  std::atomic<bool> FInitialCalc{true};
  std::atomic<int> FFromSourceTr{-1};
  TCabPlacement FPlacementType = TCabPlacement::zeaVertical;
  TCabDirection FCabDirection = TCabDirection::zeaNormalDir;
  int FHornRotationIndex = 0;
  double FRotX = 0;
  double FXpixAbs = 0, FYpixAbs = 0, FZpixAbs = 0;
  double FAbsRot[3] = {0, 0, 0};
  double FRelRot[3] = {0, 0, 0};
  bool FFreed = false;
  bool FConstructed = false;  // no recalculation requests while being built
};

}  // namespace lumira
