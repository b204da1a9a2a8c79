#pragma once
// The menu bar of the main window and its pop-up menus (tagged menus,
// opened at the mouse for what they act on), built from the command
// catalogue. An entry that names an action shows that action; one
// with a caption of its own, or hidden in one menu only, shows a proxy
// item that runs the action and follows its enabled state.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace lumira {

class TMainActions;
struct TMenuEntry;

class TMainMenus {
public:
  TMainMenus(QMenuBar& menuBar, QWidget& window, TMainActions& actions);
  TMainMenus(const TMainMenus&) = delete;
  TMainMenus& operator=(const TMainMenus&) = delete;

  // A menu, sub-menu or pop-up menu by name; nullptr when there is none.
  QMenu* Menu(std::string_view name) const;

private:
  void AddEntries(QMenu& menu, const std::vector<TMenuEntry>& entries);
  void AddEntry(QMenu& menu, const TMenuEntry& entry);
  void AddProxy(QMenu& menu, const TMenuEntry& entry);
  // Pop-up menus are tagged menus (editors/kit/tagged_menu.h).
  QMenu* NewMenu(std::string_view name, std::string_view caption, QWidget* parent, bool popup = false);

  QWidget& window_;
  TMainActions& actions_;
  std::map<std::string, QMenu*, std::less<>> menus_;
};

}  // namespace lumira
