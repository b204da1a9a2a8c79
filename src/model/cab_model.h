#pragma once
// Library description of one loudspeaker model: identity, size and mass,
// anchor points, acoustic sources, measured directivity (the polar balloon),
// internal DSP presets and the rules for joining it in arrays and clusters.
//
// Models are shared: the registry and every cabinet built on a model hold a
// std::shared_ptr to it, so rebuilding the registry never leaves a cabinet
// pointing at a freed model.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dsp/measure_system_brand.h"
#include "model/library_model_base.h"
#include "model/model_enums.h"
#include "model/polar_balloon.h"
#include "model/polar_properties.h"
#include "model/source_point.h"
#include "model/user_preset.h"
#include "platform/interface_links.h"

namespace lumira {

class TAcousticProject;
class TDSPSpace;
class TPhysicalSpace;

// A named origin point of a model (metres); the file record of the same
// point is rOriginCenterPoint (files/cabinet_file.h).
struct TOriginCenterPoint {
  static constexpr size_t kNameCapacity = 25;
  double X = 0;
  double Y = 0;
  double Z = 0;
  std::string Name;  // at most kNameCapacity characters
  std::array<uint8_t, 70> NewData{};  // reserved
};

class TCabModel : public TLibraryModelBase {
public:
  TCabModel(const TPhysicalSpace& physicalSpace, TAcousticProject* owner);
  ~TCabModel();
  TCabModel(const TCabModel&) = delete;
  TCabModel& operator=(const TCabModel&) = delete;

  // Clears the document links, renames every polar set and resets its
  // cut-offs and ID, and zeroes the flange points.
  void Reset();

  // --- Identity -----------------------------------------------------------
  const std::string& Comments() const { return FComments; }
  void SetComments(std::string v) { FComments = std::move(v); }
  const std::string& CreatedBy() const { return FCreatedBy; }
  void SetCreatedBy(std::string v) { FCreatedBy = std::move(v); }
  TMeasureSystemBrand PolarSourceType() const { return FPolarSourceType; }
  void SetPolarSourceType(TMeasureSystemBrand v) { FPolarSourceType = v; }

  // --- Geometry (metres, radians) ------------------------------------------
  // Centre point; clamped into the venue (above a size: size - 1; below 0:
  // 0) and mirrored in map pixels, Yp counted down from the venue top.
  double Xm() const { return FXm; }
  double Ym() const { return FYm; }
  double Zm() const { return FZm; }
  void SetXm(double value);
  void SetYm(double value);
  void SetZm(double value);
  double Xp() const { return FXp; }
  double Yp() const { return FYp; }
  double Zp() const { return FZp; }
  // The project's refresh after a cell-size change: each pixel value is the
  // metre value over the cell size (Yp then counts up, unlike the setters),
  // then every source recomputes its relative pixels.
  void RefreshModelPixels();

  double AcousticCenterXm() const { return FAcousticCenterXm; }
  double AcousticCenterYm() const { return FAcousticCenterYm; }
  double AcousticCenterZm() const { return FAcousticCenterZm; }
  void SetAcousticCenterXm(double v) { FAcousticCenterXm = v; }
  void SetAcousticCenterYm(double v) { FAcousticCenterYm = v; }
  void SetAcousticCenterZm(double v) { FAcousticCenterZm = v; }
  double AcousticRotationRadX() const { return FAcousticRotationRadX; }
  double AcousticRotationRadY() const { return FAcousticRotationRadY; }
  double AcousticRotationRadZ() const { return FAcousticRotationRadZ; }
  void SetAcousticRotationRadX(double v) { FAcousticRotationRadX = v; }
  void SetAcousticRotationRadY(double v) { FAcousticRotationRadY = v; }
  void SetAcousticRotationRadZ(double v) { FAcousticRotationRadZ = v; }

