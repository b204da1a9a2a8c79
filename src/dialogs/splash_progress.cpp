#include "dialogs/splash_progress.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

#include "dialogs/about_form.h"
#include "platform/ui_queue.h"

namespace lumira {
namespace {

// Byte counts as a bar's whole numbers (kilobytes beyond its range are not
// needed: the bar shows a share).
int BarValue(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void TSplashProgress::ShowProgress(bool visible) {
  splash_.UpdateProgress()->setVisible(visible);
  splash_.UpdateLabel()->setVisible(visible);
}

void TSplashProgress::ShowProgress2(bool visible) { splash_.UpdateProgress2()->setVisible(visible); }

void TSplashProgress::SetLabel(const std::string& text) { splash_.UpdateLabel()->setText(QString::fromStdString(text)); }

// An unknown size (-1) shows a busy bar.
void TSplashProgress::SetProgressMax(std::int64_t max) { splash_.UpdateProgress()->setRange(0, BarValue(max)); }

void TSplashProgress::SetProgress(std::int64_t value) { splash_.UpdateProgress()->setValue(BarValue(value)); }

void TSplashProgress::SetProgress2Max(int max) { splash_.UpdateProgress2()->setRange(0, std::max(max, 0)); }

void TSplashProgress::SetProgress2(int value) { splash_.UpdateProgress2()->setValue(value); }

void TSplashProgress::ProcessMessages() { MessagePump().ProcessMessages(); }

}  // namespace lumira
