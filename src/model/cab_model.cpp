/*
 * Implements the library loudspeaker model. The constructor gives the model its own DSP grid at
 * 1/6-octave bands, one source point, one polar set and a 1-degree resolution, and sizes the
 * balloon before Reset renames the sets. The polar setters store the new counts, resize the
 * balloon through GiveLengthToPolars, and put the old counts back when that fails. The metre
 * setters clamp into the venue and derive map pixels. Presets are appended to the list and erased
 * from it by pointer.
 */
#include "model/cab_model.h"

#include <algorithm>

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"
#include "platform/logger.h"

namespace lumira {

TCabModel::TCabModel(const TPhysicalSpace& physicalSpace, TAcousticProject* owner)
    : TLibraryModelBase(physicalSpace, owner),
      FDSPSpace(std::make_unique<TDSPSpace>()) {
  // The grid is set up first because the sources below are created on it and sizing the balloon
  // reads its frequency point count.
  FDSPSpace->SetBandPerOctave(TFreqBands::fbOneSixOctave);
  SetNSourcePoints(1);
  SetPolarResolutionDegrees(1);  // 180 slices of 360 measures, balloon sized
  // One properties entry, to match the default of one polar set.
  PolarProperties.push_back(std::make_unique<TPolarProperties>(0));
  Reset();
}

TCabModel::~TCabModel() = default;

void TCabModel::Reset() {
  LinkToDataSheet.clear();
  LinkToManual.clear();
  for (size_t i = 0; i < PolarProperties.size(); ++i) {
    TPolarProperties& set = *PolarProperties[i];
    set.LowFreqCutoff = 20;
    set.HiFreqCutoff = 20000;
    set.Name = TPolarProperties::DefaultName(static_cast<int32_t>(i));
    // Every set's ID becomes 0 here, after Create numbered them.
    set.ID = 0;
  }
  // Only the flange points are zeroed; the hinge and centre points keep their values.
  FTopFlangeAnchorPointXm = FTopFlangeAnchorPointYm = FTopFlangeAnchorPointZm = 0;
  FBotFlangeAnchorPointXm = FBotFlangeAnchorPointYm = FBotFlangeAnchorPointZm = 0;
}

// Only values above size are pulled in: 30 with size 25 gives 24, while 25 itself passes
// unchanged.
double TCabModel::ClampIntoVenue(double value, int size) const {
  if (value > size) return size - 1;
  if (value < 0) return 0;
  return value;
}

void TCabModel::StorePixels() {
  const double px = FPhysicalSpace.PixelToMeters();
  FXp = FXm / px;
  FZp = FZm / px;
  // Yp counts down from the venue top: a height of 10, Ym of 2 and 0.05 m per pixel give 200 - 40
  // = 160.
  FYp = FPhysicalSpace.VenueHeightVer() / px - FYm / px;
}

void TCabModel::SetXm(double value) {
  // An unchanged value returns before clamping, so the pixels are not refreshed.
  if (value == FXm) return;
  FXm = ClampIntoVenue(value, FPhysicalSpace.VenueLength());
  StorePixels();
}

void TCabModel::SetYm(double value) {
  if (value == FYm) return;
  FYm = ClampIntoVenue(value, FPhysicalSpace.VenueHeightVer());
  StorePixels();
}

void TCabModel::SetZm(double value) {
  if (value == FZm) return;
  FZm = ClampIntoVenue(value, FPhysicalSpace.VenueWidthHor());
  StorePixels();
}

void TCabModel::RefreshModelPixels() {
  const double px = FPhysicalSpace.PixelToMeters();
  FXp = FXm / px;
  FYp = FYm / px;
  FZp = FZm / px;
  for (auto& source : SourcePoint) source->RecalcPixelsRel();
}

void TCabModel::SetNOriginCenters(int value) {
  if (value < 0) return;
  OriginCenters.resize(static_cast<size_t>(value));
}

void TCabModel::SetNSourcePoints(int value) {
  if (value <= 0 || value == NSourcePoints()) return;
  // Shrinking keeps the first sources; growing keeps them all and appends, so going from 3 to 5
  // adds two.
  SourcePoint.resize(static_cast<size_t>(std::min(value, NSourcePoints())));
  while (NSourcePoints() < value) {
    SourcePoint.push_back(std::make_unique<TSourcePoint>(FDSPSpace.get(), FPhysicalSpace,
                                                         FMyAcousticProject, nullptr));
  }
}

bool TCabModel::GiveLengthToPolars() {
  return PolarData.Resize(FNPolarSets, FNElevationSlices, FNAzimuthMeasures,
                          FDSPSpace->NRealFreqPoints());
}

bool TCabModel::SetNPolarSets(int value) {
  if (value <= 0 || value == FNPolarSets) return true;
  const int old = FNPolarSets;
  // The count is stored before sizing because GiveLengthToPolars reads the members; the properties
  // list changes only after success, so it stays at one entry per set.
  FNPolarSets = value;
  if (!GiveLengthToPolars()) {
    FNPolarSets = old;
    return false;
  }
  PolarProperties.resize(static_cast<size_t>(std::min(value, old)));
  while (static_cast<int>(PolarProperties.size()) < value) {
    PolarProperties.push_back(
        std::make_unique<TPolarProperties>(static_cast<int32_t>(PolarProperties.size())));
  }
  return true;
}

bool TCabModel::SetPolarResolutionDegrees(int value) {
  // Zero counts as no change and succeeds, while a negative value fails.
  if (value == 0 || value == FPolarResolutionDegrees) return true;
  // Beyond 180 degrees a balloon would have no slice at all.
  if (value < 0 || value > 180) return false;
  const int oldSlices = FNElevationSlices;
  const int oldMeasures = FNAzimuthMeasures;
  // For example, 7 degrees gives 25 slices and 51 measures (truncated); the degree value is stored
  // only once the balloon is sized.
  FNElevationSlices = 180 / value;
  FNAzimuthMeasures = 360 / value;
  if (!GiveLengthToPolars()) {
    FNElevationSlices = oldSlices;
    FNAzimuthMeasures = oldMeasures;
    return false;
  }
  FPolarResolutionDegrees = value;
  return true;
}

bool TCabModel::SetNPolarElevSlices(int value) {
  if (value == 0 || value == FNElevationSlices) return true;
  if (value < 0) return false;
  const int old = FNElevationSlices;
  // Unlike the resolution setter, this leaves PolarResolutionDegrees as it was.
  FNElevationSlices = value;
  if (GiveLengthToPolars()) return true;
  FNElevationSlices = old;
  return false;
}

bool TCabModel::SetNPolarAzMeasures(int value) {
  if (value == 0 || value == FNAzimuthMeasures) return true;
  if (value < 0) return false;
  const int old = FNAzimuthMeasures;
  FNAzimuthMeasures = value;
  if (GiveLengthToPolars()) return true;
  FNAzimuthMeasures = old;
  return false;
}

void TCabModel::GiveLengthToPresetsTransferF() {
  for (const auto& preset : DSPPresets) {
    for (const auto& tf : preset->EQTransferFunction) tf->GiveLengthToResponse();
  }
}

float TCabModel::MaxDbuGlobal() const {
  float best = 0;
  for (const auto& set : PolarProperties) best = std::max(best, set->MaxDbuSPL);
  return best;
}

std::vector<std::string> TCabModel::GetInternalPresetNames() const {
  std::vector<std::string> names;
  names.reserve(DSPPresets.size());
  for (const auto& preset : DSPPresets) {
    names.push_back(std::to_string(preset->NumberID) + " : " + preset->Name);
  }
  return names;
}

std::shared_ptr<TUserPreset> TCabModel::AddUserPreset() {
  Logger::Log(
      "---------------------CabModel.AddUseProcess "
      "------------------------------------------");
  auto preset = std::make_shared<TUserPreset>(FDSPSpace.get());
  DSPPresets.push_back(preset);
  // NumberID is the list length after the append, so the first preset is 1 and is named "No Name
  // 1".
  preset->NumberID = NDSPPresets();
  preset->SetNSourcePoints(NSourcePoints());
  preset->Name = "No Name " + std::to_string(preset->NumberID);
  return preset;
}

void TCabModel::DeleteUserPreset(const TUserPreset* preset) {
  // Matches by pointer identity; a pointer that is not in the list removes nothing.
  std::erase_if(DSPPresets, [preset](const auto& p) { return p.get() == preset; });
}

}  // namespace lumira
