#include "mainwindow/window/main_status_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "dialogs/named_widget.h"

namespace lumira {

void TStatusLabel::SetText(const std::string& value) { label_.setText(QString::fromStdString(value)); }

int TProgressBarControl::Max() const { return bar_.maximum(); }
// A bar whose maximum is 0 would show Qt's busy animation; it stays empty.
void TProgressBarControl::SetMax(int value) { bar_.setMaximum(value > 0 ? value : 1); }
int TProgressBarControl::Value() const { return bar_.value(); }
void TProgressBarControl::SetValue(int value) { bar_.setValue(value); }
void TProgressBarControl::SetStyleName(const std::string& value) {
  // The workers name a style per state ("...green", "...red"); the bar
  // keeps the name so a style sheet can colour it.
  bar_.setProperty("styleName", QString::fromStdString(value));
}

TMainStatusBar::TMainStatusBar(QStatusBar& bar)
    : statusLabel_(Named(new QLabel(&bar), "StatusLabel")),
      progressBar_(Named(new QProgressBar(&bar), "ProgressBar")),
      showHideControls_(Named(new QCheckBox(QStringLiteral("Hide Controls"), &bar), "ShowHideControlsCB")),
      rectModified_(Named(new QLabel(QStringLiteral("Modified"), &bar), "RectModified")),
      status_(*statusLabel_),
      progress_(*progressBar_) {
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  progressBar_->setMaximumWidth(200);
  rectModified_->setVisible(false);
  bar.addWidget(statusLabel_, 1);
  bar.addWidget(rectModified_);
  // Centred by the window on every resize, outside the bar's layout.
  showHideControls_->adjustSize();
  bar.addPermanentWidget(progressBar_);
}

}  // namespace lumira
