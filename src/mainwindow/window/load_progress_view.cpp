#include "mainwindow/window/load_progress_view.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

#include "engine/progress_reporting.h"

namespace lumira {

namespace {

int AsBarValue(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void TWindowLoadProgress::ShowLoad(int64_t done, int64_t total) {
  if (!before_) before_ = TShown{bar_.Max(), bar_.Value()};
  bar_.SetMax(AsBarValue(total));
  bar_.SetValue(AsBarValue(done));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

void TWindowLoadProgress::EndLoad() {
  if (!before_) return;
  bar_.SetMax(before_->Max);
  bar_.SetValue(before_->Value);
  before_.reset();
}

}  // namespace lumira
