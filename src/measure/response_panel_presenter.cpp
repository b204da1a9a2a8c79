/*
 * Passes the response panel's control events on to the microphones, their overlays, the response
 * view and the project. The smoothing and weighting handlers do nothing while the host is starting
 * or the project's events are off. When they do act, they recompute every microphone and then
 * redraw every overlay, because overlays are drawn with the same smoothing and weighting. The
 * read-out and the axis offsets are plain functions of the values they are given.
 */
#include "measure/response_panel_presenter.h"

#include <cmath>

#include "measure/microphones.h"
#include "measure/overlays.h"
#include "measure/response_choices.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"

namespace lumira {

namespace {

constexpr int kPixelsPerStep = 10;

bool Inside(double value, const TAxisSpan& span) { return value >= span.Minimum && value <= span.Maximum; }

}  // namespace

std::string ResponseReadout(double f, double g, const TAxisSpan& bottom, const TAxisSpan& left) {
  // Values are rounded before the span test: Hz to whole numbers, dB to hundredths. A value that
  // rounds onto an edge therefore still shows; for example, 19999.6 Hz becomes 20000.
  const double hz = std::round(f);
  const double dB = std::round(g * 100) / 100;
  if (!Inside(hz, bottom) || !Inside(dB, left)) return {};
  return FormatNumber(hz, "0") + " Hz  |  " + FormatNumber(dB, "0.0") + " dB";
}

// Each spin step is 10 pixels, so a value of 3 gives 30 here and -30 for the minimum. lround
// rounds halves away from zero, so 2.5 gives 30.
int MaxLeftOffset(double spinValue) { return kPixelsPerStep * static_cast<int>(std::lround(spinValue)); }
int MinLeftOffset(double spinValue) { return -kPixelsPerStep * static_cast<int>(std::lround(spinValue)); }

TResponsePanelPresenter::TResponsePanelPresenter(TMicrophones& microphones)
    : microphones_(microphones), overlays_(microphones.Overlays()) {}

TResponseView& TResponsePanelPresenter::View() const { return microphones_.View(); }

bool TResponsePanelPresenter::Ignoring() const {
  return microphones_.Host().Starting() || !microphones_.Context().Project.EventsEnabled();
}

void TResponsePanelPresenter::SmoothMagComboBoxChange(int item) {
  if (Ignoring()) return;
  View().SetSmoothMag(item);
  // The view writes the smoothing into the project first, so that the recalculation and the
  // overlay redraw that follow read the new width.
  microphones_.Context().Project.ReCalculateAllMics();
  View().ShowAllOverlays();
}

void TResponsePanelPresenter::WeightComboBoxClosePopup(int item) {
  if (Ignoring()) return;
  TAcousticProject& project = microphones_.Context().Project;
  const std::optional<TWeightening> weighting = WeightingOfItem(item);
  // An unknown item, or the weighting already in use, does nothing, so closing the popup on the
  // current choice costs no recalculation.
  if (!weighting || *weighting == project.MicWeightening()) return;
  project.SetMicWeightening(*weighting);
  project.ReCalculateAllMics();
  View().ShowAllOverlays();
}

void TResponsePanelPresenter::ShowPhaseCheckBoxChange(bool checked) {
  View().SetShowPhase(checked);
  // Unlike the list handlers, this one is not held back while the application starts, and it marks
  // the project modified.
  microphones_.Context().Project.SetIsProjectModified(true);
}

void TResponsePanelPresenter::MicSizeNBChange(double size) {
  // Only the project's events switch gates the size; the starting state does not.
  if (microphones_.Context().Project.EventsEnabled()) microphones_.SetMicSize(size);
}

void TResponsePanelPresenter::SelCheckBoxClick(bool newState) { microphones_.TickAll(newState); }

void TResponsePanelPresenter::RemoveBClick() { microphones_.RemoveTickedMics(); }

void TResponsePanelPresenter::RemoveOvBClick() { overlays_.RemoveTickedOverlays(); }

void TResponsePanelPresenter::DistributeColorsBClick() { microphones_.AssignLumiraColorsInMics(kSpectrumLuminance); }

}  // namespace lumira
