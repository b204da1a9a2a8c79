/*
 * Opens a menu at the mouse and remembers the object it was opened for.
 */
#include "mainwindow/window/tagged_popup.h"

#include <QMenu>
#include <cmath>

#include "scene/environment.h"

namespace lumira {

void TTaggedPopup::PopupAtMouse(TObject* tag) {
  // The tag is kept even when there is no menu.
  tag_ = tag;
  if (menu_ == nullptr) return;
  const TPointF at = GetMousePosition();
  menu_->popup(QPoint(static_cast<int>(std::lround(at.X)), static_cast<int>(std::lround(at.Y))));
}

}  // namespace lumira
