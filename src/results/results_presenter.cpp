// The results presenter's handlers.

#include "results/results_presenter.h"

#include <algorithm>
#include <string>

#include "engine/physical_space.h"
#include "settings/settings_store.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "platform/ui_queue.h"
#include "results/calculation_control.h"
#include "results/color_maps.h"
#include "results/level_scale.h"
#include "results/map_coloring.h"
#include "scene/environment.h"
#include "scene/smart_cursor.h"

namespace lumira {

TResultsPresenter::TResultsPresenter(TAcousticProject& project, TPhysicalSpace& space,
                                     TCalculationControl& calculation, TSettingsStore* settings)
    : project_(project), space_(space), calculation_(calculation), settings_(settings) {}

double TResultsPresenter::RangedB() const { return ClampLevelRange(project_.RangedBSPL); }

template <typename F>
void TResultsPresenter::WithEventsOff(F action) {
  const bool enabled = project_.EventsEnabled();
  project_.SetEventsEnabled(false);
  action();
  project_.SetEventsEnabled(enabled);
}

void TResultsPresenter::ShowMaxLevel(const std::string& text) {
  if (hooks_.MaxLevelShown) hooks_.MaxLevelShown(text);
}

// --- colour mapping ------------------------------------------------------------------

void TResultsPresenter::ReceiveAllMaps() {
  MessagePump().ProcessMessages();
  if (project_.AbortCalculation) return;
  if (project_.SPLNormalized()) WithEventsOff([this] { ShowMaxLevel(FormatGeneral(project_.GetMaxdBSPL())); });
  if (!project_.OnlyPhase()) {
    ApplySPLColorMapping();
  } else if (project_.NMappingZones() > 0) {
    ApplyPhaseColorMappingInZone(*project_.MappingZones.front());
    // The run has ended here too: the button must not stay busy.
    calculation_.UpdateRenderButton();
  }
  ShowMemoryInfo();
}

void TResultsPresenter::ApplySPLColorMapping() {
  IProgressBar* bar = project_.ProgressBar;
  IStatusLabel* status = project_.StatusLabel;
  if (bar != nullptr) {
    bar->SetMax(project_.NMappingZones());
    bar->SetValue(0);
  }
  for (const auto& zone : project_.MappingZones) {
    if (bar != nullptr) bar->SetValue(bar->Value() + 1);
    if (status != nullptr) status->SetText("Color Mapping in Zone : " + std::to_string(zone->ZoneIndexID));
    ApplySPLColorMappingInZone(*zone);
  }
  if (status != nullptr) status->SetText("");
  calculation_.UpdateRenderButton();
  ShowDistribution();
}

bool TResultsPresenter::ApplySPLColorMappingInZone(TMappingZone& zone) {
  const ISmartCursorRef cursor = TSmartCursor::HourGlass();
  const double maxBefore = project_.MaxdBSPL;
  const bool painted = PaintZoneLevels(project_, zone, RangedB());
  if (project_.MaxdBSPL != maxBefore) ShowMaxLevel(FormatGeneral(project_.MaxdBSPL));
  if (painted) DrawPaletteAxis();
  return painted;
}

bool TResultsPresenter::ApplyPhaseColorMappingInZone(TMappingZone& zone) {
  const ISmartCursorRef cursor = TSmartCursor::HourGlass();
  return PaintZonePhase(project_, zone);
}

bool TResultsPresenter::ChangeColorMap(std::string_view name) {
  const std::optional<TColorMapTable> raw = ColorMapTable(name);
  if (!raw) return false;
  colorMapName_ = name;
  project_.SetMappingColorsRes(kColorMapRows);
  project_.MappingColors = SteppedColors(*raw, RangedB(), colorMapStepsdB_);
  FillPaletteBitmap(project_.MappingColors, palette_);
  if (hooks_.PaletteChanged) hooks_.PaletteChanged();
  ApplySPLColorMapping();
  return true;
}

void TResultsPresenter::ColorMapItemClick(int tag) {
  if (!ChangeColorMap(ColorMapNameOfItem(tag))) return;
  if (settings_ != nullptr) settings_->WriteMappingColors(tag);
}

void TResultsPresenter::ApplyCheckedColorMap() {
  const int tag = hooks_.CheckedColorMapItem ? hooks_.CheckedColorMapItem() : -1;
  ChangeColorMap(ColorMapNameOfItem(tag));
}

void TResultsPresenter::ColorStepsComboBoxChange(int index) {
  if (index < 0 || static_cast<size_t>(index) >= std::size(kColorStepsItems)) return;
  colorMapStepsdB_ = index == 0 ? 0 : StepsdBOfItemText(kColorStepsItems[static_cast<size_t>(index)]);
  if (settings_ != nullptr) settings_->WriteColorSteps(index);
  ApplyCheckedColorMap();
}

void TResultsPresenter::MaxdBuEditChange(std::string_view text) {
  if (!project_.EventsEnabled()) return;
  const std::optional<int> typed = MaxLevelFromText(text);
  if (!typed) return;
  const int level = std::max(*typed, maxLevelMinimum_);
  project_.MaxdBSPL = level;
  ShowMaxLevel(std::to_string(level));
  DrawPaletteAxis();
  ApplySPLColorMapping();
}

void TResultsPresenter::SetMaxLevelMinimum(int minimum) {
  maxLevelMinimum_ = std::clamp(minimum, kMinMaxLevel, kMaxMaxLevel);
}

void TResultsPresenter::SPLRangeBoxChange(double typed) {
  const double range = SnapLevelRange(typed);
  if (hooks_.RangeShown) hooks_.RangeShown(range);
  project_.RangedBSPL = range;
  DrawPaletteAxis();
  if (colorMapStepsdB_ < 1) {
    ApplySPLColorMapping();
  } else {
    ApplyCheckedColorMap();
  }
}

void TResultsPresenter::AutoScaleCheckBoxChange(bool checked) {
  project_.SetSPLNormalized(checked);
  project_.SetIsProjectModified(true);
}

void TResultsPresenter::ClearMappingColors() {
  for (const auto& zone : project_.MappingZones) {
    zone->IsMapCleared = false;
    zone->ClearMap();
  }
}

void TResultsPresenter::ShowMagnitude() {
  ColorMapItemClick(0);
  project_.SetOnlyPhase(false);
  project_.SetAllCabsNeedsCalculateMapsInZone(-1);
}

void TResultsPresenter::ShowPhase() {
  project_.SetOnlyPhase(true);
  WithEventsOff([this] { ChangeColorMap(kMapAltern); });
  project_.SetAllCabsNeedsCalculateMapsInZone(-1);
}

void TResultsPresenter::LevelScaleLoaded() {
  project_.RangedBSPL = RangedB();
  if (hooks_.RangeShown) hooks_.RangeShown(project_.RangedBSPL);
  ShowMaxLevel(FormatGeneral(project_.MaxdBSPL));
  DrawPaletteAxis();
}

void TResultsPresenter::DrawPaletteAxis() {
  if (hooks_.InitiatingSystem && hooks_.InitiatingSystem()) return;
  if (hooks_.LegendChanged) hooks_.LegendChanged();
}

TLegendScale TResultsPresenter::LegendScaleFor(double barHeight, double width, double topPadding) const {
  TLegendScale scale;
  scale.MaxdB = project_.MaxdBSPL;
  scale.RangedB = RangedB();
  scale.BarHeight = barHeight;
  scale.Width = width;
  scale.TopPadding = topPadding;
  return scale;
}

// --- distribution and memory ------------------------------------------------------

void TResultsPresenter::ShowDistribution(int stepsdB) {
  distribution_ = {};
  if (project_.NMappingZones() > 0) {
    const std::vector<const TMappingZone*> selected =
        hooks_.SelectedZones ? hooks_.SelectedZones() : std::vector<const TMappingZone*>{};
    const std::vector<const TZoneData*> maps = DistributionMaps(project_, selected);
    distribution_ = ComputeLevelDistribution(maps, {project_.MaxdBSPL, RangedB(), stepsdB}, project_.MappingColors);
  }
  if (hooks_.DistributionChanged) hooks_.DistributionChanged(distribution_);
}

void TResultsPresenter::DistributionComboBoxChange(std::string_view itemText) {
  const int steps = StepsdBOfItemText(itemText);
  if (steps <= 0) return;
  distributionStepsdB_ = steps;
  ShowDistribution();
  project_.SetIsProjectModified(true);
}

void TResultsPresenter::ShowMemoryInfo() {
  if (project_.IsCheckingMemory()) return;
  TMemoryFigures figures;
  figures.WorkingSetBytes = GetOwnProcessMemoryUsage();
  project_.RefreshMemoryStatus();
  figures.InstalledMB = project_.MemInstalled;
  figures.AvailableMB = project_.MemAvailable;
  figures.MaxMemoryToUseMB = project_.MaxMemoryToUse();
  figures.PixelToMeters = space_.PixelToMeters();
  figures.MapsMB = project_.CalcMemoryInAllMaps(figures.PixelToMeters);
  memory_ = MemoryReadout(figures);
  if (hooks_.MemoryChanged) hooks_.MemoryChanged(memory_);
}

}  // namespace lumira
