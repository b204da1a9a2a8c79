#pragma once
// The vocabulary of the main window's commands, without any widget: every
// action with its category, caption, hint and shortcuts, and the items of
// the menu bar and the pop-up menus in their order. The Qt side builds the
// actions and menus from these tables, so the tables are the one place
// that says what the user sees.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

enum class TActionCategory : uint8_t { File = 0, Edit = 1, Project = 2, DSP = 3, Layers = 4, View = 5 };

struct TActionInfo {
  std::string_view Name;
  TActionCategory Category = TActionCategory::File;
  std::string_view Caption;
  std::string_view Hint;
  // Key sequences in portable text ("Ctrl+Alt+Y", "F1", "Y"); empty: none.
  std::string_view Shortcut;
  std::string_view SecondaryShortcut;
};

// Every action of the window's action list, by category, then the
// separator action used by the viewport pop-up menu.
const std::vector<TActionInfo>& ActionCatalog();
// nullptr when no action has that name.
const TActionInfo* FindActionInfo(std::string_view name);

inline constexpr std::string_view kSeparatorActionName = "SeparationMenuAction";

// One entry of a menu. An entry naming an action shows the action (its own
// caption, when given, replaces the action's); an item of its own has a
// name, a caption and perhaps a shortcut and a check mark; a sub-menu
// holds entries; a separator is a line.
struct TMenuEntry {
  enum class TKind : uint8_t { Action = 0, Item = 1, SubMenu = 2, Separator = 3 };
  TKind Kind = TKind::Item;
  std::string_view Name;     // action name, or the item's own name
  std::string_view Caption;  // empty for an action entry: the action's
  std::string_view Shortcut;
  bool Checkable = false;
  bool Checked = false;
  bool Hidden = false;
  // Items sharing a group name form one radio group.
  std::string_view Group;
  std::vector<TMenuEntry> Children;
};

struct TMenuInfo {
  std::string_view Name;
  std::string_view Caption;
  std::vector<TMenuEntry> Entries;
};

// The six menus of the menu bar, in order.
const std::vector<TMenuInfo>& MenuBarCatalog();
// The seven pop-up menus.
const std::vector<TMenuInfo>& PopupMenuCatalog();

// The lines of the shortcut memo, in order.
const std::vector<std::string_view>& ShortcutMemoLines();

// The caption an entry shows: its own, or its action's.
std::string_view EntryCaption(const TMenuEntry& entry);

}  // namespace lumira
