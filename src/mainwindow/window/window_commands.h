#pragma once
// The main window's commands by name, as the selection tools enable them:
// an action, the menu item of a menu, or any other action of the window.
// A command whose part is not built stays off.
//
// An action found neither among the actions nor the menus is looked for
// once among the window's children: a walk of them all, which holds every
// editor row, costs as much as the rows are many, and the selection asks
// for its commands at each object it gains. The window's parts are built
// with it, so what one walk finds (or not) stays.

#include <QPointer>

#include <string>
#include <unordered_map>

#include "viewport_tools/command_states.h"

class QAction;
class QWidget;

namespace lumira {

class TMainActions;
class TMainMenus;

class TWindowCommands final : public ICommandStates {
public:
  TWindowCommands(TMainActions& actions, TMainMenus& menus, QWidget& window)
      : actions_(actions), menus_(menus), window_(window) {}

  void Enable(std::string_view command, bool enabled) override;
  void SetTag(std::string_view command, int tag) override;

private:
  QAction* Find(std::string_view command);
  // The window's other actions looked for, by name (null: none).
  QAction* OtherAction(std::string_view command);

  TMainActions& actions_;
  TMainMenus& menus_;
  QWidget& window_;
  std::unordered_map<std::string, QPointer<QAction>> others_;
};

}  // namespace lumira
