/*
 * Keeps the chart state in step with the document's microphones and overlays. The constructor
 * subscribes to the document. When a microphone's response arrives, its two curves are redrawn and
 * the level axis is refitted. A Changed notice carrying colour or visibility bits passes the
 * object's current colour or visibility on to its curves. Callers add and remove curves, and
 * overlays are redrawn only when asked. The "Show Phase" choice, together with each owner's
 * visibility, decides whether its phase curve is active.
 */
#include "measure/response_view.h"

#include "document/project_document.h"
#include "dsp/dsp_space.h"
#include "engine/mic_point.h"
#include "measure/measure_host.h"
#include "measure/preset_colors.h"
#include "measure/response_choices.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"

namespace lumira {

namespace {

// Every calculation frequency at 0 dB: a microphone's curve before its
// first response.
std::vector<TCurvePoint> FlatCurve(const TAcousticProject& project) {
  // Empty when the project has no graph grid. Otherwise there is one point per grid frequency,
  // capped by NFrequencyPoints, and a negative count is treated as 0.
  std::vector<TCurvePoint> points;
  if (!project.DSPSpaceForGraphs) return points;
  const std::vector<int>& freqs = project.DSPSpaceForGraphs->FreqDraw();
  const std::size_t n = std::min(freqs.size(), static_cast<std::size_t>(std::max(project.NFrequencyPoints, 0)));
  for (std::size_t i = 0; i < n; ++i) points.push_back({static_cast<double>(freqs[i]), 0.0});
  return points;
}

}  // namespace

TResponseView::TResponseView(TProjectDocument& document, IMeasureHost& host) : document_(document), host_(host) {
  // The handler captures this. The view cannot be copied, so the captured pointer always refers to
  // the subscribing view.
  responses_ = document_.Subscribe([this](const TChange& change) { Hear(change); });
}

// A picked colour shows the phase at half opacity.
void TResponseView::Hear(const TChange& change) {
  TControl3D* owner = change.Object.Control();
  // Notices about objects without a scene control are ignored.
  if (owner == nullptr) return;
  if (change.Kind == TChangeKind::MicReceived) {
    // Only microphones are redrawn on MicReceived; any other owner of that kind is dropped.
    if (auto* mic = dynamic_cast<TMicPoint*>(owner)) ReceiveMic(*mic);
    return;
  }
  if (change.Kind != TChangeKind::Changed) return;
  const std::optional<TAlphaColor> color = ColorOf(*owner);
  // Only microphones and overlays have a colour here, so a Changed notice for anything else stops.
  if (!color) return;
  // One notice can carry both bits, and each is handled on its own. A picked colour sets the phase
  // to 0.5 opacity for either kind, so an overlay's phase drops from its initial 0.9.
  if ((change.Fields & FieldBit::Color) != 0) SetCurvesColor(*owner, *color, kPickedPhaseOpacity);
  if ((change.Fields & FieldBit::Visible) != 0) SetCurvesVisible(*owner, Visible(*owner));
}

TAcousticProject& TResponseView::Project() const { return document_.Project(); }

std::optional<TAlphaColor> TResponseView::ColorOf(const TControl3D& owner) {
  if (const auto* mic = dynamic_cast<const TMicPoint*>(&owner)) return mic->Color;
  if (const auto* overlay = dynamic_cast<const TOverlay*>(&owner)) return overlay->Color;
  return std::nullopt;
}

bool TResponseView::Visible(const TControl3D& owner) {
  if (const auto* mic = dynamic_cast<const TMicPoint*>(&owner)) return mic->Visible;
  if (const auto* overlay = dynamic_cast<const TOverlay*>(&owner)) return overlay->Visible;
  return false;
}

// --- display choices ------------------------------------------------------------------

void TResponseView::SetShowPhase(bool show) {
  showPhase_ = show;
  for (const auto& series : chart_.Series()) {
    // Magnitude curves are untouched. A phase curve is active only when the choice is on and its
    // owner is visible.
    if (series->Kind == TCurveKind::Phase) chart_.SetActive(*series, show && Visible(*series->Owner));
  }
}

void TResponseView::SetSmoothMag(int item) {
  // An off-list item leaves the project's smoothing as it was.
  if (const std::optional<TFreqBands> bands = SmoothingOfItem(item)) Project().MicSmoothing = *bands;
}

// --- curves of new objects --------------------------------------------------------------

void TResponseView::AddMicCurves(TMicPoint& mic) {
  // Both curves start from the same flat list, so the phase also reads 0 until the first response.
  const std::vector<TCurvePoint> flat = FlatCurve(Project());
  TResponseSeries& magnitude = chart_.Add(mic, TCurveKind::Magnitude, mic.Color, kMicMagnitudePen, mic.Visible);
  chart_.SetPoints(magnitude, flat);
  TResponseSeries& phase = chart_.Add(mic, TCurveKind::Phase, WithOpacity(mic.Color, kMicPhaseOpacity),
                                      kMicPhasePen, mic.Visible && showPhase_);
  chart_.SetPoints(phase, flat);
}

void TResponseView::AddOverlayCurves(TOverlay& overlay) {
  // Overlay curves start inactive whatever the overlay's visibility; ShowOverlay sets that later.
  chart_.Add(overlay, TCurveKind::Magnitude, overlay.Color, kOverlayMagnitudePen, false);
  chart_.Add(overlay, TCurveKind::Phase, WithOpacity(overlay.Color, kOverlayPhaseOpacity), kOverlayPhasePen, false);
}

void TResponseView::RemoveCurves(const TControl3D& owner) { chart_.Remove(owner); }

void TResponseView::SetCurvesColor(const TControl3D& owner, TAlphaColor color, double phaseOpacity) {
  if (TResponseSeries* s = chart_.Find(owner, TCurveKind::Magnitude)) chart_.SetColor(*s, color);
  // The phase takes the same colour with its alpha set by WithOpacity.
  if (TResponseSeries* s = chart_.Find(owner, TCurveKind::Phase)) chart_.SetColor(*s, WithOpacity(color, phaseOpacity));
}

void TResponseView::SetCurvesVisible(const TControl3D& owner, bool visible) {
  if (TResponseSeries* s = chart_.Find(owner, TCurveKind::Magnitude)) chart_.SetActive(*s, visible);
  if (TResponseSeries* s = chart_.Find(owner, TCurveKind::Phase)) chart_.SetActive(*s, visible && showPhase_);
}

// --- drawing ------------------------------------------------------------------------------

void TResponseView::ReceiveMic(TMicPoint& mic) {
  const TResponseCurves curves =
      DrawResponse(MicDrawing(Project(), host_.PhaseHiding()), mic.MagnitudePointAllFreqs, mic.PhasePointAllFreqs);
  // Each curve is filled only if it exists. The level axis is refitted even for a microphone
  // without curves.
  if (TResponseSeries* s = chart_.Find(mic, TCurveKind::Phase)) chart_.SetPoints(*s, curves.Phase);
  if (TResponseSeries* s = chart_.Find(mic, TCurveKind::Magnitude)) chart_.SetPoints(*s, curves.Magnitude);
  // The fit runs after the new magnitude points are in, so the highest level includes this
  // response.
  chart_.FitLevelAxis();
}

void TResponseView::ShowOverlay(TOverlay* overlay) {
  if (overlay == nullptr) return;
  const TResponseCurves curves =
      DrawResponse(OverlayDrawing(Project(), host_.PhaseHiding()), overlay->Mag, overlay->Phase);
  if (TResponseSeries* s = chart_.Find(*overlay, TCurveKind::Magnitude)) chart_.SetPoints(*s, curves.Magnitude);
  if (TResponseSeries* s = chart_.Find(*overlay, TCurveKind::Phase)) chart_.SetPoints(*s, curves.Phase);
  // Activity is set after the points are in. An overlay redraw does not refit the level axis.
  SetCurvesVisible(*overlay, overlay->Visible);
}

void TResponseView::ShowAllOverlays() {
  // A null entry in the project's list is passed on, and ShowOverlay skips it.
  for (const auto& overlay : Project().Overlays) ShowOverlay(overlay.get());
}

}  // namespace lumira
