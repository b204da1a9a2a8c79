/*
 * Shows a load's progress on the window's bar while pumping non-input events. A chosen part of the
 * window is frozen for the load's length. EndLoad puts the bar back to its earlier range and value
 * and unfreezes that part.
 */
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
  // Counts are 64-bit but the bar takes int: 3,000,000,000 shows as INT_MAX, and a negative count
  // shows as 0.
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void TWindowLoadProgress::ShowLoad(int64_t done, int64_t total) {
  // Only the first showing of a load saves the bar, so EndLoad restores what was there before the
  // load.
  if (!before_) before_ = TShown{bar_.Max(), bar_.Value()};
  HoldStill();
  bar_.SetMax(AsBarValue(total));
  bar_.SetValue(AsBarValue(done));
  // Paints the bar and runs waiting work while keeping clicks and keys out.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

// Held by the first showing (a load too short to show leaves it alone),
// unless something else holds it already.
void TWindowLoadProgress::HoldStill() {
  // If updates are already off, something else froze the part. It is not marked held, so LetGo
  // will not turn updates back on under that holder.
  if (held_ || still_ == nullptr || !still_->updatesEnabled()) return;
  still_->setUpdatesEnabled(false);
  held_ = true;
}

void TWindowLoadProgress::LetGo() {
  if (!held_) return;
  held_ = false;
  // still_ may have been deleted meanwhile; the QPointer is then null.
  if (still_ != nullptr) still_->setUpdatesEnabled(true);
}

void TWindowLoadProgress::EndLoad() {
  LetGo();
  // A load that never showed changed nothing on the bar.
  if (!before_) return;
  bar_.SetMax(before_->Max);
  bar_.SetValue(before_->Value);
  before_.reset();
}

std::chrono::steady_clock::time_point TWindowWorkProgress::Now() {
  return std::chrono::steady_clock::time_point(Clock().Now());
}

QWidget* TWindowWorkProgress::CentralPartOf(QWidget& window) {
  // A window that is not a QMainWindow gives null, and nothing is frozen.
  auto* main = qobject_cast<QMainWindow*>(&window);
  return main != nullptr ? main->centralWidget() : nullptr;
}

}  // namespace lumira
