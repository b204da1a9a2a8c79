#include "mainwindow/window/step_box_focus.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <utility>

#include "mainwindow/window/main_keys.h"

namespace lumira {

TStepBoxFocus::TStepBoxFocus(std::vector<QComboBox*> boxes, QObject* parent)
    : QObject(parent), boxes_(std::move(boxes)) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

void TStepBoxFocus::GiveBack(QComboBox& box) {
  box.clearFocus();
  if (backTo_) backTo_->setFocus(Qt::OtherFocusReason);
}

// The focus moving between a box and its own pop-up list is not a new
// arrival: what the box came from stays.
void TStepBoxFocus::FocusChanged(QWidget* old, QWidget* now) {
  if (!InStepBox(now) || InStepBox(old)) return;
  backTo_ = TMainKeys::IsTextField(old) ? old : nullptr;
}

bool TStepBoxFocus::InStepBox(const QWidget* widget) const {
  // The pop-up list is a window of its own, a child of its box.
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (std::find(boxes_.begin(), boxes_.end(), widget) != boxes_.end()) return true;
  }
  return false;
}

}  // namespace lumira
