#include "mainwindow/window/window_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"

namespace lumira {

void TWindowCommands::Enable(std::string_view command, bool enabled) {
  QAction* action = actions_.Find(command);
  if (action == nullptr) {
    if (QMenu* menu = menus_.Menu(command)) action = menu->menuAction();
  }
  if (action == nullptr) {
    action = window_.findChild<QAction*>(QString::fromUtf8(command.data(), static_cast<int>(command.size())));
  }
  if (action == nullptr) return;
  if (enabled && actions_.Find(command) == action && !actions_.HasHandler(command)) return;
  action->setEnabled(enabled);
}

void TWindowCommands::SetTag(std::string_view command, int tag) {
  if (QAction* action = actions_.Find(command)) action->setData(tag);
}

}  // namespace lumira
