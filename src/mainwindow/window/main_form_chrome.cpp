// The window chrome: window buttons and menu entries that switch tabs,
// panels and the shortcut memo, and the layout that follows the window's
// width.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/input_plane.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_status_bar.h"
#include "mainwindow/window/main_tabs.h"

namespace lumira {

void TMainForm::ExitActionExecute() { close(); }

void TMainForm::AboutActionExecute() {
  if (options_.Splash == nullptr) return;
  options_.Splash->show();
  options_.Splash->raise();
}

void TMainForm::MainTabItemClick(int index) {
  settings_.WriteTabIndex(index);
  if (index == static_cast<int>(TMainTab::Distribution)) resultsView_->DistributionTabItemClick();
  tabs_->DiagnosticLabel().setText(QStringLiteral("InputTop.HitTest = ") +
                                   (inputTop_->HitTest() ? QStringLiteral("True") : QStringLiteral("False")));
}

void TMainForm::LeftToolPanelItemClick() {
  const bool visible = IsChecked("LeftToolPanelItem");
  viewToolsPanel_->setVisible(visible);
  settings_.WriteViewTools(visible);
}

void TMainForm::SPLBarPanelItemClick() {
  const bool visible = IsChecked("SPLBarPanelItem");
  splBarPanel_->setVisible(visible);
  settings_.WriteViewSPLBar(visible);
}

void TMainForm::ConfigPanelItemClick() {
  const bool visible = IsChecked("ConfigPanelItem");
  configPanel_->setVisible(visible);
  statusBar_->ShowHideControlsCB().setChecked(!visible);
  settings_.WriteViewConfig(visible);
}

void TMainForm::ShowHideControlsCBClick() {
  // The box says "hide": the panel shows while it is clear.
  const bool visible = !statusBar_->ShowHideControlsCB().isChecked();
  SetChecked("ConfigPanelItem", visible);
  configPanel_->setVisible(visible);
  settings_.WriteViewConfig(visible);
}

void TMainForm::ShortCutsItemClick() { shortCutsMemo_->setVisible(IsChecked("ShortCutsItem")); }

void TMainForm::CloseSCPathClick() {
  shortCutsMemo_->setVisible(false);
  SetChecked("ShortCutsItem", false);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TMainForm::FormResize() {
  tabs_->Relayout(width());
  // Writing the size before the stored one was applied would replace it
  // (and make a first run look like a later one), so the size is kept
  // only from the first activation on.
  if (settingsApplied_ && !document_->ClosingApplication() && !isMinimized()) settings_.WriteWindowSize(width(), height());
  tabs_->SetRightCornerRoom(layersPanel_->width());
  // The panel stands in the row of tabs, not over the top of the page
  // under them (a page's first row of captions starts there).
  const QTabWidget& tabControl = tabs_->MainTabControl();
  const int free = tabControl.tabBar()->height() - layersPanel_->height();
  layersPanel_->move(tabControl.width() - layersPanel_->width(), tabControl.y() + std::max(0, free / 2));
  layersPanel_->raise();
}

}  // namespace lumira
