/*
 * Creates the named controls shared by the DSP forms, a label that emits clicked, and the icon of
 * a band's filter shape. Each builder parents the control to the given widget and names it, and
 * fixes the width only when it is positive. PeqIconPath draws each shape as Bézier outlines in a
 * 64-unit box with y 32 as the middle line. TPeqIconWidget scales that box to its own size and
 * repaints when its colour or its shape property changes.
 */
#include "editors/dsp_forms/dsp_widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "editors/kit/state_mirror.h"

namespace lumira {

QLineEdit* NamedEdit(QWidget& parent, const char* name, int width, Qt::Alignment alignment) {
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(name);
  // A width of 0 or less leaves the width to the layout.
  if (width > 0) edit->setFixedWidth(width);
  edit->setAlignment(alignment);
  return edit;
}

QCheckBox* NamedCheckBox(QWidget& parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, &parent);
  box->setObjectName(name);
  return box;
}

QLabel* NamedLabel(QWidget& parent, const char* name, const QString& text, int width) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(name);
  if (width > 0) label->setFixedWidth(width);
  return label;
}

TClickLabel::TClickLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // The base handler runs first. clicked fires only for a left-button release inside the label, so
  // pressing and then dragging off emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

namespace {

// A bell from the left edge to the right one, peaking `height` above the
// middle line (below it when negative).
void AddBell(QPainterPath& path, double height) {
  // Y grows downward: a height of 20 peaks at y 12, and -20 dips to y 52. Both run from x 4 to x
  // 60 with the tip at x 32.
  path.moveTo(4, 32);
  path.cubicTo(24, 32, 24, 32 - height, 32, 32 - height);
  path.cubicTo(40, 32 - height, 40, 32, 60, 32);
}

// A shelf: flat on the `flatRight` side, stepping by `height` on the other.
void AddShelf(QPainterPath& path, double height, bool flatRight) {
  // For example, a low shelf (flatRight true) with height 18 starts at x 4, y 14, and curves down
  // to the flat line at x 60, y 32.
  const double flat = flatRight ? 60 : 4;
  const double stepped = flatRight ? 4 : 60;
  path.moveTo(stepped, 32 - height);
  path.cubicTo(32, 32 - height, 32, 32, flat, 32);
}

}  // namespace

QPainterPath PeqIconPath(TPeqIcon icon) {
  QPainterPath path;
  switch (icon) {
    case TPeqIcon::Bell:
      // A boost bell and a cut bell are drawn in one path.
      AddBell(path, 20);
      AddBell(path, -20);
      break;
    case TPeqIcon::LowShelf:
    case TPeqIcon::HighShelf:
      // LowShelf steps on the left and ends flat on the right. HighShelf mirrors it.
      AddShelf(path, 18, icon == TPeqIcon::LowShelf);
      AddShelf(path, -18, icon == TPeqIcon::LowShelf);
      break;
    case TPeqIcon::LowPass:
      path.moveTo(4, 24);
      path.cubicTo(36, 24, 40, 24, 60, 58);
      break;
    case TPeqIcon::HighPass:
      path.moveTo(4, 58);
      path.cubicTo(24, 24, 28, 24, 60, 24);
      break;
    case TPeqIcon::BandPass:
      path.moveTo(4, 58);
      path.cubicTo(24, 8, 40, 8, 60, 58);
      break;
    case TPeqIcon::Reject:
      path.moveTo(4, 20);
      path.cubicTo(28, 20, 28, 58, 32, 58);
      path.cubicTo(36, 58, 36, 20, 60, 20);
      break;
    case TPeqIcon::AllPass: {
      QFont font;
      font.setPixelSize(22);
      font.setBold(true);
      // The text becomes glyph outlines with its baseline at (12, 26). Since the painter has no
      // brush, the letters are stroked rather than filled.
      path.addText(12, 26, font, QStringLiteral("All"));
      path.moveTo(4, 44);
      path.lineTo(60, 44);
      break;
    }
    // None leaves the path empty, so the widget paints nothing.
    case TPeqIcon::None: break;
  }
  return path;
}

TPeqIconWidget::TPeqIconWidget(QWidget* parent) : QWidget(parent) { setFixedSize(25, 25); }

void TPeqIconWidget::SetColor(TAlphaColor color) {
  // update() repaints the icon so the new colour shows at once.
  color_ = QColor::fromRgba(color);
  update();
}

// The mirror writes the shape as a property: draw it again.
bool TPeqIconWidget::event(QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange) update();
  return QWidget::event(event);
}

void TPeqIconWidget::paintEvent(QPaintEvent*) {
  const auto icon = static_cast<TPeqIcon>(property(kImageProperty).toInt());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 64-unit box maps onto the widget: at the fixed 25 px, the scale is 25/64 ≈ 0.39. The pen
  // width is divided by that same scale, so the stroke stays 2 px.
  painter.scale(width() / 64.0, height() / 64.0);
  // Stroke width 2 at the icon's size.
  painter.setPen(QPen(color_, 2 * 64.0 / width()));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(PeqIconPath(icon));
}

}  // namespace lumira
