/*
 * Builds one QAction per catalogued action when constructed, and later creates menu items of their
 * own on demand through ItemFor; every action is recorded by name in commands_ and in creation
 * order in order_. Each action starts disabled, and its triggered signal looks up the handler by
 * name each time it fires, so SetHandler can bind or replace a handler after the action exists and
 * enables it. Unbound reports the names still lacking a handler, leaving out the separator.
 */
#include "mainwindow/commands/main_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QList>
#include <QWidget>

#include "mainwindow/commands/action_catalog.h"
#include "qtplatform/qt_text.h"

namespace lumira {

namespace {


// An empty string adds no key. For example, ("Ctrl+Z", "") gives one sequence, and ("", "") gives
// an empty list, which leaves the action with no shortcut.
QList<QKeySequence> Shortcuts(std::string_view primary, std::string_view secondary) {
  QList<QKeySequence> keys;
  if (!primary.empty()) keys << QKeySequence(ToQString(primary), QKeySequence::PortableText);
  if (!secondary.empty()) keys << QKeySequence(ToQString(secondary), QKeySequence::PortableText);
  return keys;
}

}  // namespace

TMainActions::TMainActions(QWidget& window) : window_(window) {
  for (const TActionInfo& info : ActionCatalog()) {
    QAction* action = Create(info.Name, info.Caption);
    // The separator is created and registered like any action, so Find returns it, but it gets no
    // hint or shortcut and is not added to the window.
    if (info.Name == kSeparatorActionName) {
      action->setSeparator(true);
      continue;
    }
    action->setToolTip(ToQString(info.Hint));
    action->setStatusTip(ToQString(info.Hint));
    action->setShortcuts(Shortcuts(info.Shortcut, info.SecondaryShortcut));
    window_.addAction(action);
  }
}

QAction* TMainActions::Create(std::string_view name, std::string_view caption) {
  auto* action = new QAction(ToQString(caption), &window_);
  action->setObjectName(ToQString(name));
  action->setEnabled(false);
  const std::string key(name);
  // The lambda copies the name and looks up handlers_ at trigger time, so a handler bound later is
  // found. A missing or empty handler makes the trigger do nothing.
  QObject::connect(action, &QAction::triggered, action, [this, key] {
    const auto it = handlers_.find(key);
    if (it != handlers_.end() && it->second) it->second();
  });
  commands_.emplace(key, action);
  order_.push_back(key);
  return action;
}

// One group per name, created on first use and then reused. Because the group is exclusive,
// checking one item unchecks the others in it.
QActionGroup* TMainActions::Group(std::string_view name) {
  const auto it = groups_.find(name);
  if (it != groups_.end()) return it->second;
  auto* group = new QActionGroup(&window_);
  group->setObjectName(ToQString(name));
  group->setExclusive(true);
  groups_.emplace(std::string(name), group);
  return group;
}

QAction* TMainActions::Find(std::string_view name) const {
  const auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : it->second;
}

QAction* TMainActions::ItemFor(const TMenuEntry& entry) {
  // A name that already exists, whether a catalogued action or an item made by an earlier entry,
  // returns that action unchanged, so the later entry's caption, shortcut and check state are not
  // applied.
  if (QAction* existing = Find(entry.Name)) return existing;
  QAction* item = Create(entry.Name, entry.Caption);
  item->setShortcuts(Shortcuts(entry.Shortcut, {}));
  // Only items with a shortcut join the window's actions, so their keys work while no menu is
  // open.
  if (!entry.Shortcut.empty()) window_.addAction(item);
  item->setCheckable(entry.Checkable);
  item->setChecked(entry.Checked);
  if (!entry.Group.empty()) Group(entry.Group)->addAction(item);
  return item;
}

bool TMainActions::SetHandler(std::string_view name, std::function<void()> handler) {
  QAction* action = Find(name);
  if (action == nullptr) return false;
  // Binding the same name again replaces the handler, and the action stays enabled.
  handlers_[std::string(name)] = std::move(handler);
  action->setEnabled(true);
  return true;
}

bool TMainActions::HasHandler(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

std::vector<std::string> TMainActions::Unbound() const {
  std::vector<std::string> names;
  for (const std::string& name : order_) {
    // HasHandler counts a bound but empty function as bound, so such a name is not listed.
    if (name != kSeparatorActionName && !HasHandler(name)) names.push_back(name);
  }
  return names;
}

}  // namespace lumira
