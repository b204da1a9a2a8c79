#pragma once
// What the DSP process chart shows, without any chart: the process's
// magnitude and phase curves, each band's curve and centre point, the two
// Q handles of the current band, their looks and visibility, the axes'
// visibility and the chart's style. The window's presenter writes it; the
// chart on screen mirrors it. Every curve has one value per frequency of
// the grid; Layout counts the rebuilds of the series.

#include <string>
#include <vector>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TGenericDSPProcess;

// On screen (dark) or for print (white).
enum class TProcessChartStyle { Gray, White };

struct TSeriesLook {
  bool Active = true;
  TAlphaColor Color = 0xFFFFFFFF;
  int Transparency = 0;  // percent
};

struct TChartCurve {
  std::vector<double> Y;
  TSeriesLook Look;
  // An area's line along its curve, in pixels; 0: none.
  double Outline = 0;
};

struct TChartMarker {
  double X = 0;
  double Y = 0;
  TSeriesLook Look;
  std::string Title;
  // Where the title stands: pixels above the point (below when negative).
  int MarksDistance = 12;
};

struct TProcessChartState {
  std::vector<double> Frequencies;
  TChartCurve Phase;      // degrees, right axis
  TChartCurve Magnitude;  // dB, left axis
  TChartMarker QLeft, QRight;
  std::vector<TChartCurve> Bands;
  std::vector<TChartMarker> Centres;  // titled with the band's number
  bool AxesVisible = true;
  TProcessChartStyle Style = TProcessChartStyle::Gray;
  unsigned Layout = 0;
};

// Colours of the chart.
inline constexpr TAlphaColor kPhaseColor = 0xFFB8860B;
inline constexpr TAlphaColor kHandleColor = 0xFFFFFFFF;
// The magnitude curve of each style.
TAlphaColor MagnitudeColor(TProcessChartStyle style);
// The magnitude's line along its area, so that a flat response shows too.
inline constexpr double kMagnitudeOutline = 1;
// The process's magnitude `dB` in the style's colour: the area 60 %
// transparent, outlined.
TChartCurve MagnitudeCurve(std::vector<double> dB, TProcessChartStyle style);

// The chart of a process as a picture shows it: its magnitude and, when
// `showPhase`, its phase; no band curves, centre points or handles.
TProcessChartState ProcessCurvesChart(const TGenericDSPProcess& process, TProcessChartStyle style, bool showPhase);

}  // namespace lumira
