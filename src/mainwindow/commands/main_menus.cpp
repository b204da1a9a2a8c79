/*
 * Builds the menu bar's menus and then the pop-up menus from the catalogue, turning each entry
 * recursively into a separator, sub-menu, shared action, item of its own or proxy. Commands come
 * from TMainActions, which must already hold the catalogued actions when this is constructed.
 * Items of their own are created there through ItemFor. Every menu, sub-menu and pop-up is
 * recorded by name in menus_ for Menu. Pop-ups are parented to the window and never added to the
 * bar.
 */
#include "mainwindow/commands/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "editors/kit/tagged_menu.h"
#include "mainwindow/commands/action_catalog.h"
#include "mainwindow/commands/main_actions.h"
#include "qtplatform/qt_text.h"

namespace lumira {

namespace {
}  // namespace

TMainMenus::TMainMenus(QMenuBar& menuBar, QWidget& window, TMainActions& actions)
    : window_(window), actions_(actions) {
  menuBar.setObjectName("MenuBar1");
  for (const TMenuInfo& info : MenuBarCatalog()) {
    QMenu* menu = NewMenu(info.Name, info.Caption, &menuBar);
    menuBar.addMenu(menu);
    AddEntries(*menu, info.Entries);
  }
  for (const TMenuInfo& info : PopupMenuCatalog()) {
    // Passing true makes NewMenu build a TTaggedMenu instead of a plain QMenu.
    QMenu* menu = NewMenu(info.Name, info.Caption, &window_, true);
    AddEntries(*menu, info.Entries);
  }
}

QMenu* TMainMenus::NewMenu(std::string_view name, std::string_view caption, QWidget* parent, bool popup) {
  QMenu* menu = popup ? new TTaggedMenu(parent) : new QMenu(parent);
  menu->setTitle(ToQString(caption));
  menu->setObjectName(ToQString(name));
  // The menu's own action carries the same name, so the entry that opens a sub-menu is found under
  // the menu's name.
  menu->menuAction()->setObjectName(ToQString(name));
  // Tooltips carry the commands' hints.
  menu->setToolTipsVisible(true);
  menus_.emplace(std::string(name), menu);
  return menu;
}

QMenu* TMainMenus::Menu(std::string_view name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

void TMainMenus::AddEntries(QMenu& menu, const std::vector<TMenuEntry>& entries) {
  for (const TMenuEntry& entry : entries) AddEntry(menu, entry);
}

void TMainMenus::AddEntry(QMenu& menu, const TMenuEntry& entry) {
  using K = TMenuEntry::TKind;
  switch (entry.Kind) {
    case K::Separator:
      menu.addSeparator();
      return;
    case K::SubMenu: {
      QMenu* sub = NewMenu(entry.Name, entry.Caption, &menu);
      menu.addMenu(sub);
      // A hidden sub-menu is still built, filled and registered, so Menu finds it; only its entry
      // in the parent is hidden.
      sub->menuAction()->setVisible(!entry.Hidden);
      AddEntries(*sub, entry.Children);
      // An empty sub-menu (filled later by the library, layers or recent
      // files) cannot be opened yet.
      sub->menuAction()->setEnabled(!entry.Children.empty());
      return;
    }
    case K::Action:
      // A caption of its own or hiding needs a proxy, because changing the shared action would
      // change it in every menu and button showing it. An action entry naming an unknown action
      // adds nothing.
      if (!entry.Caption.empty() || entry.Hidden) {
        AddProxy(menu, entry);
      } else if (QAction* action = actions_.Find(entry.Name)) {
        menu.addAction(action);
      }
      return;
    case K::Item: {
      QAction* item = actions_.ItemFor(entry);
      // Visibility is set on the shared item, so the last entry naming it decides whether it shows
      // everywhere.
      item->setVisible(!entry.Hidden);
      menu.addAction(item);
      return;
    }
  }
}

void TMainMenus::AddProxy(QMenu& menu, const TMenuEntry& entry) {
  QAction* action = actions_.Find(entry.Name);
  if (action == nullptr) return;
  // The proxy is owned by the menu and named after the action plus "Item", e.g. "SaveAction" gives
  // "SaveActionItem". It follows the action's enabled state through changed, and triggering it
  // calls action->trigger(), which runs the bound handler.
  auto* proxy = new QAction(ToQString(EntryCaption(entry)), &menu);
  proxy->setObjectName(ToQString(std::string(entry.Name) + "Item"));
  proxy->setToolTip(action->toolTip());
  proxy->setVisible(!entry.Hidden);
  proxy->setEnabled(action->isEnabled());
  QObject::connect(action, &QAction::changed, proxy, [action, proxy] { proxy->setEnabled(action->isEnabled()); });
  QObject::connect(proxy, &QAction::triggered, action, [action] { action->trigger(); });
  menu.addAction(proxy);
}

}  // namespace lumira
