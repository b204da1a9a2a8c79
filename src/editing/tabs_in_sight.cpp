/*
 * Tracks a tab strip's tabs, which of them are shown, the current tab and the first tab in sight,
 * and works out which shown tabs fit the strip's width. When they do not all fit, arrows take
 * arrowsWidth_ from the room. Mutators only shift indexes and clear settled_. Settle then
 * recomputes first_ lazily before Scroll or Layout uses it, and brings the current tab into sight
 * when seekCurrent_ is set. Tab widths are measured through measure_ on first use and cached, with
 * -1 meaning not yet measured.
 */
#include "editing/tabs_in_sight.h"

#include <algorithm>
#include <utility>

namespace lumira {

TTabsInSight::TTabsInSight(TMeasure measure, int arrowsWidth)
    : measure_(std::move(measure)), arrowsWidth_(arrowsWidth) {}

void TTabsInSight::Insert(int index, std::string text) {
  // An index past the end appends the tab.
  index = std::clamp(index, 0, Count());
  tabs_.insert(tabs_.begin() + index, TTab{std::move(text)});
  ++shownCount_;
  // first_ shifts so that the same tab stays first.
  if (index < first_) ++first_;
  // The first tab inserted into a strip with no current tab becomes current.
  if (current_ < 0) {
    current_ = index;
    seekCurrent_ = true;
  } else if (index <= current_) {
    ++current_;
  }
  settled_ = false;
}

void TTabsInSight::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  if (At(index).Shown) --shownCount_;
  tabs_.erase(tabs_.begin() + index);
  if (index < first_) --first_;
  if (index < current_) {
    --current_;
  } else if (index == current_) {
    // The nearest shown tab is taken, first at or after the removed place, then before it. With
    // none shown, min(index, Count() - 1) is used, which gives -1 once the last tab is gone.
    const int near = ShownNear(index);
    current_ = near >= 0 ? near : std::min(index, Count() - 1);
    seekCurrent_ = true;
  }
  settled_ = false;
}

void TTabsInSight::SetText(int index, std::string text) {
  TTab& tab = tabs_.at(static_cast<std::size_t>(index));
  tab.Text = std::move(text);
  tab.Width = -1;
  settled_ = false;
}

void TTabsInSight::SetShown(int index, bool shown) {
  TTab& tab = tabs_.at(static_cast<std::size_t>(index));
  if (tab.Shown == shown) return;
  tab.Shown = shown;
  shownCount_ += shown ? 1 : -1;
  if (!shown && index == current_) {
    // If no tab is still shown, current_ stays on the hidden tab.
    if (const int near = ShownNear(index); near >= 0) current_ = near;
    seekCurrent_ = true;
  }
  settled_ = false;
}

void TTabsInSight::ForgetWidths() {
  for (TTab& tab : tabs_) tab.Width = -1;
  settled_ = false;
}

void TTabsInSight::SetCurrent(int index) {
  if (index >= Count()) return;
  // Any negative index becomes -1, meaning no current tab.
  current_ = std::max(index, -1);
  seekCurrent_ = true;
  settled_ = false;
}

int TTabsInSight::ShownFrom(int index, int step) const {
  if (shownCount_ == 0) return -1;
  for (int i = index; i >= 0 && i < Count(); i += step) {
    if (At(i).Shown) return i;
  }
  return -1;
}

int TTabsInSight::ShownNear(int index) const {
  const int next = ShownFrom(index, +1);
  return next >= 0 ? next : ShownFrom(index - 1, -1);
}

void TTabsInSight::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  seekCurrent_ = true;
  settled_ = false;
}

void TTabsInSight::Scroll(int step) {
  Settle();
  if (AllFit()) return;
  if (step < 0) {
    // Scrolling back steps first_ to the previous shown tab, if there is one.
    if (const int before = ShownFrom(first_ - 1, -1); before >= 0) first_ = before;
    return;
  }
  bool reachesEnd = false;
  RunFrom(first_, Room(), reachesEnd);
  // Scrolling forward happens only while tabs remain past the run; if they do, there is a shown
  // tab after first_.
  if (!reachesEnd) first_ = ShownFrom(first_ + 1, +1);
}

