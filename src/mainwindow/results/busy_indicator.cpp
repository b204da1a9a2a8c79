/*
 * Draws a spinning arc. A timer moves the arc 30 degrees every 60 ms and repaints. SetShown and
 * the enable, show and hide events all go through UpdateAnimation, so the timer runs only while
 * the indicator is shown, enabled and visible.
 */
#include "mainwindow/results/busy_indicator.h"

#include <QEvent>
#include <QPainter>

namespace lumira {

namespace {

constexpr int kFrameMs = 60;
constexpr int kStepDegrees = 30;

}  // namespace

TBusyIndicator::TBusyIndicator(QWidget* parent) : QWidget(parent) {
  // Clicks pass through to the widgets underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The angle cycles through 0, 30, …, 330.
    angle_ = (angle_ + kStepDegrees) % 360;
    update();
  });
}

void TBusyIndicator::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  UpdateAnimation();
  update();
}

void TBusyIndicator::UpdateAnimation() {
  if (shown_ && isEnabled() && isVisible()) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void TBusyIndicator::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) UpdateAnimation();
}

void TBusyIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateAnimation();
}

void TBusyIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  UpdateAnimation();
}

void TBusyIndicator::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 4 pixels keep the 3-pixel pen inside the widget.
  const int side = qMin(width(), height()) - 4;
  const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  painter.setPen(QPen(QColor(255, 255, 255, 60), 3));
  painter.drawEllipse(box);
  painter.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap));
  // Qt angles are in sixteenths of a degree. The negated start makes the 100-degree arc turn
  // clockwise as the angle grows.
  painter.drawArc(box, -angle_ * 16, 100 * 16);
}

}  // namespace lumira
