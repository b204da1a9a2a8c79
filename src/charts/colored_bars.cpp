/*
 * Draws each visible bar filled and outlined in a colour of its own, taken from the colour list by
 * the bar's position in the whole data, with the brush colour for bars past the list's end.
 */
#include "charts/colored_bars.h"

namespace lumira {

void TColoredBars::draw(QCPPainter* painter) {
  if (mKeyAxis.isNull() || mValueAxis.isNull()) return;
  QCPBarsDataContainer::const_iterator begin;
  QCPBarsDataContainer::const_iterator end;
  getVisibleDataBounds(begin, end);
  applyDefaultAntialiasingHint(painter);
  for (auto bar = begin; bar != end; ++bar) {
    // The index counts from the start of all the data, not of the visible range, so a bar keeps
    // its colour while the view pans.
    const QColor color = ColorAt(bar - mDataContainer->constBegin());
    painter->setPen(pen().style() == Qt::NoPen ? QPen(Qt::NoPen) : QPen(color, pen().widthF()));
    painter->setBrush(color);
    painter->drawRect(getBarRect(bar->key, bar->value));
  }
}

QColor TColoredBars::ColorAt(qsizetype index) const {
  return index < colors_.size() ? colors_[index] : brush().color();
}

}  // namespace lumira
