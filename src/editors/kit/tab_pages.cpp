#include "editors/kit/tab_pages.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>

#include "editors/kit/tab_strip.h"

namespace lumira {

namespace {

constexpr int kTabFontSize = 12;

}  // namespace

TTabPages::TTabPages(QWidget* parent)
    : QWidget(parent), strip_(new TTabStrip(this)), pane_(new QStackedWidget(this)), blank_(new QWidget(pane_)) {
  QFont font = strip_->font();
  font.setPointSize(kTabFontSize);
  strip_->setFont(font);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  pane_->setContentsMargins(frame, frame, frame, frame);
  pane_->addWidget(blank_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip_);
  layout->addWidget(pane_, 1);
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

void TTabPages::ReservePageHeight(int height) {
  const QMargins frame = pane_->contentsMargins();
  setMinimumHeight(strip_->TabHeight() + frame.top() + frame.bottom() + height);
}

QWidget* TTabPages::widget(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QWidget*& page = pages_[static_cast<std::size_t>(index)];
  if (page == nullptr) {
    page = MakePage(index, *pane_);
    pane_->addWidget(page);
  }
  return page;
}

QWidget* TTabPages::ShownPage() const {
  QWidget* shown = pane_->currentWidget();
  return shown != blank_ ? shown : nullptr;
}

void TTabPages::InsertTab(int index, const QString& text) {
  pages_.insert(pages_.begin() + index, nullptr);
  strip_->Insert(index, text);
}

QWidget* TTabPages::TakeTab(int index) {
  QWidget* page = pages_[static_cast<std::size_t>(index)];
  pages_.erase(pages_.begin() + index);
  if (page != nullptr) {
    if (pane_->currentWidget() == page) pane_->setCurrentWidget(blank_);
    pane_->removeWidget(page);
    page->hide();
  }
  strip_->Remove(index);
  return page;
}

void TTabPages::ShowPage(int index) {
  QWidget* page = widget(index);
  pane_->setCurrentWidget(page != nullptr ? page : blank_);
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
  option.rect = pane_->geometry();
  option.shape = QTabBar::RoundedNorth;
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  option.tabBarSize = strip_->size();
  option.tabBarRect = strip_->geometry();
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

}  // namespace lumira
