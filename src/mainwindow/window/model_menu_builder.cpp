/*
 * Rebuilds the Category and Family menus from TModelMenus. Each parent is emptied first, then gets
 * one sub-menu per entry and one action per model item, and each action calls onModel with its
 * tag. A parent menu is enabled only when it got at least one sub-menu.
 */
#include "mainwindow/window/model_menu_builder.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include "qtplatform/qt_text.h"

namespace lumira {
namespace {

void AddSubMenus(const std::vector<TModelSubMenu>& subMenus, QMenu& parent, const TModelMenuClick& onModel) {
  for (const TModelSubMenu& sub : subMenus) {
    QMenu* menu = parent.addMenu(ToQString(sub.Text));
    menu->setObjectName(ToQString(sub.Key));
    for (const TModelMenuItem& item : sub.Items) {
      QAction* action = menu->addAction(ToQString(item.Text));
      action->setData(item.Tag);
      const int tag = item.Tag;
      // The tag is copied out so the lambda does not refer to the loop's item. The sub-menu is the
      // connection's context, so the connection ends when the sub-menu is deleted.
      QObject::connect(action, &QAction::triggered, menu, [onModel, tag] { onModel(tag); });
    }
  }
}

}  // namespace

void ClearModelMenu(QMenu& menu) {
  menu.clear();
  // clear() drops the actions, but the sub-menus made by addMenu stay as the parent's children, so
  // each direct child menu is deleted here.
  for (QMenu* sub : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete sub;
}

void FillModelMenus(const TModelMenus& menus, QMenu& categoryMenu, QMenu& familyMenu, const TModelMenuClick& onModel) {
  // Clearing both parents first makes a second fill replace the menus rather than append to them.
  ClearModelMenu(categoryMenu);
  ClearModelMenu(familyMenu);
  AddSubMenus(menus.Categories, categoryMenu, onModel);
  AddSubMenus(menus.Families, familyMenu, onModel);
  // An empty menu cannot be opened.
  categoryMenu.menuAction()->setEnabled(!menus.Categories.empty());
  familyMenu.menuAction()->setEnabled(!menus.Families.empty());
}

}  // namespace lumira
