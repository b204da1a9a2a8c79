#pragma once
// Pictures of the program's charts for the report: a chart drawn offscreen
// at the report's size (1200 x 500 pixels) without touching its layout on
// screen, and the response chart of the frequency-response panel as the
// measure-point section asks for it, with the overlays' curves switched
// through their series.

#include "report/layout/report_sources.h"

namespace lumira {

class TChart;

inline constexpr int kReportChartWidth = 1200;
inline constexpr int kReportChartHeight = 500;

// The chart drawn at width x height over the background; empty when it
// cannot be drawn.
TBitmap ChartPicture(TChart& chart, int width, int height, TAlphaColor background);

// The frequency-response panel's chart, in its on-screen style.
class TResponseChartSource final : public IReportResponseChart {
public:
  explicit TResponseChartSource(TChart& chart) : chart_(chart) {}

  TBitmap Picture() override;
  bool CurveActive(const TOverlay& overlay, TOverlayCurve curve) const override;
  void SetCurveActive(TOverlay& overlay, TOverlayCurve curve, bool active) override;

private:
  TChart& chart_;
};

}  // namespace lumira
