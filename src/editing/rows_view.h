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

#include <memory>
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
};

template <class TRow>
class TRowsViewLink {
public:
  void Bind(IRowsView<TRow>& view) { FView = &view; }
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

private:
  IRowsView<TRow>* FView = nullptr;
};

}  // namespace lumira
