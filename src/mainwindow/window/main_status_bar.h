#pragma once
// The status bar of the main window: the status text and the progress bar
// that the project's workers report into (through the interface thread,
// shown at a pace: see TStatusPacer),
// the modified marker, and the check box that hides the configuration
// panel, centred in the bar where the items right of it leave the room.

#include <QObject>
#include <functional>
#include <string>

#include "engine/progress_reporting.h"
#include "mainwindow/window/status_pacer.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace lumira {

// The text the status label stands on when a writer empties it.
using TStandingText = std::function<std::string()>;

// The status text: the window's own messages are shown at once, the
// calculation's progress at the pacer's pace. An empty text (the end of a
// render's report, of a report's save) shows the standing text instead: an
// empty label would read as an empty selection.
class TStatusLabel final : public IStatusLabel {
public:
  TStatusLabel(TStatusPacer& pacer, const TStandingText& standing, bool atOnce)
      : pacer_(pacer), standing_(standing), atOnce_(atOnce) {}
  void SetText(const std::string& value) override;

private:
  TStatusPacer& pacer_;
  const TStandingText& standing_;
  bool atOnce_;
};

class TProgressBarControl final : public IProgressBar {
public:
  TProgressBarControl(QProgressBar& bar, TStatusPacer& pacer) : bar_(bar), pacer_(pacer) {}
  int Max() const override;
  void SetMax(int value) override;
  int Value() const override;
  void SetValue(int value) override;
  void SetStyleName(const std::string& value) override;

private:
  QProgressBar& bar_;
  TStatusPacer& pacer_;
};

class TMainStatusBar final : public QObject {
public:
  explicit TMainStatusBar(QStatusBar& bar);

  IStatusLabel& StatusLabel() { return status_; }
  // Where the calculation reports its progress.
  IStatusLabel& CalculationStatus() { return calculationStatus_; }
  IProgressBar& ProgressBar() { return progress_; }
  QCheckBox& ShowHideControlsCB() { return *showHideControls_; }
  // The selection's summary, in place of an empty text.
  void SetStandingText(TStandingText standing) { standing_ = std::move(standing); }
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
  TStatusPacer pacer_;
  TStandingText standing_;
  TStatusLabel status_;
  TStatusLabel calculationStatus_;
  TProgressBarControl progress_;
};

}  // namespace lumira
