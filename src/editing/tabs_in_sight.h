#pragma once
// TTabsInSight: a row of tabs that may hold thousands (a venue's zones and
// ornaments) with a widget only for the tabs in sight. The tabs are a
// plain list of texts, each shown in the row or hidden from it; the row
// shows the run of shown tabs that fits its width from the first in
// sight, and arrows scroll the others into sight when they do not all fit.
//
// A tab's width is measured when a layout first walks it and kept until
// its text changes (or every width is forgotten, the font having changed),
// so adding or removing thousands of tabs measures nothing, and a layout
// measures only the tabs it walks: those in sight and their neighbours.
// As in a tab bar, the current tab is brought into sight whenever it
// changes, the arrows scroll without changing it, and hiding or removing
// the current tab makes the next shown one current (the previous one when
// none follows).

#include <functional>
#include <string>
#include <vector>

namespace lumira {

class TTabsInSight {
public:
  // A tab's width for its text, in the row's units.
  using TMeasure = std::function<int(const std::string& text)>;

  struct TSight {
    std::vector<int> Tabs;  // the tabs in sight, left to right
    bool Arrows = false;
    bool BackEnabled = false;
    bool ForwardEnabled = false;

    bool operator==(const TSight&) const = default;
  };

  // `arrowsWidth`: the room both arrows take when they show.
  TTabsInSight(TMeasure measure, int arrowsWidth);

  int Count() const { return static_cast<int>(tabs_.size()); }
  const std::string& Text(int index) const { return At(index).Text; }
  bool Shown(int index) const { return At(index).Shown; }
  // Measured now if it was not yet.
  int Width(int index) const;

  // A tab shown at `index` (the end past the last); the first tab made is
  // current.
  void Insert(int index, std::string text);
  void Remove(int index);
  void SetText(int index, std::string text);
  void SetShown(int index, bool shown);
  void ForgetWidths();

  // -1 when there is no tab, or none was made current.
  int Current() const { return current_; }
  // The tab comes into sight; below 0 no tab is current (a tab control
  // then shows no page). No change for an index past the last.
  void SetCurrent(int index);
  // The first shown tab from `index` on in the direction of `step` (+1 or
  // -1), or -1.
  int ShownFrom(int index, int step) const;

  // The room the row has for its tabs and arrows.
  void SetWidth(int width);
  // The arrows: the run in sight moves by one shown tab.
  void Scroll(int step);
  // The tabs in sight, the row settled after the changes since the last.
  TSight Layout();

private:
  struct TTab {
    std::string Text;
    bool Shown = true;
    mutable int Width = -1;  // unmeasured
  };

  const TTab& At(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }
  // The shown tabs from `from` on that fit in `room` (at least one), and
  // whether they reach the last shown tab.
  std::vector<int> RunFrom(int from, int room, bool& reachesEnd) const;
  int RunWidth(const std::vector<int>& run) const;
  bool AllFit() const;
  // The room for tabs with the arrows shown.
  int Room() const;
  // The shown tab at or after `index`, or else the one before it.
  int ShownNear(int index) const;
  // The first in sight on a shown tab, the current one in sight when it
  // changed (or the width did), and no room left empty at the end while
  // tabs wait before the first.
  void Settle();
  void BringIntoSight(int index);
  void FillBack();
  // Moves the first in sight back over the shown tabs before it while the
  // run, `used` wide, still fits.
  void ExtendBack(int used);

  TMeasure measure_;
  int arrowsWidth_;
  int width_ = 0;
  std::vector<TTab> tabs_;
  int shownCount_ = 0;  // so that a row of hidden tabs is not walked
  int current_ = -1;
  int first_ = 0;
  bool settled_ = true;
  bool seekCurrent_ = false;
};

}  // namespace lumira
