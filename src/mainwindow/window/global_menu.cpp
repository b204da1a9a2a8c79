/*
 * Records in the document the object the viewport's pop-up menu is opened for, then opens that
 * menu at the mouse.
 */
#include "mainwindow/window/global_menu.h"

#include <QMenu>

#include <cmath>

#include "document/project_document.h"
#include "mainwindow/commands/main_menus.h"
#include "scene/environment.h"

namespace lumira {

void PopupGlobalMenuAt(TMainMenus& menus, TProjectDocument& document, const TObjectRef& tag) {
  document.SetPopupTagObject(TPopupTag::PopupGlobalMenu, tag);
  QMenu* menu = menus.Menu("PopupGlobalMenu");
  // With no menu of that name, the tag stays recorded and nothing opens.
  if (menu == nullptr) return;
  const TPointF at = GetMousePosition();
  // The mouse position is fractional, so it is rounded to whole pixels.
  menu->popup(QPoint(static_cast<int>(std::lround(at.X)), static_cast<int>(std::lround(at.Y))));
}

}  // namespace lumira
