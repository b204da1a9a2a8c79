// The calculation control's handlers.

#include "results/calculation_control.h"

#include "document/project_document.h"
#include "engine/physical_space.h"
#include "settings/settings_store.h"
#include "model/acoustic_project.h"
#include "results/frequency_boxes.h"
#include "scene/smart_cursor.h"

namespace lumira {

TCalculationControl::TCalculationControl(TProjectDocument& document, TPhysicalSpace& space, TSettingsStore* settings,
                                         ICalculationHost& host)
    : document_(document), project_(document.Project()), space_(space), settings_(settings), host_(host) {
  // The control starts with the maps shown out of date, in the project's continuous-render mode as
  // it stands at construction.
  button_.SetLook(TRenderLook::NeedsCalculation, project_.ContinuousRender());
}

// Every change of button_ goes through here so the window's widget copies the new state from
// Button().
void TCalculationControl::Changed() { host_.MirrorRenderButton(); }

// Painted with the next frame, not pumped: running the interface queue
// here would run queued calls (a worker's report, the user's next key) in
// the middle of the change or command that got here, ahead of its other
// listeners.
void TCalculationControl::ShowButton() { host_.PaintRenderButton(); }

void TCalculationControl::Publish(TFieldBits settings) const {
  document_.Publish({TChangeKind::SettingsChanged, {}, settings});
}

// With no progress bar on the project there is nothing to reset; otherwise it gets the solid style
// and goes back to 0.
void TCalculationControl::SolidProgressBar() {
  if (project_.ProgressBar == nullptr) return;
  project_.ProgressBar->SetStyleName(std::string(kSolidProgressStyle));
  project_.ProgressBar->SetValue(0);
}

void TCalculationControl::RenderButtonNeedsCalc() {
  if (button_.ImageIndex == kNeedsCalcImage) return;
  // The hourglass is asked for only in continuous-render mode, and the reference holds it until
  // the method returns.
  const ISmartCursorRef cursor = project_.ContinuousRender() ? TSmartCursor::HourGlass() : nullptr;
  button_.SetLook(TRenderLook::NeedsCalculation, project_.ContinuousRender());
  Changed();
  SolidProgressBar();
  ShowButton();
}

void TCalculationControl::UpdateRenderButton() {
  button_.HideBusy();
  // Only the zeaCalculated state gives the calculated look; every other state of the maps shows
  // them as needing calculation.
  const bool calculated = project_.AllMapsState.load() == TCalcState::zeaCalculated;
  button_.SetLook(calculated ? TRenderLook::Calculated : TRenderLook::NeedsCalculation, project_.ContinuousRender());
  Changed();
  ShowButton();
  // This clears the ForceCalculation that RenderBClick set, ending the render request.
  project_.ForceCalculation = false;
}

bool TCalculationControl::RenderBClick() {
  if (project_.NMappingZones() < 1 || project_.TotalCabinets() < 1) return false;
  host_.ShowRenderPressed();
  // During system start the request is refused after the pressed look, so no flags are touched.
  if (host_.InitiatingSystem()) return false;
  const ISmartCursorRef cursor = TSmartCursor::HourGlass();
  button_.ShowBusy(kRenderingLabel);
  Changed();
  ShowButton();
  project_.ForceCalculation = true;
  project_.DontSumAllMaps = false;
  document_.SetDisableOnChange(false);
  // The exchange reads and clears the abort flag in one atomic step: after an aborted run the
  // zones are recalculated, otherwise every cabinet is marked as needing its maps, both with zone
  // argument -1.
  if (project_.AbortCalculation.exchange(false)) {
    project_.ReCalculateZones(-1);
  } else {
    project_.SetAllCabsNeedsCalculateMapsInZone(-1);
  }
  return true;
}

void TCalculationControl::AbortCalculation() {
  // IsRunning is the busy indicator that ShowBusy turns on, so Esc outside a render changes
  // nothing.
  if (!IsRunning()) return;
  project_.AbortCalculation = true;
  RenderButtonNeedsCalc();
  button_.HideBusy();
  Changed();
}

void TCalculationControl::RenderItemClick(int tag) {
  // Valid tags run from 0 to the enum value of zeaVeryHigh.
  if (tag < 0 || tag > static_cast<int>(TRenderQuality::zeaVeryHigh)) return;
  RenderButtonNeedsCalc();
  button_.ShowBusy(kCheckingMemLabel);
  Changed();
  ShowButton();
  project_.SetRenderQuality(static_cast<TRenderQuality>(tag));
  // The stored value is read back from the project after SetRenderQuality, so the settings hold
  // the quality the project actually took.
  if (settings_ != nullptr) settings_->WriteRenderQuality(static_cast<int32_t>(project_.RenderQuality()));
  button_.HideBusy();
  Changed();
  // The resolution items and the memory read-out follow; the button shows
  // the maps out of date (as the busy look left it without an image).
  Publish(SettingBit::Prediction);
  RenderButtonNeedsCalc();
}

void TCalculationControl::ContinuousRenderItemClick(bool checked) {
  project_.SetContinuousRender(checked);
  project_.SetContinuousRender(false);
  host_.HideContinuousItem();
  UpdateRenderButton();
  if (settings_ != nullptr) settings_->WriteContinuousRender(checked);
}

void TCalculationControl::FreqsComboChange(int index) {
  const std::vector<int>& freqs = space_.FreqsNormalized;
  if (index < 0 || static_cast<size_t>(index) >= freqs.size()) return;
  const ISmartCursorRef cursor = TSmartCursor::HourGlass();
  // The project takes the frequency value, while the space keeps its index into FreqsNormalized.
  project_.SetFreqToEvaluate(freqs[static_cast<size_t>(index)]);
  space_.SelectedFreqPoint = index;
  Publish(SettingBit::Bands);
}

void TCalculationControl::FreqBandsComboChange(int index) {
  const std::optional<TMappingBands> band = BandOfIndex(index);
  if (!band) return;
  project_.SetIsProjectModified(true);
  // The frequency to keep is worked out from the old band type, so this must run before
  // SetMappingBandsType replaces it.
  const int keep = FrequencyToKeep(project_.MappingBandsType(), project_.FreqToEvaluate());
  project_.SetMappingBandsType(*band);
  const std::vector<int>& freqs = space_.FreqsNormalized;
  const int selected = CentreFrequencyIndex(*band, freqs, keep);
  // When the returned index names no entry, the project's frequency stays as it was, but
  // SelectedFreqPoint still takes the index.
  if (static_cast<size_t>(selected) < freqs.size()) project_.SetFreqToEvaluate(freqs[static_cast<size_t>(selected)]);
  space_.SelectedFreqPoint = selected;
  // The button, the boxes, the resolution items and the memory read-out follow.
  Publish(SettingBit::Bands);
  // The settings keep the box index, not the band value.
  if (settings_ != nullptr) settings_->WriteDefaultFreqBands(index);
}

void TCalculationControl::AirAbsoptionItemClick(bool checked) {
  space_.SetAirLoss(checked);
  Publish(SettingBit::AirLoss);
}

// The texts follow both the current band type and the normalized frequency list, so they change
// after FreqBandsComboChange.
std::vector<std::string> TCalculationControl::CentreFrequencyEntries() const {
  return CentreFrequencyTexts(project_.MappingBandsType(), space_.FreqsNormalized);
}

}  // namespace lumira
