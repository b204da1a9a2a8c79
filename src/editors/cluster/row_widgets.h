#pragma once
// TRowWidgets: the widgets of an editor's rows in a row list, one per row
// presenter. A new presenter gets its widget at the end of the list; a
// presenter let go of loses its widget once the event under way has ended
// (its own button's press, perhaps); the widgets stack again in the
// presenter's order.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "clusters/rows_view.h"
#include "editors/kit/row_list.h"

namespace lumira {

template <class TPresenter, class TWidget>
class TRowWidgets {
public:
  using TRows = std::vector<std::shared_ptr<TPresenter>>;

  // The view to hand the presenter that owns the rows; `order` gives its
  // rows in their order.
  TRowsView<TPresenter> View(TRowList& list, std::function<const TRows&()> order) {
    list_ = &list;
    TRowsView<TPresenter> view;
    view.Added = [this](const std::shared_ptr<TPresenter>& row) { Added(row); };
    view.Removing = [this](TPresenter& row) { Removing(row); };
    view.Arranged = [this, order = std::move(order)] { Arranged(order()); };
    return view;
  }

private:
  void Added(const std::shared_ptr<TPresenter>& row) {
    auto* widget = new TWidget(row, &list_->Holder());
    widgets_[row.get()] = widget;
    list_->Add(*widget);
  }

  void Removing(TPresenter& row) {
    const auto it = widgets_.find(&row);
    if (it == widgets_.end()) return;
    TWidget* widget = it->second;
    widgets_.erase(it);
    widget->hide();
    list_->Remove(*widget);
    widget->deleteLater();
  }

  void Arranged(const TRows& rows) {
    std::vector<QWidget*> ordered;
    for (const auto& row : rows) {
      if (const auto it = widgets_.find(row.get()); it != widgets_.end()) ordered.push_back(it->second);
    }
    list_->Arrange(ordered);
  }

  TRowList* list_ = nullptr;
  std::map<const TPresenter*, TWidget*> widgets_;
};

}  // namespace lumira
