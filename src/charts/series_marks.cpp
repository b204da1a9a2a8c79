#include "charts/series_marks.h"

#include <algorithm>

#include "charts/chart_colors.h"
#include "charts/chart_series.h"
#include "qtplatform/qt_text.h"

namespace lumira {

TSeriesMarks::TSeriesMarks(QCustomPlot& plot, QCPLayerable& seriesDrawing, const TChartSeries& series)
    : QCPLayerable(&plot, kMarksLayer, &seriesDrawing), series_(series) {}

void TSeriesMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  applyAntialiasingHint(painter, true, QCP::aeOther);
}

QString TSeriesMarks::TextAt(int index) const {
  return ToQString(series_.Marks().ShowTitle ? series_.Title() : series_.Point(index).Label);
}

void TSeriesMarks::draw(QCPPainter* painter) {
  const TMarksSettings& marks = series_.Marks();
  if (!marks.Visible || mParentPlot->axisRect() == nullptr) return;
  const QRectF plotArea = mParentPlot->axisRect()->rect();
  painter->setFont(mParentPlot->font());
  painter->setPen(ToQColor(marks.Color.value_or(series_.Color())));
  const QFontMetricsF metrics(painter->font());
  for (int i = 0; i < series_.Count(); i += std::max(1, marks.Every)) {
    const QPointF at = series_.PixelOf(i);
    const QString text = TextAt(i);
    if (text.isEmpty() || !plotArea.contains(at)) continue;
    QRectF box = metrics.boundingRect(text);
    box.moveCenter(QPointF(at.x(), 0));
    box.moveBottom(at.y() - marks.Distance);
    painter->drawText(box, Qt::AlignCenter, text);
  }
}

}  // namespace lumira
