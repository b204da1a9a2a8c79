#pragma once
// TOptionsForm: the Preferences window ("Preferences"), a fixed-size
// window of four pages: Preferences, Project Info, Mapping Configuration
// and Library (two further pages, "Visual Options" and "Metric Units", are
// empty and hidden). Its controls carry the names the presenter declares;
// the editor kit's binder joins them, and the controls that are no kit
// controls (the opacity bar, the colour button, the description, the
// library grid and its buttons) are joined here. The main window shows it
// on the page a command names, modally inside a modal scope of the floating
// windows; the report of a library import shows without modality.

#include <QDialog>

#include <memory>

#include "platform/scene3d/notifier.h"
#include "preferences/options_presenter.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;

namespace lumira {

class TFloatingWindows;
class TFrameBinder;
class TLibraryReport;

class TOptionsForm final : public QDialog {
  Q_OBJECT

public:
  TOptionsForm(const TEditorContext& context, TOptionsHosts hosts, TLibraryReport& report,
               TFloatingWindows& floating, QWidget* parent = nullptr);
  ~TOptionsForm() override;

  TOptionsPresenter& Presenter() { return *presenter_; }

  // Shows the window modally on `tab` and returns when it closes; while it
  // is open, only selects the page.
  void ShowModal(TOptionsTab tab);
  // Shows the window on `tab` beside the main window, not modal (the
  // library report after an import).
  void ShowModeless(TOptionsTab tab);
  // The page shown.
  void SelectTab(TOptionsTab tab);
  TOptionsTab CurrentTab() const;

  // A project opened or created: its texts and scale shown.
  void ShowProjectValues();

  // Refused while a download runs (its progress keeps the window alive).
  void reject() override;

  QTableWidget& LibraryStringGrid() { return *grid_; }
  QTabWidget& OptionsTabControl() { return *tabs_; }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildPages();
  QWidget* BuildPreferencesPage();
  QWidget* BuildProjectInfoPage();
  QWidget* BuildMappingPage();
  QWidget* BuildLibraryPage();
  void BindOwnControls();
  void FillLibraryGrid();
  void ShowDescription();

  std::unique_ptr<TOptionsPresenter> presenter_;
  TLibraryReport& report_;
  TFloatingWindows& floating_;
  QTabWidget* tabs_ = nullptr;
  QSlider* opacityBar_ = nullptr;
  QPushButton* sceneColorButton_ = nullptr;
  QPushButton* memRefreshButton_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* labelLib_ = nullptr;
  QPushButton* checkLibButton_ = nullptr;
  TSubscription reportChanges_;
  // Declared last: goes first, before the presenter and the widgets.
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