  // Hinge points joining cabinets in a line array.
  double FrontTopRotPointXm() const { return FFrontTopAnchorPointXm; }
  double FrontTopRotPointYm() const { return FFrontTopAnchorPointYm; }
  double FrontTopRotPointZm() const { return FFrontTopAnchorPointZm; }
  double FrontBotRotPointXm() const { return FFrontBotAnchorPointXm; }
  double FrontBotRotPointYm() const { return FFrontBotAnchorPointYm; }
  double FrontBotRotPointZm() const { return FFrontBotAnchorPointZm; }
  double BackTopRotPointXm() const { return FBackTopAnchorPointXm; }
  double BackTopRotPointYm() const { return FBackTopAnchorPointYm; }
  double BackTopRotPointZm() const { return FBackTopAnchorPointZm; }
  double BackBotRotPointXm() const { return FBackBotAnchorPointXm; }
  double BackBotRotPointYm() const { return FBackBotAnchorPointYm; }
  double BackBotRotPointZm() const { return FBackBotAnchorPointZm; }
  void SetFrontTopRotPointXm(double v) { FFrontTopAnchorPointXm = v; }
  void SetFrontTopRotPointYm(double v) { FFrontTopAnchorPointYm = v; }
  void SetFrontTopRotPointZm(double v) { FFrontTopAnchorPointZm = v; }
  void SetFrontBotRotPointXm(double v) { FFrontBotAnchorPointXm = v; }
  void SetFrontBotRotPointYm(double v) { FFrontBotAnchorPointYm = v; }
  void SetFrontBotRotPointZm(double v) { FFrontBotAnchorPointZm = v; }
  void SetBackTopRotPointXm(double v) { FBackTopAnchorPointXm = v; }
  void SetBackTopRotPointYm(double v) { FBackTopAnchorPointYm = v; }
  void SetBackTopRotPointZm(double v) { FBackTopAnchorPointZm = v; }
  void SetBackBotRotPointXm(double v) { FBackBotAnchorPointXm = v; }
  void SetBackBotRotPointYm(double v) { FBackBotAnchorPointYm = v; }
  void SetBackBotRotPointZm(double v) { FBackBotAnchorPointZm = v; }

  // Flange points (zeroed by Reset).
  double TopFlangePointXm() const { return FTopFlangeAnchorPointXm; }
  double TopFlangePointYm() const { return FTopFlangeAnchorPointYm; }
  double TopFlangePointZm() const { return FTopFlangeAnchorPointZm; }
  double BotFlangePointXm() const { return FBotFlangeAnchorPointXm; }
  double BotFlangePointYm() const { return FBotFlangeAnchorPointYm; }
  double BotFlangePointZm() const { return FBotFlangeAnchorPointZm; }
  void SetTopFlangePointXm(double v) { FTopFlangeAnchorPointXm = v; }
  void SetTopFlangePointYm(double v) { FTopFlangeAnchorPointYm = v; }
  void SetTopFlangePointZm(double v) { FTopFlangeAnchorPointZm = v; }
  void SetBotFlangePointXm(double v) { FBotFlangeAnchorPointXm = v; }
  void SetBotFlangePointYm(double v) { FBotFlangeAnchorPointYm = v; }
  void SetBotFlangePointZm(double v) { FBotFlangeAnchorPointZm = v; }

  int NOriginCenters() const { return static_cast<int>(OriginCenters.size()); }
  // Stores the count and resizes OriginCenters (negative counts: ignored).
  void SetNOriginCenters(int value);

  // --- Sources and directivity --------------------------------------------
  int NSourcePoints() const { return static_cast<int>(SourcePoint.size()); }
  // 0, negative or the current count change nothing; surplus templates are
  // released, new ones created on the model's grid with no cabinet.
  void SetNSourcePoints(int value);

