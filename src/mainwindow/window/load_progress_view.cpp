#include "mainwindow/window/load_progress_view.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <algorithm>
#include <limits>

#include "engine/progress_reporting.h"
#include "platform/clock.h"

namespace lumira {

namespace {

int AsBarValue(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void TWindowLoadProgress::ShowLoad(int64_t done, int64_t total) {
  if (!before_) before_ = TShown{bar_.Max(), bar_.Value()};
  HoldStill();
  bar_.SetMax(AsBarValue(total));
  bar_.SetValue(AsBarValue(done));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

// Held by the first showing (a load too short to show leaves it alone),
// unless something else holds it already.
void TWindowLoadProgress::HoldStill() {
  if (layouts_ || still_ == nullptr || !still_->updatesEnabled()) return;
  still_->setUpdatesEnabled(false);
  layouts_.emplace(*still_);
}

void TWindowLoadProgress::LetGo() {
  if (!layouts_) return;
  layouts_.reset();
  if (still_ != nullptr) still_->setUpdatesEnabled(true);
}

void TWindowLoadProgress::EndLoad() {
  LetGo();
  if (!before_) return;
  bar_.SetMax(before_->Max);
  bar_.SetValue(before_->Value);
  before_.reset();
}

TWindowLoadProgress::TLayoutsHeld::TLayoutsHeld(QWidget& still) : still_(still) {
  QCoreApplication::instance()->installEventFilter(this);
}

TWindowLoadProgress::TLayoutsHeld::~TLayoutsHeld() {
  QCoreApplication::instance()->removeEventFilter(this);
  for (const auto& [address, receiver] : asked_) {
    if (receiver != nullptr) QCoreApplication::postEvent(receiver, new QEvent(QEvent::LayoutRequest));
  }
}

bool TWindowLoadProgress::TLayoutsHeld::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::LayoutRequest || !receiver->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(receiver);
  if (widget != &still_ && !still_.isAncestorOf(widget)) return false;
  asked_[receiver] = receiver;
  return true;
}

std::chrono::steady_clock::time_point TWindowWorkProgress::Now() {
  return std::chrono::steady_clock::time_point(Clock().Now());
}

QWidget* TWindowWorkProgress::CentralPartOf(QWidget& window) {
  auto* main = qobject_cast<QMainWindow*>(&window);
  return main != nullptr ? main->centralWidget() : nullptr;
}

}  // namespace lumira
