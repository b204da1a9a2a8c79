/*
 * One layerable on the marks layer walks the chart's series list at each paint. For every active
 * series whose marks are visible, it writes the title or the point's label, centred above every
 * Every-th point, in the marks' colour or else the series' own.
 */
#include "charts/series_marks.h"

#include <algorithm>

#include "charts/chart_colors.h"
#include "qtplatform/qt_text.h"

namespace lumira {

namespace {

QString TextAt(const TChartSeries& series, int index) {
  return ToQString(series.Marks().ShowTitle ? series.Title() : series.Point(index).Label);
}

}  // namespace

TSeriesMarks::TSeriesMarks(QCustomPlot& plot, const TSeriesList& series)
    : QCPLayerable(&plot, kMarksLayer), series_(series) {}

void TSeriesMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  applyAntialiasingHint(painter, true, QCP::aeOther);
}

void TSeriesMarks::draw(QCPPainter* painter) {
  // Without an axis rect there is no plot area to place marks in, so nothing is drawn.
  if (mParentPlot->axisRect() == nullptr) return;
  for (const auto& series : series_) {
    if (series->Active() && series->Marks().Visible) DrawMarks(*painter, *series);
  }
}

void TSeriesMarks::DrawMarks(QCPPainter& painter, const TChartSeries& series) const {
  const TMarksSettings& marks = series.Marks();
  const QRectF plotArea = mParentPlot->axisRect()->rect();
  painter.setFont(mParentPlot->font());
  painter.setPen(ToQColor(marks.Color.value_or(series.Color())));
  const QFontMetricsF metrics(painter.font());
  // Every is read as at least 1, so a zero or negative setting marks each point and the loop still
  // advances.
  for (int i = 0; i < series.Count(); i += std::max(1, marks.Every)) {
    const QPointF at = series.PixelOf(i);
    const QString text = TextAt(series, i);
    // Empty texts and points outside the plot area get no mark.
    if (text.isEmpty() || !plotArea.contains(at)) continue;
    QRectF box = metrics.boundingRect(text);
    box.moveCenter(QPointF(at.x(), 0));
    // A point at y = 100 with Distance 8 puts the box's bottom at y = 92; a negative Distance
    // moves the box below the point.
    box.moveBottom(at.y() - marks.Distance);
    painter.drawText(box, Qt::AlignCenter, text);
  }
}

}  // namespace lumira
