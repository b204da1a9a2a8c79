#pragma once
// Draws the marks of a chart's series above the plot: each active series'
// title or each point's label near the point, in the order the series were
// added. One layerable for all the series, as their drawing is one.

#include <qcustomplot.h>

#include "charts/chart_series.h"

namespace lumira {

class TSeriesMarks final : public QCPLayerable {
public:
  // `series` is the chart's, read at each drawing.
  TSeriesMarks(QCustomPlot& plot, const TSeriesList& series);

protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

private:
  void DrawMarks(QCPPainter& painter, const TChartSeries& series) const;

  const TSeriesList& series_;
};

// The layer marks are drawn on, above every series.
inline constexpr const char* kMarksLayer = "marks";

}  // namespace lumira
