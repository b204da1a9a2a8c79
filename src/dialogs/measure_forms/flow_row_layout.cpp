/*
 * Lays out items left to right and wraps them greedily onto new lines, each item at its size hint.
 * heightForWidth and setGeometry share Flow, one only measuring and the other placing, so the
 * reported height always matches the placed lines.
 */
#include "dialogs/measure_forms/flow_row_layout.h"

#include <QWidget>
#include <algorithm>

namespace lumira {

TFlowRowLayout::TFlowRowLayout(int spacing) : gap_(spacing) { setContentsMargins(0, 0, 0, 0); }

TFlowRowLayout::~TFlowRowLayout() = default;

// The layout owns each item; takeAt hands ownership back to the caller.
void TFlowRowLayout::addItem(QLayoutItem* item) { items_.emplace_back(item); }

int TFlowRowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* TFlowRowLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

QLayoutItem* TFlowRowLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)].release();
  items_.erase(items_.begin() + index);
  return item;
}

Qt::Orientations TFlowRowLayout::expandingDirections() const { return {}; }

int TFlowRowLayout::heightForWidth(int width) const { return Flow(QRect(0, 0, width, 0), false); }

// No narrower than the widest control, which then stands on a line alone.
QSize TFlowRowLayout::minimumSize() const {
  QSize size;
  for (const auto& item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size.grownBy(m);
}

// All on one line.
QSize TFlowRowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const auto& item : items_) {
    if (item->isEmpty()) continue;
    width += (width > 0 ? gap_ : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  return QSize(width, height).grownBy(contentsMargins());
}

void TFlowRowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Flow(rect, true);
}

// Example: width 100, gap 4, hints 60, 30 and 50 wide and 20 high: 60+4+30=94 fits, 94+4+50=148
// does not, so 50 opens a second line; y ends at 48 and the height is 44.
int TFlowRowLayout::Flow(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  std::vector<QLayoutItem*> line;
  int y = area.y();
  int lineWidth = 0;
  int lineHeight = 0;
  // Each line's controls side by side, centred on the line's height.
  const auto endLine = [&] {
    int x = area.x();
    for (QLayoutItem* item : line) {
      const QSize hint = item->sizeHint();
      // An item wider than the area is cut to the area's width.
      const int width = std::min(hint.width(), area.width());
      if (place) item->setGeometry(QRect(x, y + (lineHeight - hint.height()) / 2, width, hint.height()));
      x += width + gap_;
    }
    if (!line.empty()) y += lineHeight + gap_;
    line.clear();
    lineWidth = 0;
    lineHeight = 0;
  };
  for (const auto& item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    // An empty line always takes the item, so an over-wide item still gets a line of its own.
    if (!line.empty() && lineWidth + gap_ + hint.width() > area.width()) endLine();
    lineWidth += (line.empty() ? 0 : gap_) + hint.width();
    lineHeight = std::max(lineHeight, hint.height());
    line.push_back(item.get());
  }
  endLine();
  // The gap after the last line is dropped; with no visible items the height is the margins alone.
  const int used = y > area.y() ? y - gap_ - area.y() : 0;
  const QMargins m = contentsMargins();
  return used + m.top() + m.bottom();
}

}  // namespace lumira
