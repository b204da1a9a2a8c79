#pragma once
// TRowWidgets: the widgets of an editor's rows in a row list, one per row
// presenter: the view the presenter that owns the rows tells. A new
// presenter gets its widget at the end of the list; a presenter let go of
// loses its widget once the event under way has ended (its own button's
// press, perhaps); the widgets stack again in the presenter's order.
// TWidget is made of (presenter, parent) and keeps the presenter alive.

#include <map>
#include <memory>
#include <vector>

#include "editing/rows_view.h"
#include "editors/kit/row_list.h"

namespace lumira {

template <class TPresenter, class TWidget>
class TRowWidgets final : public IRowsView<TPresenter> {
public:
  using TRows = typename IRowsView<TPresenter>::TRows;

  explicit TRowWidgets(TRowList& list) : list_(list) {}

  void Added(const std::shared_ptr<TPresenter>& row) override {
    auto* widget = new TWidget(row, &list_.Holder());
    widgets_[row.get()] = widget;
    list_.Add(*widget);
  }

  void Removing(TPresenter& row) override {
    const auto it = widgets_.find(&row);
    if (it == widgets_.end()) return;
    TWidget* widget = it->second;
    widgets_.erase(it);
    widget->hide();
    list_.Remove(*widget);
    widget->deleteLater();
  }

  // The widgets go with the holder of the list, deleted later.
  void Cleared(const TRows&) override {
    widgets_.clear();
    list_.Clear();
  }

  void Arranged(const TRows& rows) override {
    const std::vector<TWidget*> ordered = Widgets(rows);
    list_.Arrange({ordered.begin(), ordered.end()});
  }

  // The widgets of `rows`, in that order.
  std::vector<TWidget*> Widgets(const TRows& rows) const {
    std::vector<TWidget*> ordered;
    for (const auto& row : rows) {
      if (const auto it = widgets_.find(row.get()); it != widgets_.end()) ordered.push_back(it->second);
    }
    return ordered;
  }

private:
  TRowList& list_;
  std::map<const TPresenter*, TWidget*> widgets_;
};

}  // namespace lumira
