/*
 * Saves each overlay's Visible flag and both curve states, switches them all off for as long as
 * the guard lives, and restores the saved states in the destructor in list order.
 */
#include "report/layout/overlays_hidden.h"

#include "model/acoustic_project.h"
#include "model/overlay.h"

namespace lumira {

TOverlaysHidden::TOverlaysHidden(TAcousticProject& project, IReportResponseChart& chart) : chart_(chart) {
  shown_.reserve(project.Overlays.size());
  for (const auto& overlay : project.Overlays) {
    TOverlay& o = *overlay;
    // The states are read before anything is switched off, so the restore gives back exactly what
    // was there.
    shown_.push_back({&o, o.Visible, chart_.CurveActive(o, TOverlayCurve::Magnitude),
                      chart_.CurveActive(o, TOverlayCurve::Phase)});
    o.Visible = false;
    chart_.SetCurveActive(o, TOverlayCurve::Magnitude, false);
    chart_.SetCurveActive(o, TOverlayCurve::Phase, false);
  }
}

TOverlaysHidden::~TOverlaysHidden() {
  for (const TShown& s : shown_) {
    s.Overlay->Visible = s.Visible;
    // Visible is restored before the chart calls; a throwing call is swallowed, so the remaining
    // overlays are still restored and the destructor does not throw.
    try {
      chart_.SetCurveActive(*s.Overlay, TOverlayCurve::Magnitude, s.Magnitude);
      chart_.SetCurveActive(*s.Overlay, TOverlayCurve::Phase, s.Phase);
    } catch (...) {  // NOLINT(bugprone-empty-catch): the next overlay is still given back
    }
  }
}

}  // namespace lumira
