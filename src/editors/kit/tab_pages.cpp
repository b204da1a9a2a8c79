#include "editors/kit/tab_pages.h"

#include <QKeyEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "editors/kit/page_scroll_area.h"
#include "editors/kit/tab_strip.h"

namespace lumira {

namespace {

constexpr int kTabFontSize = 12;

}  // namespace

// The pages, one at a time, each as large as the pane: the pane asks the
// room of the page it shows, not of the largest page made (a narrow page
// shows without a bar after a wide one was seen), and its least height,
// not the height a page of wrapped captions would like at its width (the
// pane's height is the holder's to give; the page scrolls in what is left).
class TTabPages::TPane final : public QWidget {
public:
  explicit TPane(QWidget* parent) : QWidget(parent), blank_(new QWidget(this)), shown_(blank_) {}

  QWidget* Blank() const { return blank_; }
  QWidget* Shown() const { return shown_; }
  // A page made for a tab stays hidden until it is shown.
  static void Add(QWidget& page) { page.hide(); }
  void Show(QWidget& page) {
    if (&page == shown_) return;
    std::exchange(shown_, &page)->hide();
    page.setGeometry(rect());
    page.show();
    updateGeometry();
  }

  QSize sizeHint() const override { return shown_->sizeHint(); }
  QSize minimumSizeHint() const override { return shown_->minimumSize().expandedTo(shown_->minimumSizeHint()); }

protected:
  void resizeEvent(QResizeEvent*) override { shown_->setGeometry(rect()); }
  // The page shown asks for other room.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(event);
  }

private:
  QWidget* blank_;
  QWidget* shown_;
};

TTabPages::TTabPages(QWidget* parent)
    : QWidget(parent),
      strip_(new TTabStrip(this)),
      scroll_(new TPageScrollArea(this)),
      pane_(new TPane(scroll_)) {
  QFont font = strip_->font();
  font.setPointSize(kTabFontSize);
  strip_->setFont(font);
  // The frame is drawn around the area, its bar inside it.
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  scroll_->setContentsMargins(frame, frame, frame, frame);
  scroll_->setWidget(pane_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip_);
  layout->addWidget(scroll_, 1);
  connect(strip_, &TTabStrip::CurrentChanged, this, [this](int index) {
    CurrentTabChanged(index);
    emit currentChanged(index);
  });
}

TTabPages::~TTabPages() = default;

int TTabPages::count() const { return strip_->Count(); }

QString TTabPages::tabText(int index) const { return strip_->Text(index); }

int TTabPages::currentIndex() const { return strip_->Current(); }

void TTabPages::setCurrentIndex(int index) { strip_->SetCurrent(index); }

bool TTabPages::isTabVisible(int index) const { return strip_->Shown(index); }

// The bar's room too: a page wider than the pane scrolls over it.
void TTabPages::ReservePageHeight(int height) {
  const QMargins frame = scroll_->contentsMargins();
  reservedHeight_ = strip_->TabHeight() + frame.top() + frame.bottom() + height + scroll_->BarHeight();
  updateGeometry();
}

QSize TTabPages::sizeHint() const { return WithReservedHeight(QWidget::sizeHint()); }

QSize TTabPages::minimumSizeHint() const { return WithReservedHeight(QWidget::minimumSizeHint()); }

QSize TTabPages::WithReservedHeight(QSize size) const {
  size.setHeight(std::max(size.height(), reservedHeight_));
  return size;
}

QWidget* TTabPages::widget(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QWidget*& page = pages_[static_cast<std::size_t>(index)];
  if (page == nullptr) {
    page = MakePage(index, *pane_);
    TPane::Add(*page);
  }
  return page;
}

QWidget* TTabPages::ShownPage() const {
  QWidget* shown = pane_->Shown();
  return shown != pane_->Blank() ? shown : nullptr;
}

void TTabPages::InsertTab(int index, const QString& text) {
  pages_.insert(pages_.begin() + index, nullptr);
  strip_->Insert(index, text);
}

QWidget* TTabPages::TakeTab(int index) {
  QWidget* page = pages_[static_cast<std::size_t>(index)];
  pages_.erase(pages_.begin() + index);
  if (page != nullptr) {
    if (pane_->Shown() == page) ShowPage(-1);
    page->hide();
  }
  strip_->Remove(index);
  return page;
}

// Another page shows from its beginning.
void TTabPages::ShowPage(int index) {
  QWidget* page = widget(index);
  if (page == nullptr) page = pane_->Blank();
  if (pane_->Shown() == page) return;
  pane_->Show(*page);
  scroll_->ToStart();
}

void TTabPages::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers().testFlag(Qt::ControlModifier);
  const bool back = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
  if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    strip_->Step(back ? -1 : +1);
  } else if (control && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
    strip_->Step(event->key() == Qt::Key_PageUp ? -1 : +1);
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

// The pane's frame, as a tab widget draws it under its tabs.
void TTabPages::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame option;
  option.initFrom(this);
  option.rect = scroll_->geometry();
  option.shape = QTabBar::RoundedNorth;
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  option.tabBarSize = strip_->size();
  option.tabBarRect = strip_->geometry();
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

}  // namespace lumira
