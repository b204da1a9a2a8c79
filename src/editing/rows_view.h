#pragma once
// IRowsView: what the widget of an editor with rows (a line array's, a
// cluster's or a column's cabinets, a column's beams) does when the
// presenter's rows come and go: it makes a row widget for a new row
// presenter, lets go of a row whose object is going (freeing the widget
// once the event under way has ended), and stacks the rows again in the
// presenter's order, showing the last.
//
// A presenter tells its view through a TRowsViewLink: a presenter without
// widgets (a test's, or one whose widget is going) has no view to tell.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumira {

template <class TRow>
class IRowsView {
public:
  using TRows = std::vector<std::shared_ptr<TRow>>;

  virtual ~IRowsView() = default;
  virtual void Added(const std::shared_ptr<TRow>& row) = 0;
  virtual void Removing(TRow& row) = 0;
  // `rows` in the presenter's order.
  virtual void Arranged(const TRows& rows) = 0;
  // Every row goes at once (the editor's object is going): a view of
  // thousands lets go of them together.
  virtual void Cleared(const TRows& rows) {
    for (const auto& row : rows) Removing(*row);
  }
};

template <class TRow>
class TRowsViewLink {
public:
  void Bind(IRowsView<TRow>& view) { FView = &view; }
  // A view made after the rows (an editor's frame made when its tab first
  // shows) is told of each of them, in the presenter's order.
  void Bind(IRowsView<TRow>& view, const typename IRowsView<TRow>::TRows& rows) {
    Bind(view);
    for (const auto& row : rows) view.Added(row);
    view.Arranged(rows);
  }
  void Unbind() { FView = nullptr; }

  void Added(const std::shared_ptr<TRow>& row) const {
    if (FView != nullptr) FView->Added(row);
  }
  void Removing(TRow& row) const {
    if (FView != nullptr) FView->Removing(row);
  }
  void Arranged(const typename IRowsView<TRow>::TRows& rows) const {
    if (FView != nullptr) FView->Arranged(rows);
  }
  void Cleared(const typename IRowsView<TRow>::TRows& rows) const {
    if (FView != nullptr) FView->Cleared(rows);
  }

private:
  IRowsView<TRow>* FView = nullptr;
};

// Every row goes at once (an editor whose object goes): the view lets go
// of the widgets together, then `letGo` takes each row.
template <class TRow, class LetGo>
void ReleaseAllRows(std::vector<std::shared_ptr<TRow>>& rows, const TRowsViewLink<TRow>& view, LetGo letGo) {
  const std::vector<std::shared_ptr<TRow>> taken = std::exchange(rows, {});
  view.Cleared(taken);
  for (const auto& row : taken) letGo(*row);
}

// Rows of cabinets in the order of `cabinets` (a row of none of them
// last), each placed by one look-up: groups hold thousands.
template <class TRow, class TCabinet>
void SortRowsByCabinet(std::vector<std::shared_ptr<TRow>>& rows, const std::vector<TCabinet*>& cabinets) {
  std::unordered_map<const TCabinet*, std::size_t> places;
  for (std::size_t i = 0; i < cabinets.size(); ++i) places.emplace(cabinets[i], i);
  const auto place = [&places](const auto& row) {
    const auto it = places.find(row->AsignedCabinet());
    return it == places.end() ? places.size() : it->second;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return place(a) < place(b); });
}

}  // namespace lumira
