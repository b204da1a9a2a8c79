#pragma once
// Draws the marks of one series above the plot: the series' title or each
// point's label near the point. It hangs under the series' drawing, so it
// is hidden with it.

#include <qcustomplot.h>

namespace lumira {

class TChartSeries;

class TSeriesMarks final : public QCPLayerable {
public:
  TSeriesMarks(QCustomPlot& plot, QCPLayerable& seriesDrawing, const TChartSeries& series);

protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

private:
  QString TextAt(int index) const;

  const TChartSeries& series_;
};

// The layer marks are drawn on, above every series.
inline constexpr const char* kMarksLayer = "marks";

}  // namespace lumira
