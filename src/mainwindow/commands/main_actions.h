#pragma once
// The main window's commands on Qt: one QAction per catalogued action and
// per menu item of its own, named as in the catalogue so that every part
// of the window (and the tests) finds them by name. A command is enabled
// once the part of the window that carries it binds its handler; until
// then it shows in the menus, disabled.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QActionGroup;
class QWidget;

namespace lumira {

struct TMenuEntry;

class TMainActions {
public:
  // The actions are children of `window` and added to it, so their
  // shortcuts work whether or not a menu shows them.
  explicit TMainActions(QWidget& window);
  TMainActions(const TMainActions&) = delete;
  TMainActions& operator=(const TMainActions&) = delete;

  // The action or menu item of that name; nullptr when there is none.
  QAction* Find(std::string_view name) const;
  // The command's QAction, creating a menu item of its own on first use.
  QAction* ItemFor(const TMenuEntry& entry);

  // Binds the handler and enables the command. Returns false for an
  // unknown name.
  bool SetHandler(std::string_view name, std::function<void()> handler);
  bool HasHandler(std::string_view name) const;

  // Names of the catalogued actions and menu items without a handler, in
  // creation order (the commands whose part is not built yet).
  std::vector<std::string> Unbound() const;

private:
  QAction* Create(std::string_view name, std::string_view caption);
  QActionGroup* Group(std::string_view name);

  QWidget& window_;
  std::vector<std::string> order_;
  std::map<std::string, QAction*, std::less<>> commands_;
  std::map<std::string, std::function<void()>, std::less<>> handlers_;
  std::map<std::string, QActionGroup*, std::less<>> groups_;
};

}  // namespace lumira
