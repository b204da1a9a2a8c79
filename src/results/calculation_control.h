#pragma once
// TCalculationControl: starting the prediction and showing whether the
// maps on screen are up to date, without any widget. It keeps the render
// button's state (which the window mirrors), starts and aborts the
// calculation, applies the render resolution, the continuous-render item,
// the bandwidth and centre frequency and the air absorption, and writes
// the matching settings. What lies outside it reaches the window through
// TCalculationHooks; every hook is optional.

#include <functional>
#include <string>
#include <vector>

#include "results/render_button.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;
class TSettingsStore;

struct TCalculationHooks {
  // The button, its indicator or its label changed: the widget mirrors
  // Button().
  std::function<void()> ButtonChanged;
  // A render request was accepted: the button is shown pressed.
  std::function<void()> ShowPressed;
  // The splash is still starting the system.
  std::function<bool()> InitiatingSystem;
  // A render start lets the change handlers act again.
  std::function<void()> EnableChanges;
  // The render-resolution items follow the project (UpdateRenderControls).
  std::function<void()> RenderQualityChanged;
  std::function<void()> ShowMemoryInfo;
  // The continuous-render item leaves the menu after its first use.
  std::function<void()> HideContinuousItem;
  // The centre-frequency box was refilled (texts, selected index); it
  // takes the focus.
  std::function<void(const std::vector<std::string>&, int)> CentreFrequenciesChanged;
  // The Preferences window's air-absorption box follows the item.
  std::function<void(bool)> AirLossChanged;
};

class TCalculationControl {
public:
  // The project, the space and the settings must outlive the control;
  // the settings may be null (nothing is written then).
  TCalculationControl(TAcousticProject& project, TPhysicalSpace& space, TSettingsStore* settings);
  TCalculationControl(const TCalculationControl&) = delete;
  TCalculationControl& operator=(const TCalculationControl&) = delete;

  void SetHooks(TCalculationHooks hooks) { hooks_ = std::move(hooks); }
  const TRenderButtonState& Button() const { return button_; }
  bool IsRunning() const { return button_.IndicatorEnabled; }

  // Marks the maps as out of date: the needs-calculation look, the
  // progress bar solid and back to 0. Nothing when the look shows already.
  void RenderButtonNeedsCalc();
  // Shows the state of the last calculation and ends a render request.
  void UpdateRenderButton();
  // Starts a calculation of every zone; true when one was started. Without
  // a zone or a cabinet nothing happens; while the splash starts the
  // system the button is only shown pressed.
  bool RenderBClick();
  // Esc while rendering: the run is aborted and its results ignored.
  void AbortCalculation();
  // A render-resolution item (tag 0..4; other tags change nothing).
  void RenderItemClick(int tag);
  // The continuous-render item with its new checked state: the project's
  // continuous mode is set and at once cleared again.
  void ContinuousRenderItemClick(bool checked);
  // A new centre frequency (box index into FreqsNormalized; an index that
  // names no entry, as a cleared box gives, changes nothing).
  void FreqsComboChange(int index);
  // A new bandwidth (box index, 0..5; others change nothing).
  void FreqBandsComboChange(int index);
  void AirAbsoptionItemClick(bool checked);

  // The centre-frequency box's texts for the project as it stands.
  std::vector<std::string> CentreFrequencyEntries() const;

private:
  void PumpMessages();
  void Changed();
  void SolidProgressBar();

  TAcousticProject& project_;
  TPhysicalSpace& space_;
  TSettingsStore* settings_;
  TCalculationHooks hooks_;
  TRenderButtonState button_;
};

}  // namespace lumira
