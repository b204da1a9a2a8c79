#pragma once
// TProcessChart: the response chart of a DSP process: a logarithmic
// frequency axis 20 Hz .. 20 kHz with the fixed labels, the level in dB on
// the left (-18 .. 18 in steps of 6) and the phase in degrees on the right
// (-180 .. 180 in steps of 45), in the on-screen (gray) or print (white)
// style. It draws a TProcessChartState: the first state, and every state
// with another Layout, builds the series; later ones only move values,
// markers, looks and titles.

#include <vector>

#include "charts/chart.h"
#include "dspedit/process_chart_state.h"
#include "dspedit/process_window.h"

namespace lumira {

class TProcessChart final : public TChart {
public:
  explicit TProcessChart(QWidget* parent = nullptr);

  void Mirror(const TProcessChartState& state);
  // Panel, back and axis colours of a style.
  void SetStyle(TProcessChartStyle style);
  // The right axis back at -180 .. 180 (after a zoom or a scroll).
  void ResetPhaseAxis();
  // The background a picture of the chart is drawn over.
  TAlphaColor PanelColor() const;

private:
  void Build(const TProcessChartState& state);
  void Update(const TProcessChartState& state);
  TChartSeries& AddCurve(TSeriesKind kind, TValueAxis axis, const TProcessChartState& state,
                         const TChartCurve& curve);
  TChartSeries& AddMarker(TMarkerStyle style, const TChartMarker& marker, bool marks);
  static void SetLook(TChartSeries& series, const TSeriesLook& look);
  static void SetCurve(TChartSeries& series, const TChartCurve& curve);
  static void SetMarker(TChartSeries& series, const TChartMarker& marker);

  TProcessChartStyle style_ = TProcessChartStyle::Gray;
  unsigned layout_ = ~0u;
  TChartSeries* phase_ = nullptr;
  TChartSeries* magnitude_ = nullptr;
  TChartSeries* qLeft_ = nullptr;
  TChartSeries* qRight_ = nullptr;
  std::vector<TChartSeries*> bands_;
  std::vector<TChartSeries*> centres_;
};

// The chart's axes for the window's mouse handlers.
class TChartProbe final : public IChartProbe {
public:
  explicit TChartProbe(TChart& chart) : chart_(chart) {}
  double BottomValueAt(double x) const override { return chart_.BottomAxis().ValueAt(x); }
  double LeftValueAt(double y) const override { return chart_.LeftAxis().ValueAt(y); }
  double RightValueAt(double y) const override { return chart_.RightAxis().ValueAt(y); }
  double BottomPixelOf(double frequency) const override { return chart_.BottomAxis().PixelOf(frequency); }
  double LeftPixelOf(double dB) const override { return chart_.LeftAxis().PixelOf(dB); }
  double BottomMinimum() const override { return chart_.BottomAxis().Minimum(); }
  double BottomMaximum() const override { return chart_.BottomAxis().Maximum(); }
  double LeftMinimum() const override { return chart_.LeftAxis().Minimum(); }

private:
  TChart& chart_;
};

}  // namespace lumira
