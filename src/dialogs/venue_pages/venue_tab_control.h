#pragma once
// TVenueTabControl: the venue tabs on screen (ZonesTabControl), one page
// per tab of the venue-tab list it mirrors, each page holding its
// object's editor frame. The page's editor is made by `makeEditor` for
// the tab (null: an empty page) when the page is first shown, or asked
// for, so a project of thousands of zones builds the editors a user
// opens, not one for each zone.
//
// The tabs are the editor kit's tab pages, which make a widget only for
// each tab in sight, and a page is made only for a tab that becomes
// current (or is asked for): so a venue of thousands of tabs costs widgets
// for what is in sight. A burst of changes (an open, a clear) past a few
// is made with the control hidden, so that the page does not follow
// each tab made current and build its editor: tabs added hidden, removed
// behind the first tab made current, the current tab otherwise left alone,
// however often the load lets the window repaint meanwhile. Once a while
// passes without a change, the tabs meant to show are shown and the
// control shows again, on the active tab. A clear removes its tabs last
// first, so each removal is behind the current tab. The current tab
// removed, the one made current instead shows its page only once the
// window answers: a removal of many otherwise builds each next editor.

#include <QTimer>
#include <functional>
#include <vector>

#include "editors/kit/tab_pages.h"

namespace lumira {

struct TVenueTab;
class TVenueTabs;

class TVenueTabControl final : public TTabPages {
  Q_OBJECT

public:
  using TMakeEditor = std::function<QWidget*(const TVenueTab& tab, QWidget& page)>;

  TVenueTabControl(TVenueTabs& tabs, TMakeEditor makeEditor, QWidget* parent = nullptr);
  ~TVenueTabControl() override;

  // The editor on tab `index`'s page, made now if it was not yet (null:
  // no such tab, or the tab has no editor).
  QWidget* Editor(int index);
  // Tab `index` shown in the bar or hidden (the venue list's choice); in
  // a burst, the bar shows it when the burst ends.
  void SetTabShown(int index, bool shown);

protected:
  QWidget* MakePage(int index, QWidget& pane) override;
  // The pane follows at once, save for the tab made current in place of
  // a current one removed: its page shows once the window answers, as a
  // delete of thousands removes the tabs one by one.
  void CurrentTabChanged(int index) override;

private:
  void Added(int index);
  void Removing(int index);
  void Activate(int index);
  // One change of the tabs; past the burst's few, the control is hidden
  // until the changes stop.
  void Touch();
  // The settling while has passed: a burst still changing waits another.
  void Settled();
  void EndBurst();
  bool InBurst() const;

  TVenueTabs& tabs_;
  TMakeEditor makeEditor_;
  QTimer settle_;
  QTimer showCurrent_;          // the current tab's page, once the window answers
  bool takingCurrent_ = false;  // the current tab is being removed
  std::vector<char> shown_;     // each tab meant to show in the bar
  int burst_ = 0;               // changes since the last settled while
  bool changedSinceCheck_ = false;
  bool hiddenForBurst_ = false;
};

}  // namespace lumira
