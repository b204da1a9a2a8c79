#pragma once
// TResponseChart: the response chart of the frequency-response panel
// (ResponseChart): frequency on a logarithmic bottom axis (20 Hz .. 20 kHz
// with the fixed labels), the level in dB on the left axis and the phase in
// degrees (-181 .. 181) on the right one, panned vertically. It mirrors the
// chart's state: one fast-line series per curve, linked to its microphone
// (MagSerie, PhaseSerie) or overlay (MagFLSerie, PhaseFLSerie). Drawn on
// screen or, by ResponseChartPicture, into a picture of any size.

#include <QImage>
#include <map>

#include "charts/chart.h"
#include "measure/response_chart_state.h"

namespace lumira {

class TResponseChart final : public TChart {
  Q_OBJECT

public:
  explicit TResponseChart(QWidget* parent = nullptr);
  ~TResponseChart() override;

  // Follows `state` from now on (its present curves are drawn at once).
  void Mirror(TResponseChartState& state);
  // The phase axis back at -181 .. 181 (after a zoom, a scroll or a wheel).
  void ResetPhaseAxis();
  TChartSeries* SeriesOf(const TResponseSeries& curve) const;

private:
  void Changed(TChartChange change, const TResponseSeries* curve);
  void Added(const TResponseSeries& curve);
  void Removing(const TResponseSeries& curve);
  static void Look(TChartSeries& series, const TResponseSeries& curve);
  static void Points(TChartSeries& series, const TResponseSeries& curve);

  TResponseChartState* state_ = nullptr;
  std::map<const TResponseSeries*, TChartSeries*> series_;
};

// The chart drawn at `size` over its own background, without touching its
// look on screen (the report's picture of the measure points).
QImage ResponseChartPicture(TResponseChart& chart, QSize size);

// The chart's background.
inline constexpr TAlphaColor kResponseChartBackground = 0xFF2A2D31;

}  // namespace lumira
