#include "editors/dsp_forms/process_picture.h"

#include <cmath>

#include "editors/dsp_forms/process_chart.h"

namespace lumira {

QImage RenderProcessChart(const TProcessChartState& state, QSize size) {
  TProcessChart chart;
  chart.resize(size);
  chart.Mirror(state);
  return chart.RenderImage(size, chart.PanelColor());
}

// Drawn at the thumbnail's scale, not drawn whole and shrunk: as quick
// for a list of rows, and its lines stay lines.
QImage RenderProcessThumbnail(const TGenericDSPProcess& process) {
  constexpr double kScale = 0.2;
  const double w = kThumbnailChartSize.width();
  const double h = kThumbnailChartSize.height();
  const QRectF part(QPointF(0.02 * w, 0.02 * h), QPointF(0.8 * w, 0.94 * h));
  const QSize size(static_cast<int>(std::trunc(kScale * part.width())),
                   static_cast<int>(std::trunc(kScale * part.height())));
  TProcessChartState state = ProcessCurvesChart(process, TProcessChartStyle::Gray, false);
  state.AxesVisible = false;
  // A pixel and a half of the picture as the row shows it.
  state.Magnitude.Outline = 1.5 * size.height() / kThumbnailShownSize.height() / kScale;
  TProcessChart chart;
  chart.resize(kThumbnailChartSize);
  chart.Mirror(state);
  const QPoint corner(qRound(kScale * part.left()), qRound(kScale * part.top()));
  return chart.RenderImage(kThumbnailChartSize, 0xFF000000, kScale).copy(QRect(corner, size));
}

}  // namespace lumira
