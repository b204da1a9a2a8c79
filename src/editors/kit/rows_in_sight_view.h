#pragma once
// TRowsInSightView: an editor's rows in a TRowsInSight list, the view the
// presenter that owns the rows tells. A group may hold thousands of rows:
// only those in sight have a widget, built from the row's presenter when
// it scrolls in and let go of when it scrolls out, so everything a row
// shows lives in its presenter. The rows stand in the presenter's order
// as last arranged. TWidget is made of (presenter, parent) and keeps the
// presenter alive.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editing/rows_view.h"
#include "editors/kit/rows_in_sight.h"

namespace lumira {

template <class TPresenter, class TWidget>
class TRowsInSightView final : public IRowsView<TPresenter>, private IRowSource {
public:
  using TRows = typename IRowsView<TPresenter>::TRows;

  TRowsInSightView(QWidget& parent, const char* name, int pitch)
      : list_(new TRowsInSight(parent, name, *this, pitch)) {}

  TRowsInSight& List() const { return *list_; }

  void Added(const std::shared_ptr<TPresenter>& row) override { rows_[row.get()] = row; }

  void Removing(TPresenter& row) override {
    if (rows_.erase(&row) == 0) return;
    // Rows leave from the end most often.
    if (const auto it = std::find(order_.rbegin(), order_.rend(), &row); it != order_.rend()) {
      order_.erase(std::next(it).base());
    }
    list_->Release(&row);
  }

  void Cleared(const TRows& rows) override {
    for (const auto& row : rows) list_->Release(row.get());
    rows_.clear();
    order_.clear();
  }

  void Arranged(const TRows& rows) override {
    order_.clear();
    order_.reserve(rows.size());
    for (const auto& row : rows) {
      if (rows_.contains(row.get())) order_.push_back(row.get());
    }
    list_->Arrange();
  }

  // The widgets of `rows` that are in sight, in that order.
  std::vector<TWidget*> Widgets(const TRows& rows) const {
    std::vector<TWidget*> shown;
    for (const auto& row : rows) {
      if (QWidget* widget = list_->Row(row.get())) shown.push_back(static_cast<TWidget*>(widget));
    }
    return shown;
  }

private:
  int RowCount() const override { return static_cast<int>(order_.size()); }
  const void* RowKey(int index) const override { return order_[static_cast<std::size_t>(index)]; }
  QWidget* MakeRow(const void* key, QWidget& holder) override {
    const auto it = rows_.find(static_cast<const TPresenter*>(key));
    return new TWidget(it->second, &holder);
  }

  TRowsInSight* list_;  // owned by its parent widget
  std::unordered_map<const TPresenter*, std::shared_ptr<TPresenter>> rows_;
  std::vector<const TPresenter*> order_;
};

}  // namespace lumira
