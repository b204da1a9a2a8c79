/*
 * Fills the chart state for a picture of a process. The frequency grid is copied from the
 * process's DSP space as doubles, and the magnitude and phase come from the process's stored
 * responses.
 */
#include "dspedit/process_chart_state.h"

#include <utility>

#include "dsp/dsp_space.h"
#include "dspedit/process_curves.h"
#include "model/generic_dsp_process.h"

namespace lumira {

TAlphaColor MagnitudeColor(TProcessChartStyle style) {
  return style == TProcessChartStyle::White ? 0xFF000000 : 0xFFFFFFFF;
}

TChartCurve MagnitudeCurve(std::vector<double> dB, TProcessChartStyle style) {
  return {std::move(dB), {true, MagnitudeColor(style), 60}, kMagnitudeOutline};
}

TProcessChartState ProcessCurvesChart(const TGenericDSPProcess& process, TProcessChartStyle style, bool showPhase) {
  TProcessChartState chart;
  chart.Style = style;
  const std::vector<int>& grid = process.DSPSpace->FreqDraw();
  chart.Frequencies.assign(grid.begin(), grid.end());
  chart.Magnitude = MagnitudeCurve(ProcessMagnitudeDb(process), style);
  chart.Phase = {ProcessPhaseDeg(process), {showPhase, kPhaseColor, 0}};
  // A default TChartMarker look is active and sits at 0, 0, so without these two lines both
  // handles would show at the origin.
  chart.QLeft.Look.Active = false;
  chart.QRight.Look.Active = false;
  return chart;
}

}  // namespace lumira