  int NPolarSets() const { return FNPolarSets; }
  // 0, negative or the current count change nothing; the balloon is
  // resized, surplus set properties released, new ones get ID = index.
  // Returns false (nothing changed) when the balloon cannot be sized.
  bool SetNPolarSets(int value);
  int PolarResolutionDegrees() const { return FPolarResolutionDegrees; }
  // Slices = trunc(180 / value), measures = trunc(360 / value); values
  // outside 1..180 are ignored (they leave no slice).
  bool SetPolarResolutionDegrees(int value);
  int NPolarElevSlices() const { return FNElevationSlices; }
  bool SetNPolarElevSlices(int value);
  int NPolarAzMeasures() const { return FNAzimuthMeasures; }
  bool SetNPolarAzMeasures(int value);
  // Sizes the balloon to the counts and the grid's point count, keeping the
  // values that remain in range. False when it cannot be allocated.
  bool GiveLengthToPolars();
  // Sizes the responses of every preset's transfer functions to the grid.
  void GiveLengthToPresetsTransferF();
  // Largest MaxDbuSPL over the polar sets, starting from 0.
  float MaxDbuGlobal() const;

  // --- Presets ------------------------------------------------------------
  int NDSPPresets() const { return static_cast<int>(DSPPresets.size()); }
  // One line per preset, "<NumberID> : <Name>", in list order.
  std::vector<std::string> GetInternalPresetNames() const;
  // Appends a new preset with one transfer function per source.
  std::shared_ptr<TUserPreset> AddUserPreset();
  // Removes the preset; a cabinet still holding it keeps its own reference.
  void DeleteUserPreset(const TUserPreset* preset);

  // --- Links ----------------------------------------------------------------
  // The model's own grid (1/6-octave bands) of the balloon and the presets.
  TDSPSpace& DSPSpace() { return *FDSPSpace; }
  const TDSPSpace& DSPSpace() const { return *FDSPSpace; }

  // --- Plain fields ---------------------------------------------------------
  std::string FileName;
  std::string LinkToDataSheet;
  std::string LinkToManual;
  int ModelID = 0;  // index in the registry
  TModel3D* Object3D = nullptr;  // interface's 3D object; not owned
  bool HasModelPicture = false;
  bool HasSerieLogo = false;
  bool HasManufacturerLogo = false;
  std::string DefaultCoverageText;
  std::string SecondCoverageText;
  int CoverageH = 0;
  int CoverageV = 0;

  double Weight = 0;
  double Width = 0;
  double Height = 0;
  double Depth = 0;
  bool IsPasive = true;
  bool HasTopFlange = false;
  bool HasBotFlange = false;
  std::vector<TOriginCenterPoint> OriginCenters;

  std::vector<std::unique_ptr<TSourcePoint>> SourcePoint;  // templates
  TPolarBalloon PolarData;  // [set][slice][measure] x grid frequency
  std::vector<std::unique_ptr<TPolarProperties>> PolarProperties;
  int NImportElevPolarSlices = 0;
  int NImportAzPolarMeasures = 0;
  TZePolarSymetry PolarSourceSymetry = TZePolarSymetry::zeFullSphere;
  bool IsWrappedPhase = false;
  bool UseRealPhase = true;

  std::vector<std::shared_ptr<TUserPreset>> DSPPresets;
  int DefaultPreset = 1;
  bool IsNormalizedPresetReference = false;
  bool IsEmbebedPresetInMeasures = false;
  bool IsMultiPreset = false;
  bool UseMeasSetReference = false;
  uint8_t RefSetSPL = 1;
  uint8_t RefSetLatency = 1;
  int ADDASampleLatency = 0;

  TCabPlacement DefaultPlacement = TCabPlacement::zeaVertical;
  TCabinetType CabinetType = TCabinetType::zeaCabinet;
  TJoinType JoinType = TJoinType::zeaFrontJoin;
  TDirRotation DirectionOfRotation = TDirRotation::zeaClockwise;
  bool CanChangeDirectionFlown = false;
  bool CanChangeDirectionStack = false;
  bool AllowFly = false;
  bool AllowStack = false;
  bool AllowHorizCluster = false;
  bool AllowVertCluster = true;
  bool AllowHornRotation = false;
  int SourceOfHornRotation = 0;

