#pragma once
// TVenueTabControl: the venue tabs on screen (ZonesTabControl), one page
// per tab of the venue-tab list it mirrors, each page holding its
// object's editor frame. The page's editor is made by `makeEditor` for
// the tab (null: an empty page) when the page is first shown, or asked
// for, so a project of thousands of zones builds the editors a user
// opens, not one for each zone.
//
// The tabs are a strip of the editor kit's, which makes a widget only for
// each tab in sight, and a page is made only for a tab that becomes
// current (or is asked for): so a venue of thousands of tabs costs widgets
// for what is in sight. A burst of changes (an open, a clear) past a few
// is made with the control hidden, so that the page does not follow
// each tab made current and build its editor: tabs added hidden, removed
// behind the first tab made current, the current tab otherwise left alone,
// however often the load lets the window repaint meanwhile. Once a while
// passes without a change, the tabs meant to show are shown and the
// control shows again, on the active tab. A clear removes its tabs last
// first, so each removal is behind the current tab.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QStackedWidget;

namespace lumira {

struct TVenueTab;
class TTabStrip;
class TVenueTabs;
class TVenuePage;

class TVenueTabControl final : public QWidget {
  Q_OBJECT

public:
  using TMakeEditor = std::function<QWidget*(const TVenueTab& tab, QWidget& page)>;

  TVenueTabControl(TVenueTabs& tabs, TMakeEditor makeEditor, QWidget* parent = nullptr);
  ~TVenueTabControl() override;

  // As a tab widget's.
  int count() const;
  QString tabText(int index) const;
  int currentIndex() const;
  void setCurrentIndex(int index);
  bool isTabVisible(int index) const;
  // Tab `index`'s page, made now if it was not yet (null: no such tab).
  QWidget* widget(int index);
  TTabStrip& Strip() { return *strip_; }

  // The editor on tab `index`'s page, made now if it was not yet (null:
  // no such tab, or the tab has no editor).
  QWidget* Editor(int index);
  // Tab `index` shown in the bar or hidden (the venue list's choice); in
  // a burst, the bar shows it when the burst ends.
  void SetTabShown(int index, bool shown);

signals:
  void currentChanged(int index);

protected:
  // Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or Page Up
  // to the previous, as in a tab widget.
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Added(int index);
  void Removing(int index);
  void Activate(int index);
  // The current tab's page in the pane.
  void ShowCurrent();
  // One change of the tabs; past the burst's few, the control is hidden
  // until the changes stop.
  void Touch();
  // The settling while has passed: a burst still changing waits another.
  void Settled();
  void EndBurst();
  bool InBurst() const;

  TVenueTabs& tabs_;
  TMakeEditor makeEditor_;
  TTabStrip* strip_;
  QStackedWidget* pane_;
  QWidget* blank_;                 // the pane without a tab
  std::vector<TVenuePage*> pages_;  // each tab's, once made; children of the pane
  QTimer settle_;
  std::vector<char> shown_;     // each tab meant to show in the bar
  int burst_ = 0;               // changes since the last settled while
  bool changedSinceCheck_ = false;
  bool hiddenForBurst_ = false;
};

}  // namespace lumira
