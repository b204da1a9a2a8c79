#include "editors/kit/rows_in_sight.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "editing/scoped_value.h"

namespace lumira {

TRowsInSight::TRowsInSight(QWidget& parent, const char* name, IRowSource& source, int pitch)
    : QAbstractScrollArea(&parent), source_(source), pitch_(pitch) {
  setObjectName(QString::fromUtf8(name));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(pitch_);
}

TRowsInSight::~TRowsInSight() {
  for (const QPointer<QWidget>& row : dropped_) delete row.data();
  delete droppedHolder_.data();
}

void TRowsInSight::Arrange() {
  atEnd_ = true;
  const int top = verticalScrollBar()->value();
  SetRange(source_.RowCount());
  // A scroll has refreshed the list through scrollContentsBy.
  if (verticalScrollBar()->value() == top) Refresh();
}

void TRowsInSight::Release(const void* key) {
  const auto it = built_.find(key);
  if (it != built_.end()) {
    QWidget* row = it->second;
    built_.erase(it);
    Drop(key, row);
  }
  RefreshLater();
}

void TRowsInSight::CenterOn(int index) {
  verticalScrollBar()->setValue(index * pitch_ - (viewport()->height() - pitch_) / 2);
}

QWidget* TRowsInSight::Row(const void* key) const {
  const auto it = built_.find(key);
  return it == built_.end() ? nullptr : it->second;
}

void TRowsInSight::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SetRange(source_.RowCount());
  Refresh();
}

void TRowsInSight::scrollContentsBy(int /*dx*/, int /*dy*/) {
  if (!ranging_) atEnd_ = verticalScrollBar()->value() == verticalScrollBar()->maximum();
  Refresh();
}

void TRowsInSight::SetRange(int count) {
  const int height = viewport()->height();
  QScrollBar& bar = *verticalScrollBar();
  const TScopedValue<bool> own(ranging_, true);
  bar.setPageStep(std::max(height, pitch_));
  bar.setRange(0, std::max(0, count * pitch_ - height));
  if (atEnd_) bar.setValue(bar.maximum());
}

// The rows from a screenful above the sight to a screenful below it are
// widgets; a list not laid out yet takes kMinSightRows rows as its sight.
void TRowsInSight::Refresh() {
  refreshQueued_ = false;
  const int count = source_.RowCount();
  SetRange(count);
  const int sight = std::max(viewport()->height(), kMinSightRows * pitch_);
  const int top = verticalScrollBar()->value();
  const int first = std::max(0, (top - sight) / pitch_);
  const int end = std::min(count, (top + 2 * sight) / pitch_ + 1);
  std::unordered_map<const void*, QWidget*> inSight;
  for (int i = first; i < end; ++i) {
    const void* key = source_.RowKey(i);
    if (key == nullptr) continue;
    const auto it = built_.find(key);
    QWidget* row = it != built_.end() ? it->second : Made(key);
    if (it != built_.end()) built_.erase(it);
    // As wide as the list, where the row's own bounds let it.
    row->setGeometry(0, i * pitch_ - top, viewport()->width(), row->height());
    row->show();
    inSight.emplace(key, row);
  }
  const QWidget* focus = QApplication::focusWidget();
  for (const auto& [key, row] : built_) {
    if (focus != nullptr && row->isAncestorOf(focus)) {
      // Kept for the keyboard, out of sight: off the rows in sight.
      row->move(row->x(), -row->height());
      inSight.emplace(key, row);
    } else {
      Drop(key, row);
    }
  }
  built_ = std::move(inSight);
}

// A row paints its own colours: the viewport's role (the list's base, for
// an empty list) would pass to every widget of the row that has none of
// its own.
QWidget* TRowsInSight::Made(const void* key) {
  QWidget* row = source_.MakeRow(key, *viewport());
  row->setBackgroundRole(QPalette::Window);
  return row;
}

// Many rows released in one event (a project cleared) are laid out once.
void TRowsInSight::RefreshLater() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refreshQueued_) Refresh();
  });
}

void TRowsInSight::Drop(const void* key, QWidget* row) {
  source_.DropRow(key, *row);
  row->hide();
  // Out of the list at once, but not out of its window: a widget that
  // leaves its window has the window's whole focus chain walked, and a
  // cleared project drops the rows of many lists while the window holds
  // thousands of widgets.
  row->setParent(&DroppedHolder(*row));
  row->deleteLater();
  std::erase_if(dropped_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
  dropped_.emplace_back(row);
}

QWidget& TRowsInSight::DroppedHolder(const QWidget& row) {
  QWidget* window = row.window();
  if (droppedHolder_.isNull() || droppedHolder_->window() != window) {
    delete droppedHolder_.data();
    droppedHolder_ = new QWidget(window);  // owned by the window too
    droppedHolder_->hide();
  }
  return *droppedHolder_;
}

}  // namespace lumira
