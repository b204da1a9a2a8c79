#include "mainwindow/window/status_pacer.h"

#include <QLabel>
#include <QProgressBar>
#include <utility>

namespace lumira {

TStatusPacer::TStatusPacer(QLabel& label, QProgressBar& bar)
    : label_(label), bar_(bar), max_(bar.maximum()), value_(bar.value()) {
  timer_.setSingleShot(true);
  timer_.setInterval(kPaceMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Show(); });
}

void TStatusPacer::SetTextAtOnce(const QString& text) {
  text_.reset();
  label_.setText(text);
}

void TStatusPacer::SetText(const QString& text) {
  text_ = text;
  Schedule();
}

// The bar's own rules, as its values are read back: a range its value
// falls out of empties the bar, and a value out of range is ignored. What
// changes nothing waits for no showing.
void TStatusPacer::SetMax(int value) {
  if (value == max_) return;
  max_ = value;
  if (value_ < -1 || value_ > max_) value_ = -1;
  Schedule();
}

void TStatusPacer::SetValue(int value) {
  if (value < 0 || value > max_ || value == value_) return;
  value_ = value;
  Schedule();
}

void TStatusPacer::Schedule() {
  if (!timer_.isActive()) timer_.start();
}

void TStatusPacer::Show() {
  if (text_) label_.setText(*std::exchange(text_, std::nullopt));
  if (max_ == bar_.maximum() && value_ == bar_.value()) return;
  // QProgressBar repaints at once for a visible new value and for a range
  // its value falls out of: a paint of its own. Without updates it only
  // schedules its paint, which joins the label's.
  bar_.setUpdatesEnabled(false);
  bar_.setMaximum(max_);
  bar_.setValue(value_);
  bar_.setUpdatesEnabled(true);
}

}  // namespace lumira
