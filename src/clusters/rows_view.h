#pragma once
// What an editor's widget does when the presenter's rows come and go: it
// makes a row widget for a new row presenter, lets go of a row whose object
// is going (freeing the widget once the event under way has ended), and
// stacks the rows again in the presenter's order, showing the last.

#include <functional>
#include <memory>

namespace lumira {

template <class TRow>
struct TRowsView {
  std::function<void(const std::shared_ptr<TRow>& row)> Added;
  std::function<void(TRow& row)> Removing;
  std::function<void()> Arranged;
};

}  // namespace lumira
