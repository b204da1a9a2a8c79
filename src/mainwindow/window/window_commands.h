#pragma once
// The main window's commands by name, as the selection tools enable them:
// an action, the menu item of a menu, or any other action of the window.
// A command whose part is not built stays off.

#include "viewport_tools/command_states.h"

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
  TMainActions& actions_;
  TMainMenus& menus_;
  QWidget& window_;
};

}  // namespace lumira
