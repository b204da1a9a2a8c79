/*
 * Turns a response, given as one magnitude and one phase value per calculation point, into chart
 * points. A drawing first collects what it reads from the project: the two grids, the smoothing,
 * the weighting, the reference level and the phase hiding. DrawResponse then smooths and weights
 * the magnitude and samples it on the display grid. It keeps a phase point only where the raw
 * level clears the hiding floor. EightyDbWindow sizes the level axis from a highest level.
 */
#include "measure/response_curves.h"

#include <algorithm>

#include "dsp/band_smooth.h"
#include "dsp/dsp_space.h"
#include "measure/mag_resolution.h"
#include "model/acoustic_project.h"

namespace lumira {

namespace {

constexpr double kHeadroomDB = 10;
constexpr double kWindowDB = 80;

// Microphone and overlay drawings share this; only their weighting differs. The grid pointers are
// borrowed from the project, so a drawing must not outlive the project's grids.
TResponseDrawing ProjectDrawing(const TAcousticProject& project, const TPhaseHiding& hiding) {
  TResponseDrawing drawing;
  drawing.Graph = project.DSPSpaceForGraphs.get();
  drawing.Display = project.DSPSpaceMicMagnitude.get();
  drawing.Smoothing = project.MicSmoothing;
  drawing.ReferenceLevel = ReferenceLevel(project);
  drawing.Hiding = hiding;
  return drawing;
}

std::vector<double> SmoothedAndWeighted(const TResponseDrawing& drawing, std::span<const double> magnitude) {
  std::vector<double> working;
  // The smoothed values land in working, and the caller's magnitude stays raw because the phase
  // hiding reads it.
  BandSmoothResponse(drawing.Smoothing, *drawing.Graph, magnitude, working);
  // Weighting is added only as far as both lengths reach, so an empty Weighting span (unweighted)
  // adds nothing.
  const std::size_t n = std::min(working.size(), drawing.Weighting.size());
  for (std::size_t i = 0; i < n; ++i) working[i] += drawing.Weighting[i];
  return working;
}

std::vector<TCurvePoint> MagnitudeCurve(const TResponseDrawing& drawing, const std::vector<double>& working) {
  std::vector<TCurvePoint> curve;
  if (working.empty() || drawing.Display == nullptr) return curve;
  const std::vector<int>& freqs = drawing.Display->FreqDraw();
  // readIndex[j] names the smoothed calculation point shown at display point j. Indices past the
  // smoothed data are skipped rather than read.
  const std::vector<int> readIndex = MicMagReadIndex(*drawing.Display, *drawing.Graph);
  curve.reserve(readIndex.size());
  for (std::size_t j = 0; j < readIndex.size(); ++j) {
    const auto k = static_cast<std::size_t>(readIndex[j]);
    if (k < working.size()) curve.push_back({static_cast<double>(freqs[j]), working[k]});
  }
  return curve;
}

std::vector<TCurvePoint> PhaseCurve(const TResponseDrawing& drawing, std::span<const double> magnitude,
                                    std::span<const double> phase) {
  const std::vector<int>& freqs = drawing.Graph->FreqDraw();
  // Example: a reference of 110 dB and a threshold of 50 give a floor of 60 dB. With hiding on, a
  // point at 60 dB or below is dropped, and so is a point with no magnitude value.
  const double floor = drawing.ReferenceLevel - drawing.Hiding.ThresholdDB;
  const std::size_t n = std::min(freqs.size(), phase.size());
  std::vector<TCurvePoint> curve;
  curve.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The hiding reads the level as computed, not as smoothed.
    if (drawing.Hiding.Hide && !(i < magnitude.size() && magnitude[i] > floor)) continue;
    curve.push_back({static_cast<double>(freqs[i]), phase[i]});
  }
  return curve;
}

}  // namespace

double ReferenceLevel(const TAcousticProject& project) { return std::max(project.GetMaxdBSPL(), project.MaxdBSPL); }

TResponseDrawing MicDrawing(const TAcousticProject& project, const TPhaseHiding& hiding) {
  TResponseDrawing drawing = ProjectDrawing(project, hiding);
  // An unweighted microphone keeps an empty Weighting span, so SmoothedAndWeighted adds nothing to
  // it.
  if (project.MicWeightening() != TWeightening::unWeigthed) drawing.Weighting = project.WeighteningTable;
  return drawing;
}

TResponseDrawing OverlayDrawing(const TAcousticProject& project, const TPhaseHiding& hiding) {
  TResponseDrawing drawing = ProjectDrawing(project, hiding);
  // The table is taken unconditionally. SetMicWeightening refills it with zeros when no weighting
  // is chosen, so an unweighted overlay gains 0 dB.
  drawing.Weighting = project.WeighteningTable;
  return drawing;
}

TResponseCurves DrawResponse(const TResponseDrawing& drawing, std::span<const double> magnitude,
                             std::span<const double> phase) {
  TResponseCurves curves;
  // Without a calculation grid both curves come back empty.
  if (drawing.Graph == nullptr) return curves;
  curves.Magnitude = MagnitudeCurve(drawing, SmoothedAndWeighted(drawing, magnitude));
  curves.Phase = PhaseCurve(drawing, magnitude, phase);
  return curves;
}

TLevelWindow EightyDbWindow(double highestLevel) {
  // Example: a highest level of 95 dB gives a top of 105 and a bottom of 25.
  const double top = highestLevel + kHeadroomDB;
  return {top - kWindowDB, top};
}

}  // namespace lumira
