#include "dialogs/venue/venue_tab_control.h"

#include <QEvent>
#include <QHash>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "venue/venue_tabs.h"

namespace lumira {

namespace {

// Changes made one by one, as a user makes them, before a burst begins.
constexpr int kBurstStart = 16;
// The while without a change that ends a burst.
constexpr int kSettleMs = 50;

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

// A tab bar lays out every tab for each tab added or removed (whether shown
// or not) and measures every tab in the style each time: a venue of
// thousands of tabs keeps each text's measure, so that a layout costs
// little for each tab.
class TVenueTabBar final : public QTabBar {
public:
  using QTabBar::QTabBar;

protected:
  QSize tabSizeHint(int index) const override {
    const QString text = tabText(index);
    const auto kept = sizes_.constFind(text);
    if (kept != sizes_.constEnd()) return *kept;
    return *sizes_.insert(text, QTabBar::tabSizeHint(index));
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) sizes_.clear();
    QTabBar::changeEvent(event);
  }

private:
  mutable QHash<QString, QSize> sizes_;
};

}  // namespace

TVenueTabControl::TVenueTabControl(TVenueTabs& tabs, TMakeEditor makeEditor, QWidget* parent)
    : QTabWidget(parent), tabs_(tabs), makeEditor_(std::move(makeEditor)) {
  setObjectName("ZonesTabControl");
  setTabBar(new TVenueTabBar(this));
  QFont font = tabBar()->font();
  font.setPointSize(12);
  tabBar()->setFont(font);
  // Hidden for a burst, it keeps its room in the page.
  QSizePolicy policy = sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
  for (int i = 0; i < tabs_.Count(); ++i) Added(i);
  tabs_.SetObserver([this](TVenueTabChange change, int index) {
    const QSignalBlocker quiet(this);
    switch (change) {
      case TVenueTabChange::Added: Added(index); break;
      case TVenueTabChange::Removing: Removing(index); break;
      case TVenueTabChange::TextChanged: setTabText(index, QString::fromStdString(tabs_.At(index).Text)); break;
      case TVenueTabChange::Activated: Activate(index); break;
    }
  });
  connect(this, &QTabWidget::currentChanged, this, [this](int index) { tabs_.SetActiveIndex(index); });
}

TVenueTabControl::~TVenueTabControl() { tabs_.SetObserver({}); }

QWidget* TVenueTabControl::Editor(int index) {
  auto* page = dynamic_cast<TVenuePage*>(widget(index));
  return page != nullptr ? page->Editor() : nullptr;
}

void TVenueTabControl::SetTabShown(int index, bool shown) {
  if (index < 0 || index >= count() || (shown_[static_cast<std::size_t>(index)] != 0) == shown) return;
  Touch();
  shown_[static_cast<std::size_t>(index)] = shown ? 1 : 0;
  if (!InBurst() || !shown) setTabVisible(index, shown);
}

void TVenueTabControl::Added(int index) {
  Touch();
  shown_.insert(shown_.begin() + index, 1);
  insertTab(index, new TVenuePage(tabs_.At(index), makeEditor_, this), QString::fromStdString(tabs_.At(index).Text));
  if (InBurst()) setTabVisible(index, false);
}

void TVenueTabControl::Removing(int index) {
  Touch();
  if (InBurst() && index > 0 && currentIndex() > 0) setCurrentIndex(0);
  shown_.erase(shown_.begin() + index);
  QWidget* page = widget(index);
  removeTab(index);
  delete page;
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
    if (shown_[static_cast<std::size_t>(i)] != 0 && !isTabVisible(i)) setTabVisible(i, true);
  }
  {
    const QSignalBlocker quiet(this);
    if (currentIndex() != tabs_.ActiveIndex()) setCurrentIndex(tabs_.ActiveIndex());
  }
  if (std::exchange(hiddenForBurst_, false)) show();
}

}  // namespace lumira
