#include "editors/kit/page_scroll_area.h"

#include <QApplication>
#include <QScrollBar>

namespace lumira {

namespace {

// Room kept beside a control brought into sight, so that its caption and
// what follows it show with it.
constexpr int kSightMargin = 24;

// The bar's value that shows [`begin`, `end`) of the page along it, or
// the value it has when that shows already.
int SightValue(int value, int sight, int begin, int end) {
  if (begin >= value && end <= value + sight) return value;
  if (end - begin + 2 * kSightMargin > sight || begin < value) return begin - kSightMargin;
  return end + kSightMargin - sight;
}

}  // namespace

TPageScrollArea::TPageScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

int TPageScrollArea::BarHeight() const { return horizontalScrollBar()->sizeHint().height(); }

void TPageScrollArea::BringIntoSight(const QWidget& control) {
  QWidget* page = widget();
  if (page == nullptr || !page->isAncestorOf(&control)) return;
  const QRect place(control.mapTo(page, QPoint(0, 0)), control.size());
  const QSize sight = viewport()->size();
  QScrollBar& across = *horizontalScrollBar();
  QScrollBar& down = *verticalScrollBar();
  across.setValue(SightValue(across.value(), sight.width(), place.left(), place.right() + 1));
  down.setValue(SightValue(down.value(), sight.height(), place.top(), place.bottom() + 1));
}

void TPageScrollArea::ToStart() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void TPageScrollArea::FocusChanged(QWidget* now) {
  if (now == nullptr || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  BringIntoSight(*now);
}

}  // namespace lumira
