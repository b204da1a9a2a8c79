/*
 * Resolves a command name to a QAction by trying the window's actions, then a menu's own item,
 * then any child action of the window found by object name, and switches it on or off or tags it.
 */
#include "mainwindow/window/window_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"

namespace lumira {

QAction* TWindowCommands::Find(std::string_view command) {
  if (QAction* action = actions_.Find(command)) return action;
  if (QMenu* menu = menus_.Menu(command)) return menu->menuAction();
  return OtherAction(command);
}

QAction* TWindowCommands::OtherAction(std::string_view command) {
  const auto [at, added] = others_.try_emplace(std::string(command));
  // Only the first request for a name walks the children; a miss is stored as null too, so later
  // requests return the stored result without searching.
  if (added) at->second = window_.findChild<QAction*>(QString::fromUtf8(command.data(), static_cast<int>(command.size())));
  return at->second.data();
}

void TWindowCommands::Enable(std::string_view command, bool enabled) {
  QAction* action = Find(command);
  if (action == nullptr) return;
  // Enabling an action from the actions set that has no handler is skipped, so it keeps its
  // current state; disabling is never skipped.
  if (enabled && actions_.Find(command) == action && !actions_.HasHandler(command)) return;
  action->setEnabled(enabled);
}

void TWindowCommands::SetTag(std::string_view command, int tag) {
  if (QAction* action = actions_.Find(command)) action->setData(tag);
}

}  // namespace lumira
