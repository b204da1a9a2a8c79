#include "editors/kit/row_list.h"

#include <QVBoxLayout>
#include <algorithm>

namespace lumira {

void PlaceRowsInOrder(QBoxLayout& layout, std::span<QWidget* const> rows) {
  int place = 0;
  for (QWidget* row : rows) {
    if (const QLayoutItem* at = layout.itemAt(place); at == nullptr || at->widget() != row) {
      layout.removeWidget(row);
      layout.insertWidget(place, row);
    }
    ++place;
  }
}

TRowList::TRowList(QWidget& parent, const char* name) : QScrollArea(&parent) {
  setObjectName(name);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MakeHolder();
}

void TRowList::MakeHolder() {
  auto* holder = new QWidget(this);
  rows_ = new QVBoxLayout(holder);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  rows_->addStretch(1);
  setWidget(holder);
}

void TRowList::Clear() {
  QWidget* old = takeWidget();
  old->hide();
  old->deleteLater();
  MakeHolder();
}

// A row added to a shown list would be shown by a queued event of its own,
// and each such show lays out every row again: thousands of rows added
// would cost thousands of layouts. The row comes in hidden, as a row never
// shown, and Arrange shows the new rows together.
void TRowList::Add(QWidget& row) {
  const bool hiddenByOwner = row.isHidden() && row.testAttribute(Qt::WA_WState_ExplicitShowHide);
  row.hide();
  rows_->insertWidget(rows_->count() - 1, &row);
  if (!hiddenByOwner) row.setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

void TRowList::Remove(QWidget& row) { rows_->removeWidget(&row); }

void TRowList::Arrange(const std::vector<QWidget*>& rows) {
  // A row new in a shown list would show only once the event loop runs;
  // show it now, so that the layout counts it below. A row its owner hid
  // stays hidden.
  PlaceRowsInOrder(*rows_, rows);
  // Each row shown in a shown list lays out every row at once: the layout
  // waits until the new rows are all shown, and lays them out once below.
  rows_->setEnabled(false);
  QWidget* last = nullptr;
  for (QWidget* row : rows) {
    if (!row->testAttribute(Qt::WA_WState_ExplicitShowHide)) row->show();
    if (!row->isHidden()) last = row;
  }
  rows_->setEnabled(true);
  if (last == nullptr) return;
  // Lay the rows out and size the scroll range now (the list would do it
  // later), so that the last row has its place when the list scrolls to it.
  rows_->activate();
  QWidget& holder = Holder();
  holder.resize(holder.width(), std::max(viewport()->height(), holder.sizeHint().height()));
  ensureWidgetVisible(last, 0, 0);
}

}  // namespace lumira
