#include "mainwindow/window/main_status_bar.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

#include "dialogs/named_widget.h"

namespace lumira {

namespace {

// QProgressBar repaints at once for a visible new value and for a range its
// value falls out of; a paint at once composes the whole window (the
// viewport's picture too) while the interface thread waits. The next frame
// shows the change instead.
template <typename F>
void WithoutPaintAtOnce(QProgressBar& bar, F change) {
  bar.setUpdatesEnabled(false);
  change();
  bar.setUpdatesEnabled(true);  // schedules the bar's paint
}

}  // namespace

void TStatusLabel::SetText(const std::string& value) { label_.setText(QString::fromStdString(value)); }

int TProgressBarControl::Max() const { return bar_.maximum(); }
// A bar whose maximum is 0 would show Qt's busy animation; it stays empty.
void TProgressBarControl::SetMax(int value) {
  const int max = value > 0 ? value : 1;
  if (max == bar_.maximum()) return;
  WithoutPaintAtOnce(bar_, [&] { bar_.setMaximum(max); });
}
int TProgressBarControl::Value() const { return bar_.value(); }
void TProgressBarControl::SetValue(int value) {
  if (value == bar_.value()) return;
  WithoutPaintAtOnce(bar_, [&] { bar_.setValue(value); });
}
void TProgressBarControl::SetStyleName(const std::string& value) {
  // The workers name a style per state ("...green", "...red"); the bar
  // keeps the name so a style sheet can colour it.
  bar_.setProperty("styleName", QString::fromStdString(value));
}

TMainStatusBar::TMainStatusBar(QStatusBar& bar)
    : bar_(bar),
      statusLabel_(Named(new QLabel(&bar), "StatusLabel")),
      progressBar_(Named(new QProgressBar(&bar), "ProgressBar")),
      showHideControls_(Named(new QCheckBox(QStringLiteral("Hide Controls"), &bar), "ShowHideControlsCB")),
      rectModified_(Named(new QLabel(QStringLiteral("Modified"), &bar), "RectModified")),
      centring_(Named(new QWidget(&bar), "HideControlsCentring")),
      status_(*statusLabel_),
      progress_(*progressBar_) {
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  progressBar_->setMaximumWidth(200);
  rectModified_->setMinimumWidth(rectModified_->sizeHint().width());
  ShowModified(false);
  // A long status text is cut at the check box rather than pushing it.
  statusLabel_->setMinimumWidth(1);
  centring_->setFixedWidth(0);
  // Laid out in the bar, so that nothing in it overlaps whatever its width.
  bar.addWidget(statusLabel_, 1);
  bar.addWidget(showHideControls_);
  bar.addWidget(centring_);
  bar.addWidget(rectModified_);
  bar.addPermanentWidget(progressBar_);
  bar.installEventFilter(this);
}

void TMainStatusBar::ShowModified(bool modified) {
  rectModified_->setText(modified ? QStringLiteral("Modified") : QString());
}

// The bar's layout has placed its items when the bar hears these.
bool TMainStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &bar_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    CentreHideControls();
  return QObject::eventFilter(watched, event);
}

void TMainStatusBar::CentreHideControls() {
  const int centred = (bar_.width() - showHideControls_->width()) / 2;
  // Where the box stands with no room between it and the items right of it.
  const int packed = showHideControls_->x() + centring_->width();
  const int room = std::max(0, packed - centred);
  if (room != centring_->width()) centring_->setFixedWidth(room);
}

}  // namespace lumira
