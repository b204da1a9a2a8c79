// The results presenter's handlers.

#include "results/results_presenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "document/project_document.h"
#include "engine/physical_space.h"
#include "settings/settings_store.h"
#include "model/acoustic_project.h"
#include "platform/logger.h"
#include "platform/number_text.h"
#include "platform/ui_queue.h"
#include "results/calculation_control.h"
#include "results/color_maps.h"
#include "results/level_scale.h"
#include "results/map_coloring.h"
#include "results/results_listener.h"
#include "results/zone_painter.h"
#include "scene/environment.h"
#include "scene/smart_cursor.h"

namespace lumira {

// Builds the picture worker with this presenter as its sink, so every finished picture comes back
// through PictureReady.
TResultsPresenter::TResultsPresenter(TProjectDocument& document, TPhysicalSpace& space,
                                     TCalculationControl& calculation, TSettingsStore* settings,
                                     IResultsDisplay& display)
    : document_(document),
      project_(document.Project()),
      space_(space),
      calculation_(calculation),
      settings_(settings),
      display_(display),
      pictures_(std::make_unique<TZonePictureWorker>(static_cast<IZonePictureSink&>(*this))) {
  // The style is copied before the presenter registers for zone sums, so a sum arriving at once is
  // painted with the project's colours and scale rather than the default style, whose Level flag
  // is false and paints nothing.
  KeepSumStyle();
  project_.SetZoneSumListener(this);
}

// Stops further ZoneSummed calls first, then joins the worker so no PictureReady can follow, and
// only then drops the queued calls that capture this presenter.
TResultsPresenter::~TResultsPresenter() {
  project_.RemoveZoneSumListener(this);
  pictures_.reset();
  UiQueue().RemoveQueued(this);
}

// Sent with no object: ReactionTo marks the render button and refreshes the memory read-out only
// for the Bands and Prediction bits, so the Display and Scale bits reach only the boxes that show
// them.
void TResultsPresenter::Publish(TFieldBits settings) const {
  document_.Publish({TChangeKind::SettingsChanged, {}, settings});
}

double TResultsPresenter::RangedB() const { return ClampLevelRange(project_.RangedBSPL); }

// Restores the earlier state rather than switching events back on, so nested calls keep them off
// until the outermost one ends; MaxdBuEditChange ignores input while they are off.
template <typename F>
void TResultsPresenter::WithEventsOff(F action) {
  const bool enabled = project_.EventsEnabled();
  project_.SetEventsEnabled(false);
  action();
  project_.SetEventsEnabled(enabled);
}

void TResultsPresenter::ShowMaxLevel(const std::string& text) { display_.ShowMaxLevel(text); }

// --- colour mapping ------------------------------------------------------------------

// The announcement asks for the pictures and ends the run; the figures
// (distribution and memory) follow as a queued call of their own, so that
// a frame read back meanwhile is shown between the two.
void TResultsPresenter::ReceiveAllMaps() {
  // An aborted run paints nothing and queues no figures.
  if (project_.AbortCalculation) return;
  // With auto-scale the box shows the project's computed maximum; events are off so filling the
  // box is not taken as typed input.
  if (project_.SPLNormalized()) WithEventsOff([this] { ShowMaxLevel(FormatGeneral(project_.GetMaxdBSPL())); });
  const bool level = !project_.OnlyPhase();
  // announcing_ is set only around this painting, so RequestPicture skips just the zones whose sum
  // already asked for an identical picture.
  if (level) {
    announcing_ = true;
    PaintAllZones();
    announcing_ = false;
  } else if (project_.NMappingZones() > 0) {
    // In phase mode only the first zone is painted.
    ApplyPhaseColorMappingInZone(*project_.MappingZones.front());
    // The run has ended here too: the button must not stay busy.
    calculation_.UpdateRenderButton();
  }
  // Painting may have raised the maximum to its minimum, so the sum thread's style is copied again
  // afterwards.
  KeepSumStyle();
  QueueFigures(level);
}

void TResultsPresenter::QueueFigures(bool distribution) {
  // The render counter is captured now and compared when the queued call runs.
  const std::uint64_t render = project_.AllMapsState.Render();
  UiQueue().Queue(
      [this, distribution, render] {
        // A render requested since reads maps about to change, and shows
        // its own figures when it is announced.
        if (render != project_.AllMapsState.Render()) return;
        if (distribution) ShowDistribution();
        ShowMemoryInfo();
      },
      this);
}

void TResultsPresenter::ApplySPLColorMapping() {
  PaintAllZones();
  ShowDistribution();
}

void TResultsPresenter::PaintAllZones() {
  IProgressBar* bar = project_.ProgressBar;
  IStatusLabel* status = project_.StatusLabel;
  if (bar != nullptr) {
    bar->SetMax(project_.NMappingZones());
    bar->SetValue(0);
  }
  for (const auto& zone : project_.MappingZones) {
    if (bar != nullptr) bar->SetValue(bar->Value() + 1);
    // Increments before each zone, so after the loop the bar stands at the zone count.
    if (status != nullptr) status->SetText("Color Mapping in Zone : " + std::to_string(zone->ZoneIndexID));
    ApplySPLColorMappingInZone(*zone);
  }
  if (status != nullptr) status->SetText("");
  KeepSumStyle();
  calculation_.UpdateRenderButton();
}

bool TResultsPresenter::ApplySPLColorMappingInZone(TMappingZone& zone) {
  // A zone that cannot be painted keeps its picture and the legend is not redrawn.
  if (!CanPaintZone(project_, zone)) return false;
  if (RaiseMaxLevelToMinimum(project_)) ShowMaxLevel(FormatGeneral(project_.MaxdBSPL));
  if (!RequestPicture(zone, TZonePictureKind::Level, project_.MaxdBSPL, RangedB())) return false;
  DrawPaletteAxis();
  return true;
}

bool TResultsPresenter::ApplyPhaseColorMappingInZone(TMappingZone& zone) {
  return CanPaintZone(project_, zone) &&
         RequestPicture(zone, TZonePictureKind::Phase, project_.MaxPhase, project_.MinPhase);
}

bool TResultsPresenter::RequestPicture(TMappingZone& zone, TZonePictureKind kind, double top, double bottom) {
  const TMapPlane plane = FirstPlane(*zone.MapSum, kind == TZonePictureKind::Phase);
  // A plane whose size differs from the zone's pixels, such as the empty plane of a map without
  // storage, is not painted.
  if (plane.Width != zone.WidthPixels() || plane.Depth != zone.DepthPixels()) return false;
  Logger::Log("MainForm.ApplySPLColorMappingInZone: " + std::to_string(zone.ZoneIndexID));
  TZonePictureRequest request;
  request.Zone = &zone;
  request.Render = project_.AllMapsState.Render();
  request.Kind = kind;
  request.Colours = project_.MappingColors;
  request.Top = top;
  request.Bottom = bottom;
  // Painted as its sum came, the same way.
  if (announcing_ && pictures_->Asked(request)) return true;
  // The values are copied into the request, so the worker never reads the zone's map.
  request.Plane.assign(plane.Values.begin(), plane.Values.end());
  request.Width = plane.Width;
  request.Depth = plane.Depth;
  return pictures_->Request(std::move(request));
}

void TResultsPresenter::KeepSumStyle() {
  TSumStyle style;
  style.Level = !project_.OnlyPhase();
  style.Normalized = project_.SPLNormalized();
  // Without auto-scale the top is never below kMinMaxLevel, matching the floor used in ZoneSummed.
  style.Top = std::max(project_.MaxdBSPL, static_cast<double>(kMinMaxLevel));
  style.Range = RangedB();
  style.Colours = project_.MappingColors;
  // The style is built outside the lock; only the swap is guarded against the sum thread.
  const std::lock_guard lock(sumStyleMutex_);
  sumStyle_ = std::move(style);
}

void TResultsPresenter::ZoneSummed(const TZoneSum& sum) {
  // On the sum thread: only what the sum hands over and the style copied
  // for it are read, never the project or the zone.
  TZonePictureRequest request;
  {
    const std::lock_guard lock(sumStyleMutex_);
    if (!sumStyle_.Level) return;
    // The running maximum is per render: in a render whose zones sum with maxima 80, 92 and 88 dB,
    // auto-scale paints them with tops 80, 92 and 92 (each at least kMinMaxLevel).
    if (sum.Render != sumRender_) {
      sumRender_ = sum.Render;
      sumMaxdB_ = 0;
    }
    sumMaxdB_ = std::max(sumMaxdB_, sum.MaxdBSPL);
    request.Top = sumStyle_.Normalized ? std::max(sumMaxdB_, static_cast<double>(kMinMaxLevel)) : sumStyle_.Top;
    request.Bottom = sumStyle_.Range;
    request.Colours = sumStyle_.Colours;
  }
  request.Zone = sum.Zone;
  request.Render = sum.Render;
  request.Kind = TZonePictureKind::Level;
  request.Width = sum.Width;
  request.Depth = sum.Depth;
  // The levels are the sum's own, valid during this call: painted from
  // there, while the sum thread waits, rather than copied first.
  pictures_->RequestAndWait(std::move(request), sum.Levels);
}

void TResultsPresenter::PictureReady(std::shared_ptr<TZonePicture> picture) {
  // Called on the worker's thread; the swap is queued under this presenter's key, so the
  // destructor can drop it.
  UiQueue().Queue([this, picture = std::move(picture)] { SwapInPicture(*picture); }, this);
}

void TResultsPresenter::SwapInPicture(TZonePicture& picture) {
  // A picture the worker no longer counts as current, or one from an older render than the maps
  // now hold, is dropped.
  if (!pictures_->IsCurrent(picture) || picture.Render < project_.AllMapsState.Render()) return;
  const auto zone = std::find_if(project_.MappingZones.begin(), project_.MappingZones.end(),
                                 [&](const auto& z) { return z.get() == picture.Zone; });
  if (zone == project_.MappingZones.end()) return;
  TMappingZone& target = **zone;
  // The zone may have been resized since the picture was asked for; a picture of the wrong size is
  // dropped.
  if (target.WidthPixels() != picture.Picture.Width() || target.DepthPixels() != picture.Picture.Height()) return;
  target.MapBMP.Assign(std::move(picture.Picture));
  ShowZonePicture(target);
}

void TResultsPresenter::FinishPictures() {
  pictures_->WaitIdle();
  // Processing messages runs the SwapInPicture calls that PictureReady queued, so the pictures are
  // in their textures on return.
  MessagePump().ProcessMessages();
}

void TResultsPresenter::ForgetZone(const TMappingZone& zone) { pictures_->Forget(&zone); }

bool TResultsPresenter::ChangeColorMap(std::string_view name) {
  const std::optional<TColorMapTable> raw = ColorMapTable(name);
  // An unknown name changes neither the name, the table nor the pictures.
  if (!raw) return false;
  colorMapName_ = name;
  project_.SetMappingColorsRes(kColorMapRows);
  // The table is built over the current range with the colour steps, so it must be rebuilt
  // whenever either changes.
  project_.MappingColors = SteppedColors(*raw, RangedB(), colorMapStepsdB_);
  FillPaletteBitmap(project_.MappingColors, palette_);
  display_.ShowPalette();
  ApplySPLColorMapping();
  Publish(SettingBit::Display);
  return true;
}

void TResultsPresenter::ColorMapItemClick(int tag) {
  if (!ChangeColorMap(ColorMapNameOfItem(tag))) return;
  // The choice is stored only when the colour map exists.
  if (settings_ != nullptr) settings_->WriteMappingColors(tag);
}

void TResultsPresenter::ApplyCheckedColorMap() {
  ChangeColorMap(ColorMapNameOfItem(display_.CheckedColorMapItem()));
}

void TResultsPresenter::ColorStepsComboBoxChange(int index) {
  // An index outside the item list is ignored; index 0 means no steps.
  if (index < 0 || static_cast<size_t>(index) >= std::size(kColorStepsItems)) return;
  colorMapStepsdB_ = index == 0 ? 0 : StepsdBOfItemText(kColorStepsItems[static_cast<size_t>(index)]);
  if (settings_ != nullptr) settings_->WriteColorSteps(index);
  // The table depends on the steps, so the checked colour map is rebuilt with them.
  ApplyCheckedColorMap();
  Publish(SettingBit::Display);
}

void TResultsPresenter::MaxdBuEditChange(std::string_view text) {
  // Skipped while events are off, for example while ShowMaxLevel fills the box from code.
  if (!project_.EventsEnabled()) return;
  const std::optional<int> typed = MaxLevelFromText(text);
  if (!typed) return;
  // With a minimum of 40, a typed 35 becomes 40 and the box is rewritten to show 40.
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
  display_.ShowRange(range);
  project_.RangedBSPL = range;
  DrawPaletteAxis();
  // With colour steps the table itself depends on the range, so it is rebuilt; without them
  // repainting over the new range suffices.
  if (colorMapStepsdB_ < 1) {
    ApplySPLColorMapping();
  } else {
    ApplyCheckedColorMap();
  }
}

void TResultsPresenter::AutoScaleCheckBoxChange(bool checked) {
  // Nothing is repainted here; the copied style makes the next sums paint with or without
  // auto-scale.
  project_.SetSPLNormalized(checked);
  KeepSumStyle();
  project_.SetIsProjectModified(true);
  Publish(SettingBit::Scale);
}

void TResultsPresenter::ClearMappingColors() {
  for (const auto& zone : project_.MappingZones) {
    zone->MapShown();
    zone->ClearMap();
  }
}

void TResultsPresenter::ShowMagnitude() {
  // Tag 0 restores that colour map before magnitudes are shown again; the Prediction bit then
  // marks the render button through the change channel.
  ColorMapItemClick(0);
  project_.SetOnlyPhase(false);
  KeepSumStyle();
  Publish(SettingBit::Prediction);
  project_.SetAllCabsNeedsCalculateMapsInZone(-1);
}

void TResultsPresenter::ShowPhase() {
  project_.SetOnlyPhase(true);
  // Events are off while the alternating map is loaded; ChangeColorMap still repaints and
  // publishes the display choice.
  WithEventsOff([this] { ChangeColorMap(kMapAltern); });
  KeepSumStyle();
  Publish(SettingBit::Prediction);
  project_.SetAllCabsNeedsCalculateMapsInZone(-1);
}

void TResultsPresenter::LevelScaleLoaded() {
  // RangedB keeps the range within its limits, and the kept value is written back so the project
  // and the box agree.
  project_.RangedBSPL = RangedB();
  display_.ShowRange(project_.RangedBSPL);
  ShowMaxLevel(FormatGeneral(project_.MaxdBSPL));
  DrawPaletteAxis();
  KeepSumStyle();
}

void TResultsPresenter::DrawPaletteAxis() {
  if (display_.InitiatingSystem()) return;
  display_.DrawLegend();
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
  // Cleared first, so a project without zones shows an empty distribution.
  distribution_ = {};
  if (project_.NMappingZones() > 0) {
    // Only the selected zones' maps are counted.
    const std::vector<const TZoneData*> maps = DistributionMaps(project_, SelectedZones(document_));
    distribution_ = ComputeLevelDistribution(maps, {project_.MaxdBSPL, RangedB(), stepsdB}, project_.MappingColors);
  }
  display_.ShowDistribution(distribution_);
}

void TResultsPresenter::SetDistributionStepsdB(int value) {
  distributionStepsdB_ = value;
  Publish(SettingBit::Display);
}

void TResultsPresenter::DistributionComboBoxChange(std::string_view itemText) {
  const int steps = StepsdBOfItemText(itemText);
  // An item text without a positive step leaves the step and the distribution unchanged.
  if (steps <= 0) return;
  SetDistributionStepsdB(steps);
  ShowDistribution();
  project_.SetIsProjectModified(true);
}

void TResultsPresenter::ShowMemoryInfo() {
  // No read-out while the project is checking memory.
  if (project_.IsCheckingMemory()) return;
  TMemoryFigures figures;
  figures.WorkingSetBytes = GetOwnProcessMemoryUsage();
  // The status is refreshed before the installed and available figures are read from it.
  project_.RefreshMemoryStatus();
  figures.InstalledMB = project_.MemInstalled;
  figures.AvailableMB = project_.MemAvailable;
  figures.MaxMemoryToUseMB = project_.MaxMemoryToUse();
  figures.PixelToMeters = space_.PixelToMeters();
  // The maps' memory is computed at the space's current pixel size.
  figures.MapsMB = project_.CalcMemoryInAllMaps(figures.PixelToMeters);
  memory_ = MemoryReadout(figures);
  display_.ShowMemory(memory_);
}

}  // namespace lumira
