/*
 * Paints a clickable button as a rounded rectangle filled with its palette's window colour and
 * outlined in a darker shade of that colour; it takes no keyboard focus.
 */
#include "editors/kit/color_swatch.h"

#include <QPainter>

namespace lumira {

TColorSwatch::TColorSwatch(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void TColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Window).darker(150), 1));
  painter.setBrush(palette().color(QPalette::Window));
  // The half-pixel inset keeps the one-pixel antialiased outline wholly inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

}  // namespace lumira
