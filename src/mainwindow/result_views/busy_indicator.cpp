/*
 * Draws a busy spinner: a bright 100-degree arc over a faint ring. A QTimer moves the angle 30
 * degrees every 60 ms, and it runs only while the indicator is shown, enabled and visible. Each
 * paint copies one of twelve images drawn ahead of time and chosen by the angle. The images are
 * drawn again only when the size or the device pixel ratio changes.
 */
#include "mainwindow/result_views/busy_indicator.h"

#include <QEvent>
#include <QPainter>
#include <utility>

namespace lumira {

namespace {

constexpr int kFrameMs = 60;
constexpr int kStepDegrees = 30;

}  // namespace

TBusyIndicator::TBusyIndicator(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The angle stays within 0..330 in steps of 30, so angle_ / 30 indexes the twelve looks; for
    // example, 330 + 30 wraps to 0.
    angle_ = (angle_ + kStepDegrees) % 360;
    update();
  });
}

void TBusyIndicator::SetShown(bool shown) {
  // Repeating the current state does nothing, so no extra repaint is queued.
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
  // Only enabled changes matter here; visibility arrives through showEvent and hideEvent.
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
  const qreal ratio = devicePixelRatioF();
  // The images are drawn again on the first paint, after a resize, or on a screen with another
  // pixel ratio.
  if (looks_.empty() || looksSize_ != size() || looksRatio_ != ratio) DrawLooks(ratio);
  QPainter(this).drawImage(QPointF(0, 0), looks_[static_cast<size_t>(angle_ / kStepDegrees)]);
}

void TBusyIndicator::DrawLooks(qreal ratio) {
  looks_.clear();
  looksSize_ = size();
  looksRatio_ = ratio;
  // Two pixels are left on each side for the 3 px pen, and the square box is centred in the
  // widget.
  const int side = qMin(width(), height()) - 4;
  const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  for (int angle = 0; angle < 360; angle += kStepDegrees) {
    QImage look((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    QPainter painter(&look);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 3));
    painter.drawEllipse(box);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree, with counterclockwise positive. The negated start
    // turns the arc clockwise as the angle grows.
    painter.drawArc(box, -angle * 16, 100 * 16);
    looks_.push_back(std::move(look));
  }
}

}  // namespace lumira
