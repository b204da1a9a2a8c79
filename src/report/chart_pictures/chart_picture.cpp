/*
 * Renders charts into bitmaps for the report, and lets the report read or switch an overlay's
 * magnitude or phase curve through that overlay's chart series.
 */
#include "report/chart_pictures/chart_picture.h"

#include "charts/chart.h"
#include "charts/chart_series.h"
#include "viewport/image_convert.h"
#include "model/overlay.h"

namespace lumira {
namespace {

TChartSeries* CurveOf(const TOverlay& overlay, TOverlayCurve curve) {
  // Any curve other than Magnitude selects the phase series.
  return curve == TOverlayCurve::Magnitude ? overlay.MagFLSerie : overlay.PhaseFLSerie;
}

}  // namespace

TBitmap ChartPicture(TChart& chart, int width, int height, TAlphaColor background) {
  TBitmap picture;
  // When the rendered image cannot be converted, a default, empty bitmap is returned.
  if (!ImageToBitmap(chart.RenderImage(QSize(width, height), background), picture)) return {};
  return picture;
}

TBitmap TResponseChartSource::Picture() {
  return ChartPicture(chart_, kReportChartWidth, kReportChartHeight, 0xFFFFFFFF);
}

bool TResponseChartSource::CurveActive(const TOverlay& overlay, TOverlayCurve curve) const {
  const TChartSeries* series = CurveOf(overlay, curve);
  // A missing series reads as inactive.
  return series != nullptr && series->Active();
}

void TResponseChartSource::SetCurveActive(TOverlay& overlay, TOverlayCurve curve, bool active) {
  // Switching a curve whose series is missing does nothing.
  if (TChartSeries* series = CurveOf(overlay, curve)) series->SetActive(active);
}

}  // namespace lumira
