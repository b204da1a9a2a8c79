// The static block of a project file.
#include "projectio/settings_records.h"

#include "document/layer_list.h"
#include "document/object_bound.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

// Numbers of values in each enumeration; `OrdinalOr` keeps the current value for a stored byte at
// or above its count.
constexpr int kMappingBandsCount = 6;
constexpr int kRenderQualityCount = 5;
constexpr int kViewTypeCount = 4;
constexpr int kPressureSumCount = 2;
constexpr int kWeighteningCount = 3;

// Booleans are stored as one byte, 1 or 0; `ApplyStaticData` reads any nonzero byte as true.
uint8_t Flag(bool value) { return value ? 1 : 0; }
uint8_t Ordinal(auto value) { return static_cast<uint8_t>(value); }

// For example, a count of 300 gives "The distribution step (300) above 255".
FileStatus TooMany(const char* what, int count) {
  return FileStatus::InvalidData(std::string(what) + " (" + std::to_string(count) + ") above 255");
}

void FillTexts(const TAcousticProject& project, rPRJStaticDataFile& block) {
  block.InstallationName.SetText(project.InstallationName);
  block.GPSCoordinates.SetText(project.GPSCoordinates);
  block.PRJCreatedBy.SetText(project.PRJCreatedBy);
  block.PRJDescription.SetText(project.PRJDescription);
}

void FillPrediction(const TAcousticProject& project, rPRJStaticDataFile& block) {
  const TPhysicalSpace& space = project.PhysicalSpace();
  block.VenueLength.Set(space.VenueLength());
  block.VenueHeightVer.Set(space.VenueHeightVer());
  block.VenueWidthHor.Set(space.VenueWidthHor());
  block.MappingColorsRes.Set(project.MappingColorsRes());
  block.MappingBandsType = Ordinal(project.MappingBandsType());
  block.FreqToEvaluate.Set(project.FreqToEvaluate());
  block.SelectedFreqPoint.Set(space.SelectedFreqPoint);
  block.ViewType = Ordinal(project.ViewType());
  block.OnlyPhase = Flag(project.OnlyPhase());
  block.ZeroPhaseStart = Flag(project.ZeroPhaseStart());
  block.IdealSpeaker = Flag(project.IdealSpeaker());
  block.ContinuousRender = Flag(project.ContinuousRender());
  block.RefreshTimeMsec.Set(project.RefreshTimeMsec);
  block.RenderQuality = Ordinal(project.RenderQuality());
  block.SPLNormalized = Flag(project.SPLNormalized());
  block.MaxdBSPL.Set(project.MaxdBSPL);
  block.RangedBSPL.Set(project.RangedBSPL);
  block.MaxPhase.Set(project.MaxPhase);
  block.MinPhase.Set(project.MinPhase);
  block.PressureSumType = Ordinal(project.PressureSumType());
  // `MaxAuto` is filled from the same getter as `SPLNormalized`.
  block.MaxAuto = Flag(project.SPLNormalized());
  block.GenNoiseType = Ordinal(project.GenNoiseType());
  block.GenGain.Set(project.GenGain);
  block.AvoidPhaseAliasing = Flag(project.AvoidPhaseAliasing());
  block.Weighting = Ordinal(project.MicWeightening());
  block.ZonasCrecenParriba = Flag(project.ZonasCrecenParriba);
}

void FillCounts(const TAcousticProject& project, const TLayerList& layers, const TWindowSettings& window,
                rPRJStaticDataFile& block) {
  // Counts are written from the live model, so the block describes the records written beside it.
  block.NCabsInProject.Set(project.TotalCabinets());
  block.NCabinets.Set(project.NCabinets());
  block.NCabArrays.Set(project.NCabArrays());
  block.NMappingZones.Set(project.NMappingZones());
  block.NMics.Set(project.NMics());
  block.NCamerasUser.Set(window.NCamerasUser);
  block.NLights.Set(window.NLights);
  block.NDSPProcess.Set(project.NDSPProcess());
  block.NSubArrangements.Set(project.NSubArrangements());
  block.NLayers.Set(layers.Count());
  block.NOrnaments.Set(project.NOrnaments());
  block.NClusters.Set(project.NClusters());
  // The active layer is stored by its `NumID`, not by its place in the list.
  block.ActiveLayer.Set(layers.SelectedLayer().NumID());
  block.NBeams = static_cast<uint8_t>(project.NBeamSteerings());
  block.NOverlays = static_cast<uint8_t>(project.NOverlays());
}

}  // namespace

