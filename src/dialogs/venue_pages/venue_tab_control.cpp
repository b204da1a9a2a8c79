/*
 * Mirrors a venue-tab list as pages of a tab-page control. The list's observer adds, removes,
 * renames and activates tabs with this control's signals blocked, and every change is counted.
 * When more than 16 changes arrive before the settle timer ends them, a burst begins: the control
 * hides, new tabs stay hidden and activation waits. Once changes stop for 50 ms, EndBurst shows
 * the tabs marked shown, makes the list's active tab current and shows the control again. A page
 * builds its editor the first time it is shown.
 */
#include "dialogs/venue_pages/venue_tab_control.h"

#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "editing/scoped_value.h"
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
  // The page keeps its own copy of the tab but only a reference to the control's editor factory.
  TVenuePage(const TVenueTab& tab, const TVenueTabControl::TMakeEditor& make, QWidget* parent)
      : QWidget(parent), tab_(tab), make_(make) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

  QWidget* Editor() {
    // built_ is set even when the factory returns null, so a page without an editor never asks
    // again.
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
  // Tabs that are never opened never build an editor.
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
    : TTabPages(parent), tabs_(tabs), makeEditor_(std::move(makeEditor)) {
  setObjectName("ZonesTabControl");
  // Hidden for a burst, it keeps its room in the page.
  QSizePolicy policy = sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
  showCurrent_.setSingleShot(true);
  showCurrent_.setInterval(0);
  connect(&showCurrent_, &QTimer::timeout, this, [this] { ShowPage(currentIndex()); });
  for (int i = 0; i < tabs_.Count(); ++i) Added(i);
  tabs_.SetObserver([this](TVenueTabChange change, int index) {
    // Blocked signals keep currentChanged from writing the index back into the list while the list
    // itself is driving the change.
    const QSignalBlocker quiet(this);
    switch (change) {
      case TVenueTabChange::Added: Added(index); break;
      case TVenueTabChange::Removing: Removing(index); break;
      case TVenueTabChange::TextChanged: Strip().SetText(index, QString::fromStdString(tabs_.At(index).Text)); break;
      case TVenueTabChange::Activated: Activate(index); break;
    }
  });
  // Only changes not blocked above, such as a user's click, reach the list.
  connect(this, &TVenueTabControl::currentChanged, this, [this](int index) { tabs_.SetActiveIndex(index); });
}

// The observer is cleared so the list never calls back into a destroyed control.
TVenueTabControl::~TVenueTabControl() { tabs_.SetObserver({}); }

QWidget* TVenueTabControl::MakePage(int index, QWidget& pane) { return new TVenuePage(tabs_.At(index), makeEditor_, &pane); }

QWidget* TVenueTabControl::Editor(int index) {
  auto* page = static_cast<TVenuePage*>(widget(index));
  return page != nullptr ? page->Editor() : nullptr;
}

void TVenueTabControl::SetTabShown(int index, bool shown) {
  // An index out of range, or a state already set, returns without counting toward a burst.
  if (index < 0 || index >= count() || (shown_[static_cast<std::size_t>(index)] != 0) == shown) return;
  Touch();
  shown_[static_cast<std::size_t>(index)] = shown ? 1 : 0;
  // During a burst a tab is hidden at once, but showing it waits for EndBurst.
  if (!InBurst() || !shown) Strip().SetShown(index, shown);
}

void TVenueTabControl::Added(int index) {
  Touch();
  // shown_ has one flag per tab, in the same order as the tabs, and a new tab starts out shown.
  shown_.insert(shown_.begin() + index, 1);
  InsertTab(index, QString::fromStdString(tabs_.At(index).Text));
  if (InBurst()) Strip().SetShown(index, false);
}

void TVenueTabControl::Removing(int index) {
  Touch();
  if (InBurst() && index > 0 && currentIndex() > 0) setCurrentIndex(0);
  shown_.erase(shown_.begin() + index);
  // takingCurrent_ is true only while the current tab itself is being taken out, and is restored
  // when this scope ends.
  const TScopedValue<bool> taking(takingCurrent_, index == currentIndex());
  delete TakeTab(index);
}

void TVenueTabControl::CurrentTabChanged(int index) {
  // A normal change shows the page at once and cancels any deferred show. A change caused by
  // taking out the current tab is deferred instead, and repeated ones share a single run.
  if (!takingCurrent_) {
    showCurrent_.stop();
    ShowPage(index);
  } else if (!showCurrent_.isActive()) {
    showCurrent_.start();
  }
}

// In a burst the active tab is shown when the burst ends.
void TVenueTabControl::Activate(int index) {
  if (!InBurst()) setCurrentIndex(index);
}

// The first 16 counted changes are handled normally; the 17th starts the burst.
bool TVenueTabControl::InBurst() const { return burst_ > kBurstStart; }

void TVenueTabControl::Touch() {
  ++burst_;
  changedSinceCheck_ = true;
  if (!settle_.isActive()) settle_.start();
  // The control hides only once per burst, and only if it is visible.
  if (!InBurst() || hiddenForBurst_ || !isVisible()) return;
  hiddenForBurst_ = true;
  hide();
}

void TVenueTabControl::Settled() {
  // The timer starts at the first change. After 50 ms, a burst that has had new changes waits
  // another 50 ms; otherwise EndBurst resets the count. A burst therefore needs 17 changes within
  // 50 ms of the first one.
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
    // Tabs marked shown that were kept hidden during the burst are revealed here.
    if (shown_[static_cast<std::size_t>(i)] != 0 && !isTabVisible(i)) Strip().SetShown(i, true);
  }
  {
    // Blocked so that making the active tab current does not feed back into the list.
    const QSignalBlocker quiet(this);
    if (currentIndex() != tabs_.ActiveIndex()) setCurrentIndex(tabs_.ActiveIndex());
  }
  // The control is shown again only if Touch hid it.
  if (std::exchange(hiddenForBurst_, false)) show();
}

}  // namespace lumira
