#pragma once
// The status bar of the main window: the status text and the progress bar
// that the project's workers report into (through the interface thread),
// the modified marker, and the check box that hides the configuration
// panel, centred in the bar where the items right of it leave the room.

#include <QObject>
#include <string>

#include "engine/progress_reporting.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace lumira {

class TStatusLabel final : public IStatusLabel {
public:
  explicit TStatusLabel(QLabel& label) : label_(label) {}
  void SetText(const std::string& value) override;

private:
  QLabel& label_;
};

class TProgressBarControl final : public IProgressBar {
public:
  explicit TProgressBarControl(QProgressBar& bar) : bar_(bar) {}
  int Max() const override;
  void SetMax(int value) override;
  int Value() const override;
  void SetValue(int value) override;
  void SetStyleName(const std::string& value) override;

private:
  QProgressBar& bar_;
};

class TMainStatusBar final : public QObject {
public:
  explicit TMainStatusBar(QStatusBar& bar);

  IStatusLabel& StatusLabel() { return status_; }
  IProgressBar& ProgressBar() { return progress_; }
  QCheckBox& ShowHideControlsCB() { return *showHideControls_; }
  // The modified marker shows its text while the project is modified. It
  // stays a visible widget, blank otherwise: a widget made visible asks the
  // display server for the pointer (see TBusyIndicator), and the first
  // render of a project marks it modified.
  void ShowModified(bool modified);
  QLabel& StatusText() { return *statusLabel_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CentreHideControls();

  QStatusBar& bar_;
  QLabel* statusLabel_;
  QProgressBar* progressBar_;
  QCheckBox* showHideControls_;
  QLabel* rectModified_;
  // Between the check box and the items right of it: as wide as moves the
  // box to the bar's centre.
  QWidget* centring_;
  TStatusLabel status_;
  TProgressBarControl progress_;
};

}  // namespace lumira