  std::vector<double> AllowedAnglesFlown;  // degrees
  std::vector<double> AllowedAnglesFirstCabFlown;
  std::vector<double> AllowedAnglesStack;
  std::vector<double> AllowedAnglesFirstCabStack;
  std::vector<double> AllowedAnglesBotFlange;
  std::vector<double> AllowedAnglesHCluster;
  std::vector<double> AllowedAnglesFirstCabHCluster;
  int NAnglesFlown = 0;
  int NAnglesOnFirstCabFlown = 0;
  int NAnglesStack = 0;
  int NAnglesOnFirstCabStack = 0;
  int NAnglesBotFlange = 0;
  int NAnglesHCluster = 0;
  int NAnglesOnFirstCabHCluster = 0;
  int MaxSupCabsFlown = 0;
  int MaxSupCabsStacked = 0;
  int MaxSupCabsHCluster = 0;

  int NTopAssemblies = 0;
  std::vector<std::string> AllowedTopAssemblies;
  int NBotAssemblies = 0;
  std::vector<std::string> AllowedBotAssemblies;
  std::vector<std::string> AllowedTopVariant;
  std::vector<std::string> AllowedBotVariant;
  std::vector<int32_t> AllowedTopIfParentIsLessThan;
  std::vector<int32_t> AllowedBotIfParentIsLessThan;
  int NTopAdapters = 0;
  std::vector<std::string> TopAdapters;
  int NBotAdapters = 0;
  std::vector<std::string> BotAdapters;
  std::vector<uint8_t> MinCabsToUseTopAdapters;
  std::vector<uint8_t> MinCabsToUseBotAdapters;
  int NTopRigFrames = 0;
  std::vector<std::string> TopRigFrame;
  int NBotRigFrames = 0;
  std::vector<std::string> BotRigFrame;

  bool AllowsBeamSteering = false;
  TBeamProcessType BeamProcessType = TBeamProcessType::zeaFIRProcess;
  int FIRTapsPerSource = 0;

private:
  void StorePixels();
  double ClampIntoVenue(double value, int size) const;

  std::unique_ptr<TDSPSpace> FDSPSpace;

  std::string FComments;
  std::string FCreatedBy;
  TMeasureSystemBrand FPolarSourceType = TMeasureSystemBrand::msbInternalCapture;

  double FXm = 0, FYm = 0, FZm = 0;
  double FXp = 0, FYp = 0, FZp = 0;
  double FAcousticCenterXm = 0, FAcousticCenterYm = 0, FAcousticCenterZm = 0;
  double FAcousticRotationRadX = 0, FAcousticRotationRadY = 0, FAcousticRotationRadZ = 0;
  double FFrontTopAnchorPointXm = 0, FFrontTopAnchorPointYm = 0, FFrontTopAnchorPointZm = 0;
  double FFrontBotAnchorPointXm = 0, FFrontBotAnchorPointYm = 0, FFrontBotAnchorPointZm = 0;
  double FBackTopAnchorPointXm = 0, FBackTopAnchorPointYm = 0, FBackTopAnchorPointZm = 0;
  double FBackBotAnchorPointXm = 0, FBackBotAnchorPointYm = 0, FBackBotAnchorPointZm = 0;
  double FTopFlangeAnchorPointXm = 0, FTopFlangeAnchorPointYm = 0, FTopFlangeAnchorPointZm = 0;
  double FBotFlangeAnchorPointXm = 0, FBotFlangeAnchorPointYm = 0, FBotFlangeAnchorPointZm = 0;

  int FNPolarSets = 1;
  int FPolarResolutionDegrees = 0;
  int FNElevationSlices = 0;
  int FNAzimuthMeasures = 0;
};

}  // namespace lumira
