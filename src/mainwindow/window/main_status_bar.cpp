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

// Empty, from 0 to 100, before the pacer reads it.
QProgressBar* NewProgressBar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  return bar;
}

}  // namespace

void TStatusLabel::SetText(const std::string& value) {
  const QString text = QString::fromStdString(value.empty() && standing_ ? standing_() : value);
  if (atOnce_)
    pacer_.SetTextAtOnce(text);
  else
    pacer_.SetText(text);
}

int TProgressBarControl::Max() const { return pacer_.Max(); }
// A bar whose maximum is 0 would show Qt's busy animation; it stays empty.
void TProgressBarControl::SetMax(int value) {
  pacer_.SetMax(value > 0 ? value : 1);
}
int TProgressBarControl::Value() const { return pacer_.Value(); }
void TProgressBarControl::SetValue(int value) {
  pacer_.SetValue(value);
}
void TProgressBarControl::SetStyleName(const std::string& value) {
  // The workers name a style per state ("...green", "...red"); the bar
  // keeps the name so a style sheet can colour it.
  bar_.setProperty("styleName", QString::fromStdString(value));
}

TMainStatusBar::TMainStatusBar(QStatusBar& bar)
    : bar_(bar),
      statusLabel_(Named(new QLabel(&bar), "StatusLabel")),
      progressBar_(Named(NewProgressBar(&bar), "ProgressBar")),
      showHideControls_(Named(new QCheckBox(QStringLiteral("Hide Controls"), &bar), "ShowHideControlsCB")),
      rectModified_(Named(new QLabel(QStringLiteral("Modified"), &bar), "RectModified")),
      centring_(Named(new QWidget(&bar), "HideControlsCentring")),
      pacer_(*statusLabel_, *progressBar_),
      status_(pacer_, standing_, true),
      calculationStatus_(pacer_, standing_, false),
      progress_(*progressBar_, pacer_) {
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
