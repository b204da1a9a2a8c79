#include "charts/series_drawing.h"

#include "charts/colored_bars.h"

namespace lumira {

// A plottable of the plot that its layer never draws itself: the drawing
// dresses it in a series and draws it.
template <class TPlottable>
class TSeriesStamp final : public TPlottable {
public:
  TSeriesStamp(QCPAxis& keyAxis, QCPAxis& valueAxis) : TPlottable(&keyAxis, &valueAxis) { this->setVisible(false); }

  // As its layer would draw it: clipped to its axes' rectangle.
  void DrawOn(QCPPainter& painter) {
    painter.save();
    painter.setClipRect(this->clipRect().translated(0, -1));
    this->applyDefaultAntialiasingHint(&painter);
    this->draw(&painter);
    painter.restore();
  }
};

TSeriesDrawing::TSeriesDrawing(QCustomPlot& plot, QCPAxis& keyAxis, QCPAxis& valueAxis, const TSeriesList& series)
    : QCPLayerable(&plot),
      series_(series),
      graph_(new TSeriesStamp<QCPGraph>(keyAxis, valueAxis)),
      bars_(new TSeriesStamp<TColoredBars>(keyAxis, valueAxis)) {}

// Left as the layer has it: each series' drawing sets its own after its
// clip, as the layer does for its children (the plot's painter shifts by
// half a pixel with antialiasing, which would shift the clip too).
void TSeriesDrawing::applyDefaultAntialiasingHint(QCPPainter* /*painter*/) const {}

// Each series' points go into its drawing's data only when drawn: a chart
// nobody sees builds nothing for thousands of curves.
void TSeriesDrawing::draw(QCPPainter* painter) {
  for (const auto& series : series_) {
    if (!series->Active()) continue;
    series->Sync();
    if (series->Kind() == TSeriesKind::skBar) {
      series->Dress(*bars_);
      bars_->DrawOn(*painter);
    } else {
      series->Dress(*graph_);
      graph_->DrawOn(*painter);
    }
  }
}

}  // namespace lumira
