#pragma once
// TCalculationControl: starting the prediction and showing whether the
// maps on screen are up to date, without any widget. It keeps the render
// button's state (which the window mirrors), starts and aborts the
// calculation, applies the render resolution, the continuous-render item,
// the bandwidth and centre frequency and the air absorption, and writes
// the matching settings. Every setting it changes is published on the
// document's channel (the boxes and items that show it follow); what else
// it needs of the window it asks of its ICalculationHost.

#include <string>
#include <vector>

#include "document/change.h"
#include "results/render_button.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;
class TProjectDocument;
class TSettingsStore;

class ICalculationHost {
public:
  virtual ~ICalculationHost() = default;
  // The button, its indicator or its label changed: the widget mirrors
  // the control's Button().
  virtual void MirrorRenderButton() = 0;
  // The button shows its look with the next frame. Not painted at once: a
  // paint composes the whole window (the viewport's picture too) while
  // the interface thread waits, and the control's calls are short.
  // Nothing queued runs meanwhile.
  virtual void PaintRenderButton() = 0;
  // A render request was accepted: the button is shown pressed.
  virtual void ShowRenderPressed() = 0;
  // The splash is still starting the system.
  virtual bool InitiatingSystem() const = 0;
  // The continuous-render item leaves the menu after its first use.
  virtual void HideContinuousItem() = 0;
};

class TCalculationControl {
public:
  // The document (with its project), the space, the settings and the host
  // must outlive the control; the settings may be null (nothing is
  // written then).
  TCalculationControl(TProjectDocument& document, TPhysicalSpace& space, TSettingsStore* settings,
                      ICalculationHost& host);
  TCalculationControl(const TCalculationControl&) = delete;
  TCalculationControl& operator=(const TCalculationControl&) = delete;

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
  void ShowButton();
  void Changed();
  void SolidProgressBar();
  void Publish(TFieldBits settings) const;

  TProjectDocument& document_;
  TAcousticProject& project_;
  TPhysicalSpace& space_;
  TSettingsStore* settings_;
  ICalculationHost& host_;
  TRenderButtonState button_;
};

}  // namespace lumira
