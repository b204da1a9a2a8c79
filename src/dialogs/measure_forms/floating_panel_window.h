#pragma once
// TFloatingPanelWindow: a floating tool window that a panel of the main
// window can be taken out into (the response panel's "Frequency
// Meassurements", the level distribution's "% Distribution"). The panel's
// expand icon undocks it: the panel moves into the window's Layout1, the
// window shows and stays on top, the icon and the panel's tab are hidden.
// Closing the window docks the panel back: its tab shown, the panel back
// in its home, the icon shown, the tab activated. The window joins the
// floating-window registry for its lifetime, so modal dialogs turn it into
// a normal window while they are up.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

class QTabWidget;

namespace lumira {

class TFloatingWindows;
class TQtFloatingWindow;

// Where a panel lives while it is docked: its home, the expand icon shown
// while it is, and the page of the tab control that the home lies on
// (hidden while the panel floats, activated when it comes back).
struct TPanelHome {
  QWidget* Home = nullptr;         // the widget whose layout holds the panel
  QWidget* ExpandIcon = nullptr;
  QTabWidget* Tabs = nullptr;
  QWidget* TabPage = nullptr;
};

class TFloatingPanelWindow final : public QWidget {
  Q_OBJECT

public:
  TFloatingPanelWindow(const std::string& name, const std::string& caption, QSize clientSize, QSize minimumSize,
                       TFloatingWindows& registry);
  ~TFloatingPanelWindow() override;

  void SetPanel(QWidget& panel, TPanelHome home);
  // The panel into this window, shown on top (the expand icon's click).
  void Undock();
  // The panel back home, as closing the window does (FormClose).
  void FormClose();
  bool HoldsPanel() const;
  QWidget& Layout1() const { return *layout1_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  static void MovePanel(QWidget& panel, QWidget& into);
  void ShowTab(bool shown) const;

  QWidget* layout1_;
  QPointer<QWidget> panel_;
  TPanelHome home_;
  std::unique_ptr<TQtFloatingWindow> floating_;
};

}  // namespace lumira
