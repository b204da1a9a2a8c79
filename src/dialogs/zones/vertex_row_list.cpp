/*
 * Keeps one TPoint3DFr per shown row presenter, keyed by the presenter's address. Arrange rebuilds
 * the window on every resize and scroll, and widgets whose presenters left the view are deleted.
 */
#include "dialogs/zones/vertex_row_list.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>

#include "dialogs/zones/point3d_fr.h"
#include "zones/vertex_row_presenter.h"
#include "zones/vertex_rows.h"

namespace lumira {

TVertexRowList::TVertexRowList(TVertexRows& rows, QWidget* parent) : QAbstractScrollArea(parent), rows_(rows) {
  setObjectName(QStringLiteral("FramedScrollBox"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(1);
  Arrange();
}

TVertexRowList::~TVertexRowList() = default;

void TVertexRowList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Arrange();
}

// The scroll bar counts rows, not pixels.
void TVertexRowList::scrollContentsBy(int, int) { Arrange(); }

void TVertexRowList::Arrange() {
  // Setting the range can clamp the bar's value, which calls scrollContentsBy and so Arrange
  // again; the flag stops that nested call.
  if (arranging_) return;
  arranging_ = true;
  const int height = viewport()->height();
  const int whole = std::max(1, height / kVertexRowHeight);
  QScrollBar& bar = *verticalScrollBar();
  // With a 100-pixel viewport and 23-pixel rows, whole is 4, so 10 vertices give a range of 0 to
  // 6.
  bar.setRange(0, std::max(0, rows_.Count() - whole));
  bar.setPageStep(whole);
  // Before the list is laid out, as many rows as the editor could show.
  const int onView = std::max((height + kVertexRowHeight - 1) / kVertexRowHeight, TVertexRows::kFirstShown);
  // Focus leaves before Show moves the window, so typed text commits to the vertex its row still
  // shows.
  if (bar.value() != rows_.First()) LeaveBoxes();
  rows_.Show(bar.value(), onView);
  std::vector<TPoint3DFr*> shown;
  for (const auto& row : rows_.Shown()) {
    TPoint3DFr& widget = WidgetOf(*row);
    widget.move(0, static_cast<int>(shown.size()) * kVertexRowHeight);
    widget.show();
    shown.push_back(&widget);
  }
  // Rows that left the view (the list grew shorter) go with their widgets.
  for (auto it = widgets_.begin(); it != widgets_.end();) {
    if (std::find(shown.begin(), shown.end(), it->second) != shown.end()) {
      ++it;
      continue;
    }
    // A widget not in this pass's shown list is deleted and its map entry erased.
    delete it->second;
    it = widgets_.erase(it);
  }
  shown_ = std::move(shown);
  arranging_ = false;
}

void TVertexRowList::LeaveBoxes() {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && viewport()->isAncestorOf(focus)) focus->clearFocus();
}

TPoint3DFr& TVertexRowList::WidgetOf(TVertexRowPresenter& row) {
  TPoint3DFr*& widget = widgets_[&row];
  // operator[] adds a null entry for a new presenter, which is then given a widget parented to the
  // viewport.
  if (widget == nullptr) widget = new TPoint3DFr(row, viewport());
  return *widget;
}

}  // namespace lumira
