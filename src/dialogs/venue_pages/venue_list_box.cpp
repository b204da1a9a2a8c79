/*
 * A list view whose model reads the venue list's items directly, each time a row is asked for.
 * ItemsChanged resets the model and arms a zero-interval single-shot timer, so MarkChosen runs
 * once, after the events already queued, however many times ItemsChanged was called before that.
 */
#include "dialogs/venue_pages/venue_list_box.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include "venue/venue_list.h"

namespace lumira {

// The venue list's items as rows, read on demand.
class TVenueListBox::TRows final : public QAbstractListModel {
public:
  TRows(const TVenueList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

  int rowCount(const QModelIndex& parent) const override {
    // Only the root has rows; any parent index gives 0, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(list_.Items().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Other roles, invalid indexes and rows past the end give an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
    return QString::fromStdString(list_.Items()[static_cast<std::size_t>(index.row())].Text);
  }
  // Everything read again (one layout of the view).
  void Reset() {
    // A reset with nothing in between makes the view drop what it holds and read the rows again.
    beginResetModel();
    endResetModel();
  }

private:
  const TVenueList& list_;
};

TVenueListBox::TVenueListBox(const TVenueList& list, QWidget* parent)
    : QListView(parent), list_(list), rows_(new TRows(list, this)) {
  setObjectName(QStringLiteral("ZonesListBox"));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setModel(rows_);
  mark_.setSingleShot(true);
  // A zero interval fires on the next turn of the event loop, and restarting the timer before then
  // does not add a second run.
  mark_.setInterval(0);
  connect(&mark_, &QTimer::timeout, this, [this] { MarkChosen(); });
}

TVenueListBox::~TVenueListBox() = default;

void TVenueListBox::ItemsChanged() {
  rows_->Reset();
  ++layouts_;
  mark_.start();
}

void TVenueListBox::MarkChosen() {
  const int chosen = list_.ItemIndex();
  // A negative index means nothing is chosen, so the selection is cleared.
  if (chosen < 0) {
    selectionModel()->clear();
    return;
  }
  selectionModel()->setCurrentIndex(rows_->index(chosen), QItemSelectionModel::ClearAndSelect);
}

int TVenueListBox::count() const { return rows_->rowCount({}); }

QString TVenueListBox::Text(int row) const { return rows_->data(rows_->index(row), Qt::DisplayRole).toString(); }

int TVenueListBox::currentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

}  // namespace lumira
