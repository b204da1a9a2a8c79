#pragma once
// TVenueListBox: the venue object list on screen (ZonesListBox). Its rows
// are read from the venue list when they are drawn, not copied into items,
// and all have one height, so the list is laid out at the cost of a count
// however many objects it shows: a venue of thousands refills it cheaply,
// and the list tells it once per command. The chosen row is marked (and
// scrolled to, which lays the rows out) once the changes of the event
// loop's turn are in, however often the list was told meanwhile.

#include <QListView>
#include <QTimer>

class QAbstractListModel;

namespace lumira {

class TVenueList;

class TVenueListBox final : public QListView {
  Q_OBJECT

public:
  TVenueListBox(const TVenueList& list, QWidget* parent);
  ~TVenueListBox() override;

  // The items or the chosen one changed: the rows are read again, and the
  // chosen row is marked when the window next handles its events.
  void ItemsChanged();

  int count() const;
  QString Text(int row) const;
  // -1: no row current.
  int currentRow() const;
  // How often the rows were read again.
  int Layouts() const { return layouts_; }

private:
  void MarkChosen();

  class TRows;
  const TVenueList& list_;
  TRows* rows_;  // a child of the box
  QTimer mark_;
  int layouts_ = 0;
};

}  // namespace lumira
