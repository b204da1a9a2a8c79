#pragma once
// TResponseView: the responses of the microphones and the stored overlays
// as the response chart shows them, without the chart. It keeps two
// curves per microphone and per overlay in the chart's state, redraws a
// microphone's curves when its response arrives (the document's
// MicReceived) and an overlay's when asked, gives the curves the colour
// and visibility their objects are changed to (the document's Changed),
// and holds the display choices: magnitude smoothing and "Show Phase". The
// hiding of the phase below the threshold is Preferences', read through
// the host at every drawing. Interface thread only.

#include <optional>
#include <span>

#include "document/change.h"
#include "measure/response_chart_state.h"
#include "measure/response_curves.h"

namespace lumira {

class IMeasureHost;
class TAcousticProject;
class TMicPoint;
class TOverlay;
class TProjectDocument;

// The looks of the curves.
inline constexpr double kMicMagnitudePen = 2;
inline constexpr double kMicPhasePen = 1;
inline constexpr double kMicPhaseOpacity = 0.5;
inline constexpr double kOverlayMagnitudePen = 2.7;
inline constexpr double kOverlayPhasePen = 1.7;
inline constexpr double kOverlayPhaseOpacity = 0.9;
// A colour picked for a microphone or overlay: its phase at half opacity.
inline constexpr double kPickedPhaseOpacity = 0.5;

class TResponseView {
public:
  TResponseView(TProjectDocument& document, IMeasureHost& host);
  TResponseView(const TResponseView&) = delete;
  TResponseView& operator=(const TResponseView&) = delete;

  TResponseChartState& Chart() { return chart_; }
  const TResponseChartState& Chart() const { return chart_; }

  // --- display choices ------------------------------------------------------
  bool ShowPhase() const { return showPhase_; }
  // Every phase curve is active when its object is visible and `show`.
  void SetShowPhase(bool show);
  // The project's smoothing from the smoothing list's item (an item off
  // the list changes nothing).
  void SetSmoothMag(int item);

  // --- curves of new objects -------------------------------------------------
  // A microphone's two curves, at 0 dB on every calculation frequency until
  // its response arrives; active as the microphone is visible (the phase
  // also with "Show Phase").
  void AddMicCurves(TMicPoint& mic);
  // An overlay's two curves, inactive until it is shown.
  void AddOverlayCurves(TOverlay& overlay);
  void RemoveCurves(const TControl3D& owner);
  // The magnitude takes `color`, the phase the colour at `phaseOpacity`.
  void SetCurvesColor(const TControl3D& owner, TAlphaColor color, double phaseOpacity);
  // The magnitude curve active as `visible`, the phase also with "Show
  // Phase".
  void SetCurvesVisible(const TControl3D& owner, bool visible);

  // --- drawing -------------------------------------------------------------------
  // The microphone's curves from its response, then the level axis.
  void ReceiveMic(TMicPoint& mic);
  // The overlay's curves from its values; null does nothing.
  void ShowOverlay(TOverlay* overlay);
  void ShowAllOverlays();

private:
  static bool Visible(const TControl3D& owner);
  // The colour of a microphone or an overlay; none for anything else.
  static std::optional<TAlphaColor> ColorOf(const TControl3D& owner);
  TAcousticProject& Project() const;
  void Hear(const TChange& change);

  TProjectDocument& document_;
  IMeasureHost& host_;
  TResponseChartState chart_;
  TSubscription responses_;
  bool showPhase_ = true;
};

}  // namespace lumira