FileStatus FillStaticData(const TAcousticProject& project, const TLayerList& layers, const TWindowSettings& window,
                          rPRJStaticDataFile& block) {
  // The adding paths refuse these already; this guards the one byte each.
  if (project.NBeamSteerings() > kMostColumns) {
    return FileStatus::InvalidData(TooManyColumnsText(project.NBeamSteerings()));
  }
  if (project.NOverlays() > kMostOverlays) return FileStatus::InvalidData(TooManyOverlaysText(project.NOverlays()));
  // The step is stored in one byte, so it must lie in 0..255. The check comes before `block` is
  // reset, so a refused block is left untouched.
  if (window.DistributionStepsdB < 0 || window.DistributionStepsdB > 255) {
    return TooMany("The distribution step", window.DistributionStepsdB);
  }
  // Resets the block so that any field not filled below holds its default rather than a value from
  // an earlier fill.
  block = rPRJStaticDataFile{};
  FillTexts(project, block);
  FillPrediction(project, block);
  FillCounts(project, layers, window, block);
  block.ColorMapStepsdB.Set(window.ColorMapStepsdB);
  block.MappingColors.SetText(window.MappingColors);
  block.DistributionStepsdB = static_cast<uint8_t>(window.DistributionStepsdB);
  // The four cameras are stored in the order side, top, 3D, front; `ApplyStaticData` reads them
  // back in the same order.
  block.CameraSide = window.Cameras[0];
  block.CameraTop = window.Cameras[1];
  block.Camera3D = window.Cameras[2];
  block.CameraFront = window.Cameras[3];
  return FileStatus::Ok();
}

void ApplyStaticData(const rPRJStaticDataFile& block, TAcousticProject& project, TWindowSettings& window) {
  project.InstallationName = block.InstallationName.Text();
  project.GPSCoordinates = block.GPSCoordinates.Text();
  project.PRJCreatedBy = block.PRJCreatedBy.Text();
  project.PRJDescription = block.PRJDescription.Text();
  project.ZonasCrecenParriba = block.ZonasCrecenParriba != 0;
  TPhysicalSpace& space = project.PhysicalSpace();
  space.SetVenueLength(block.VenueLength.Get());
  space.SetVenueHeightVer(block.VenueHeightVer.Get());
  space.SetVenueWidthHor(block.VenueWidthHor.Get());
  // Only a resolution above 0 replaces the current one.
  if (block.MappingColorsRes.Get() > 0) project.SetMappingColorsRes(block.MappingColorsRes.Get());
  project.SetMappingBandsType(OrdinalOr(block.MappingBandsType, kMappingBandsCount, project.MappingBandsType()));
  project.SetFreqToEvaluate(block.FreqToEvaluate.Get());
  const int point = block.SelectedFreqPoint.Get();
  // A point outside the frequency table gives 0. With a table of 10 points, a stored 12 or -1 both
  // give 0.
  space.SelectedFreqPoint = point >= 0 && point < static_cast<int>(space.FreqsNormalized.size()) ? point : 0;
  project.SetViewType(OrdinalOr(block.ViewType, kViewTypeCount, project.ViewType()));
  project.SetOnlyPhase(block.OnlyPhase != 0);
  project.SetZeroPhaseStart(block.ZeroPhaseStart != 0);
  project.SetIdealSpeaker(block.IdealSpeaker != 0);
  project.RefreshTimeMsec = block.RefreshTimeMsec.Get();
  project.SetRenderQuality(OrdinalOr(block.RenderQuality, kRenderQualityCount, project.RenderQuality()));
  // Reads the render quality back after it was set, so the cell size follows the accepted quality,
  // not a rejected stored byte.
  space.StorePixelToMeters(RenderQualityCellSize(project.RenderQuality()));
  project.SetSPLNormalized(block.SPLNormalized != 0);
  project.MaxdBSPL = block.MaxdBSPL.Get();
  // Holds the range to 6..54 dB: a stored 60 gives 54 and a stored 2 gives 6.
  project.RangedBSPL = ClampStored(block.RangedBSPL.Get(), kMinLevelRange, kMaxLevelRange);
  window.ColorMapStepsdB = block.ColorMapStepsdB.Get();
  window.MappingColors = block.MappingColors.Text();
  // Applied after `SPLNormalized`, so the stored `MaxAuto` byte decides the final setting.
  project.SetSPLNormalized(block.MaxAuto != 0);
  project.SetPressureSumType(OrdinalOr(block.PressureSumType, kPressureSumCount, project.PressureSumType()));
  project.SetAvoidPhaseAliasing(block.AvoidPhaseAliasing != 0);
  project.MaxPhase = block.MaxPhase.Get();
  project.MinPhase = block.MinPhase.Get();
  project.SetMicWeightening(OrdinalOr(block.Weighting, kWeighteningCount, project.MicWeightening()));
  // 0 gives 3, the default `TWindowSettings` also uses.
  window.DistributionStepsdB = block.DistributionStepsdB == 0 ? 3 : block.DistributionStepsdB;
  window.NCamerasUser = block.NCamerasUser.Get();
  window.NLights = block.NLights.Get();
  window.Cameras = {block.CameraSide, block.CameraTop, block.Camera3D, block.CameraFront};
}

}  // namespace lumira