TTabsInSight::TSight TTabsInSight::Layout() {
  Settle();
  TSight sight;
  bool reachesEnd = false;
  if (AllFit()) {
    // When everything fits there are no arrows, and the run starts at tab 0 with the full width.
    sight.Tabs = RunFrom(0, width_, reachesEnd);
    return sight;
  }
  sight.Tabs = RunFrom(first_, Room(), reachesEnd);
  sight.Arrows = true;
  // Back is enabled when some shown tab lies before the first tab in sight.
  sight.BackEnabled = !sight.Tabs.empty() && ShownFrom(sight.Tabs.front() - 1, -1) >= 0;
  sight.ForwardEnabled = !reachesEnd;
  return sight;
}

int TTabsInSight::Width(int index) const {
  const TTab& tab = At(index);
  // The width is measured once and kept until SetText or ForgetWidths sets it back to -1.
  if (tab.Width < 0) tab.Width = measure_(tab.Text);
  return tab.Width;
}

std::vector<int> TTabsInSight::RunFrom(int from, int room, bool& reachesEnd) const {
  std::vector<int> run;
  int used = 0;
  for (int i = ShownFrom(from, +1); i >= 0; i = ShownFrom(i + 1, +1)) {
    const int width = Width(i);
    // The first tab always goes in, even when it is wider than the room, so the run is never empty
    // while any tab is shown. For example, with room 50 and widths 80 and 30, the run holds only
    // the first tab.
    if (!run.empty() && used + width > room) {
      reachesEnd = false;
      return run;
    }
    run.push_back(i);
    used += width;
  }
  reachesEnd = true;
  return run;
}

int TTabsInSight::RunWidth(const std::vector<int>& run) const {
  int used = 0;
  for (const int i : run) used += Width(i);
  return used;
}

bool TTabsInSight::AllFit() const {
  bool reachesEnd = false;
  const std::vector<int> run = RunFrom(0, width_, reachesEnd);
  // reachesEnd alone is not enough: a single tab wider than the strip reaches the end but does not
  // fit.
  return reachesEnd && RunWidth(run) <= width_;
}

// The room is never negative, even when the arrows are wider than the strip.
int TTabsInSight::Room() const { return std::max(0, width_ - arrowsWidth_); }

void TTabsInSight::Settle() {
  if (settled_) return;
  settled_ = true;
  // After removals first_ may point past the end, so it is clamped and then moved onto a shown
  // tab.
  first_ = std::clamp(first_, 0, std::max(0, Count() - 1));
  if (const int shown = ShownNear(first_); shown >= 0) first_ = shown;
  if (AllFit()) {
    first_ = 0;
    seekCurrent_ = false;
    return;
  }
  // std::exchange both reads seekCurrent_ and clears it, so the current tab is sought only once
  // per request.
  if (std::exchange(seekCurrent_, false)) BringIntoSight(current_);
  FillBack();
}

// Before the run in sight, it starts there; past it, the run ends there.
void TTabsInSight::BringIntoSight(int index) {
  if (index < 0 || index >= Count() || !At(index).Shown) return;
  if (index <= first_) {
    first_ = index;
    return;
  }
  bool reachesEnd = false;
  const std::vector<int> run = RunFrom(first_, Room(), reachesEnd);
  // The run is not empty here, because index is shown and lies after first_.
  if (index <= run.back()) return;
  first_ = index;
  // The tab becomes the last one in sight, with first_ pulled back as far as the room allows.
  ExtendBack(Width(index));
}

void TTabsInSight::FillBack() {
  bool reachesEnd = false;
  const std::vector<int> run = RunFrom(first_, Room(), reachesEnd);
  // Only a run that reaches the end is filled back, so no empty room is left at the end of the
  // strip. For example, with room 100 and a run of width 30, two earlier tabs of width 40 give 70,
  // which fits, then 110, which does not, so only one is added.
  if (!reachesEnd || run.empty()) return;
  ExtendBack(RunWidth(run));
}

void TTabsInSight::ExtendBack(int used) {
  for (int before = ShownFrom(first_ - 1, -1); before >= 0; before = ShownFrom(before - 1, -1)) {
    used += Width(before);
    // first_ moves back only while the total still fits the room.
    if (used > Room()) return;
    first_ = before;
  }
}

}  // namespace lumira
