/*
 * Moves a panel widget between its docked home and a top-level tool window, and back again,
 * showing and hiding the expand icon and the home's tab on the way. SetPanel must come before
 * Undock or FormClose; without it neither moves any panel. The destructor docks a panel that is
 * still held. The panel is reached through a QPointer, so a deleted panel reads as none.
 */
#include "dialogs/measure_forms/floating_panel_window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "qtplatform/qt_floating_window.h"

namespace lumira {

TFloatingPanelWindow::TFloatingPanelWindow(const std::string& name, const std::string& caption, QSize clientSize,
                                           QSize minimumSize, TFloatingWindows& registry)
    : QWidget(nullptr, Qt::Tool), layout1_(new QWidget(this)) {
  setObjectName(QString::fromStdString(name));
  setWindowTitle(QString::fromStdString(caption));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setMinimumSize(minimumSize);
  resize(clientSize);
  layout1_->setObjectName("Layout1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(layout1_);
  auto* inner = new QVBoxLayout(layout1_);
  inner->setContentsMargins(0, 0, 0, 0);
  // Created last, once the window is set up, so it ties a finished window to the registry.
  floating_ = std::make_unique<TQtFloatingWindow>(*this, registry);
}

TFloatingPanelWindow::~TFloatingPanelWindow() {
  // A panel still here goes home, so it lives as long as its tab.
  if (HoldsPanel() && home_.Home != nullptr) MovePanel(*panel_, *home_.Home);
}

void TFloatingPanelWindow::SetPanel(QWidget& panel, TPanelHome home) {
  panel_ = &panel;
  home_ = home;
}

void TFloatingPanelWindow::ShowTab(bool shown) const {
  if (home_.Tabs != nullptr) home_.Tabs->setTabVisible(home_.Tabs->indexOf(home_.TabPage), shown);
}

bool TFloatingPanelWindow::HoldsPanel() const { return panel_ && panel_->parentWidget() == layout1_; }

// Moves the panel into a widget's layout, inside one update of the panel.
void TFloatingPanelWindow::MovePanel(QWidget& panel, QWidget& into) {
  // Updates are held off so that removing, reparenting and re-adding paint once; setParent hides
  // the widget, hence the show.
  panel.setUpdatesEnabled(false);
  if (QWidget* from = panel.parentWidget(); from != nullptr && from->layout() != nullptr) {
    from->layout()->removeWidget(&panel);
  }
  panel.setParent(&into);
  if (into.layout() != nullptr) into.layout()->addWidget(&panel);
  panel.show();
  panel.setUpdatesEnabled(true);
}

void TFloatingPanelWindow::Undock() {
  if (!panel_) return;
  MovePanel(*panel_, *layout1_);
  show();
  floating_->SetStayOnTop(true);
  raise();
  if (home_.ExpandIcon != nullptr) home_.ExpandIcon->setVisible(false);
  ShowTab(false);
}

void TFloatingPanelWindow::FormClose() {
  ShowTab(true);
  if (panel_ && home_.Home != nullptr) MovePanel(*panel_, *home_.Home);
  if (home_.ExpandIcon != nullptr) home_.ExpandIcon->setVisible(true);
  if (home_.Tabs != nullptr) home_.Tabs->setCurrentWidget(home_.TabPage);
  hide();
}

// Accepting after docking only hides the window, which stays ready for the next Undock.
void TFloatingPanelWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

}  // namespace lumira
