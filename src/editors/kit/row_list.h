#pragma once
// TRowList: a vertical list of rows (editor rows, layer items) in a scroll
// box: rows stack from the top in the order they are given, and the list
// scrolls to the last one.

#include <QScrollArea>
#include <span>
#include <vector>

class QBoxLayout;
class QVBoxLayout;

namespace lumira {

// Puts `rows` first in `layout`, in this order. A row already in its place
// stays: moving one costs a pass over the layout, so a list that grows by
// a row is arranged in one pass.
void PlaceRowsInOrder(QBoxLayout& layout, std::span<QWidget* const> rows);

class TRowList final : public QScrollArea {
public:
  TRowList(QWidget& parent, const char* name);

  // The widget the rows are children of.
  QWidget& Holder() { return *widget(); }
  // The row comes in last, hidden until Arrange shows it.
  void Add(QWidget& row);
  void Remove(QWidget& row);
  // Every row goes at once, deleted later with the widget that holds them
  // (a layout lets go of a row by a walk of all of them: thousands of rows
  // removed one by one would cost thousands of walks).
  void Clear();
  // Stacks `rows` from the top in this order, shows the new ones (a row
  // hidden by its owner stays hidden) and scrolls to the last one shown.
  void Arrange(const std::vector<QWidget*>& rows);

private:
  void MakeHolder();

  QVBoxLayout* rows_ = nullptr;
};

}  // namespace lumira
