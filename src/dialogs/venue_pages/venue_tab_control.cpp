#include "dialogs/venue_pages/venue_tab_control.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "editors/kit/tab_strip.h"
#include "venue/venue_tabs.h"

namespace lumira {

namespace {

// Changes made one by one, as a user makes them, before a burst begins.
constexpr int kBurstStart = 16;
// The while without a change that ends a burst.
constexpr int kSettleMs = 50;

}  // namespace

// A tab's page: its editor made when the page first shows.
class TVenuePage final : public QWidget {
public:
  TVenuePage(const TVenueTab& tab, const TVenueTabControl::TMakeEditor& make, QWidget* parent)
      : QWidget(parent), tab_(tab), make_(make) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

  QWidget* Editor() {
    if (built_) return editor_;
    built_ = true;
    editor_ = make_ ? make_(tab_, *this) : nullptr;
    if (editor_ != nullptr) {
      layout()->addWidget(editor_);
      editor_->show();
    }
    return editor_;
  }

protected:
  void showEvent(QShowEvent* event) override {
    Editor();
    QWidget::showEvent(event);
  }

private:
  const TVenueTab tab_;
  const TVenueTabControl::TMakeEditor& make_;
  bool built_ = false;
  QWidget* editor_ = nullptr;
};

TVenueTabControl::TVenueTabControl(TVenueTabs& tabs, TMakeEditor makeEditor, QWidget* parent)
    : QWidget(parent),
      tabs_(tabs),
      makeEditor_(std::move(makeEditor)),
      strip_(new TTabStrip(this)),
      pane_(new QStackedWidget(this)),
      blank_(new QWidget(pane_)) {
  setObjectName("ZonesTabControl");
  QFont font = strip_->font();
  font.setPointSize(12);
  strip_->setFont(font);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  pane_->setContentsMargins(frame, frame, frame, frame);
  pane_->addWidget(blank_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip_);
  layout->addWidget(pane_, 1);
  // Hidden for a burst, it keeps its room in the page.
  QSizePolicy policy = sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
  connect(strip_, &TTabStrip::CurrentChanged, this, [this](int index) {
    ShowCurrent();
    emit currentChanged(index);
  });
  for (int i = 0; i < tabs_.Count(); ++i) Added(i);
  tabs_.SetObserver([this](TVenueTabChange change, int index) {
    const QSignalBlocker quiet(this);
    switch (change) {
      case TVenueTabChange::Added: Added(index); break;
      case TVenueTabChange::Removing: Removing(index); break;
      case TVenueTabChange::TextChanged: strip_->SetText(index, QString::fromStdString(tabs_.At(index).Text)); break;
      case TVenueTabChange::Activated: Activate(index); break;
    }
  });
  connect(this, &TVenueTabControl::currentChanged, this, [this](int index) { tabs_.SetActiveIndex(index); });
}

TVenueTabControl::~TVenueTabControl() { tabs_.SetObserver({}); }

int TVenueTabControl::count() const { return strip_->Count(); }

QString TVenueTabControl::tabText(int index) const { return strip_->Text(index); }

int TVenueTabControl::currentIndex() const { return strip_->Current(); }

void TVenueTabControl::setCurrentIndex(int index) { strip_->SetCurrent(index); }

bool TVenueTabControl::isTabVisible(int index) const { return strip_->Shown(index); }

QWidget* TVenueTabControl::widget(int index) {
  if (index < 0 || index >= count()) return nullptr;
  TVenuePage*& page = pages_[static_cast<std::size_t>(index)];
  if (page == nullptr) {
    page = new TVenuePage(tabs_.At(index), makeEditor_, pane_);
    pane_->addWidget(page);
  }
  return page;
}

QWidget* TVenueTabControl::Editor(int index) {
  auto* page = static_cast<TVenuePage*>(widget(index));
  return page != nullptr ? page->Editor() : nullptr;
}

void TVenueTabControl::SetTabShown(int index, bool shown) {
  if (index < 0 || index >= count() || (shown_[static_cast<std::size_t>(index)] != 0) == shown) return;
  Touch();
  shown_[static_cast<std::size_t>(index)] = shown ? 1 : 0;
  if (!InBurst() || !shown) strip_->SetShown(index, shown);
}

void TVenueTabControl::keyPressEvent(QKeyEvent* event) {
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
void TVenueTabControl::paintEvent(QPaintEvent*) {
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

void TVenueTabControl::Added(int index) {
  Touch();
  shown_.insert(shown_.begin() + index, 1);
  pages_.insert(pages_.begin() + index, nullptr);
  strip_->Insert(index, QString::fromStdString(tabs_.At(index).Text));
  if (InBurst()) strip_->SetShown(index, false);
}

// The page leaves the pane before the strip picks another current tab, so
// that the pane shows only the page the strip chooses.
void TVenueTabControl::Removing(int index) {
  Touch();
  if (InBurst() && index > 0 && currentIndex() > 0) setCurrentIndex(0);
  shown_.erase(shown_.begin() + index);
  TVenuePage* page = pages_[static_cast<std::size_t>(index)];
  pages_.erase(pages_.begin() + index);
  if (page != nullptr && pane_->currentWidget() == page) pane_->setCurrentWidget(blank_);
  strip_->Remove(index);
  delete page;
}

void TVenueTabControl::ShowCurrent() {
  QWidget* page = widget(currentIndex());
  pane_->setCurrentWidget(page != nullptr ? page : blank_);
}

// In a burst the active tab is shown when the burst ends.
void TVenueTabControl::Activate(int index) {
  if (!InBurst()) setCurrentIndex(index);
}

bool TVenueTabControl::InBurst() const { return burst_ > kBurstStart; }

void TVenueTabControl::Touch() {
  ++burst_;
  changedSinceCheck_ = true;
  if (!settle_.isActive()) settle_.start();
  if (!InBurst() || hiddenForBurst_ || !isVisible()) return;
  hiddenForBurst_ = true;
  hide();
}

void TVenueTabControl::Settled() {
  if (InBurst() && std::exchange(changedSinceCheck_, false)) {
    settle_.start();
    return;
  }
  EndBurst();
}

void TVenueTabControl::EndBurst() {
  const bool burst = InBurst();
  burst_ = 0;
  changedSinceCheck_ = false;
  if (!burst) return;
  for (int i = 0; i < count(); ++i) {
    if (shown_[static_cast<std::size_t>(i)] != 0 && !isTabVisible(i)) strip_->SetShown(i, true);
  }
  {
    const QSignalBlocker quiet(this);
    if (currentIndex() != tabs_.ActiveIndex()) setCurrentIndex(tabs_.ActiveIndex());
  }
  if (std::exchange(hiddenForBurst_, false)) show();
}

}  // namespace lumira
