#include "editors/dsp_forms/process_picture.h"

#include <cmath>

#include "editors/dsp_forms/process_chart.h"

namespace lumira {

QImage RenderProcessChart(const TGenericDSPProcess& process, QSize size, TProcessChartStyle style, bool showPhase) {
  TProcessChart chart;
  chart.resize(size);
  chart.Mirror(ProcessCurvesChart(process, style, showPhase));
  return chart.RenderImage(size, chart.PanelColor());
}

QImage RenderProcessThumbnail(const TGenericDSPProcess& process) {
  TProcessChartState state = ProcessCurvesChart(process, TProcessChartStyle::Gray, false);
  state.AxesVisible = false;
  TProcessChart chart;
  chart.resize(kThumbnailChartSize);
  chart.Mirror(state);
  const double w = kThumbnailChartSize.width();
  const double h = kThumbnailChartSize.height();
  const QRect part(QPoint(static_cast<int>(0.02 * w), static_cast<int>(0.02 * h)),
                   QPoint(static_cast<int>(0.8 * w), static_cast<int>(0.94 * h)));
  const QImage whole = chart.RenderImage(kThumbnailChartSize, 0xFF000000).copy(part);
  const QSize small(static_cast<int>(std::trunc(0.2 * whole.width())), static_cast<int>(std::trunc(0.2 * whole.height())));
  return whole.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace lumira
