#pragma once
// Draws every series of a chart, in the order added, on the layer it is
// made on: one layerable for all of them, which dresses one graph or one
// set of bars of the plot in each series in turn and draws it as the layer
// would. The plot searches its whole lists of plottables and of a layer's
// children at each plottable added or removed, so a plottable per series
// made thousands of curves (a project's microphones) cost the square of
// their number to show and to let go.

#include <qcustomplot.h>

#include "charts/chart_series.h"

namespace lumira {

template <class TPlottable>
class TSeriesStamp;

class TSeriesDrawing final : public QCPLayerable {
public:
  // `series` is the chart's, read at each drawing.
  TSeriesDrawing(QCustomPlot& plot, QCPAxis& keyAxis, QCPAxis& valueAxis, const TSeriesList& series);

protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

private:
  const TSeriesList& series_;
  TSeriesStamp<QCPGraph>* graph_;     // owned by the plot
  TSeriesStamp<TColoredBars>* bars_;  // owned by the plot
};

}  // namespace lumira
