/*
 * Keeps each control's displayed state in a map ordered by name and tells an observer about every
 * change. Reads go through operator[], which never inserts an entry. Writes go through Entry,
 * which does insert one, and then through Update, which stores the value only when it differs and
 * then calls Changed. SetChecked and SetIndex also run the control's handler when the effective
 * value, with its default for an unset one, changes. The handler runs after the observer has heard
 * of the change.
 */
#include "editing/frame_state.h"

#include <utility>

namespace lumira {

const TControlState& TFrameState::operator[](std::string_view control) const {
  // Unknown controls read as this shared empty state, so a const read never adds an entry to
  // controls_.
  static const TControlState kEmpty;
  const auto it = controls_.find(control);
  return it == controls_.end() ? kEmpty : it->second;
}

std::string TFrameState::Text(std::string_view control) const {
  // An unset text reads as "".
  return (*this)[control].Text.value_or(std::string());
}

bool TFrameState::Checked(std::string_view control) const {
  return (*this)[control].Checked.value_or(false);
}

int TFrameState::Index(std::string_view control) const {
  // An unset index reads as -1, the same as "no item chosen".
  return (*this)[control].Index.value_or(-1);
}

std::vector<std::string> TFrameState::Controls() const {
  std::vector<std::string> names;
  names.reserve(controls_.size());
  for (const auto& entry : controls_) names.push_back(entry.first);
  return names;
}

TControlState& TFrameState::Entry(std::string_view control) {
  auto it = controls_.find(control);
  // The std::less<> comparator lets find take a string_view without building a string; a string is
  // built only when a new entry is inserted.
  if (it == controls_.end()) it = controls_.emplace(std::string(control), TControlState{}).first;
  return it->second;
}

template <class T>
bool TFrameState::Update(std::string_view control, std::optional<T> TControlState::*property,
                         T value) {
  std::optional<T>& current = Entry(control).*property;
  // An unset optional never equals a value, so the first set always counts as a change. For
  // example, SetEnabled(c, false) on a new control still notifies the observer.
  if (current == value) return false;
  current = std::move(value);
  // The value is already stored here, so the observer reads the new state.
  Changed(control);
  return true;
}

void TFrameState::Changed(std::string_view control) const {
  if (observer_) observer_(control);
}

void TFrameState::RunChangeHandler(std::string_view control) const {
  const auto it = handlers_.find(control);
  if (it == handlers_.end()) return;
  // A copy: the handler may replace itself.
  const TChangeHandler handler = it->second;
  handler();
}

void TFrameState::SetText(std::string_view control, std::string value) {
  Update(control, &TControlState::Text, std::move(value));
}

void TFrameState::SetHint(std::string_view control, std::string value) {
  Update(control, &TControlState::Hint, std::move(value));
}

void TFrameState::SetEnabled(std::string_view control, bool value) {
  Update(control, &TControlState::Enabled, value);
}

void TFrameState::SetVisible(std::string_view control, bool value) {
  Update(control, &TControlState::Visible, value);
}

void TFrameState::SetColor(std::string_view control, TAlphaColor value) {
  Update(control, &TControlState::Color, value);
}

void TFrameState::SetImage(std::string_view control, int value) {
  Update(control, &TControlState::Image, value);
}

void TFrameState::SetCursor(std::string_view control, TCursor value) {
  Update(control, &TControlState::Cursor, value);
}

void TFrameState::SetValue(std::string_view control, double value) {
  Update(control, &TControlState::Value, value);
}

void TFrameState::SetRange(std::string_view control, double minimum, double maximum) {
  Update(control, &TControlState::Minimum, minimum);
  Update(control, &TControlState::Maximum, maximum);
}

void TFrameState::SetChecked(std::string_view control, bool value) {
  // The value is read through Checked, where unset means false. SetChecked(c, false) on a new
  // control therefore notifies the observer but runs no handler, while SetChecked(c, true) does
  // both.
  const bool was = Checked(control);
  Update(control, &TControlState::Checked, value);
  if (was != value) RunChangeHandler(control);
}

void TFrameState::SetIndex(std::string_view control, int value) {
  // The same holds with -1 as the default: SetIndex(c, -1) on a new control reaches the observer
  // but not the handler.
  const int was = Index(control);
  Update(control, &TControlState::Index, value);
  if (was != value) RunChangeHandler(control);
}

void TFrameState::SetItems(std::string_view control, TItemList items) {
  TItemList& current = Entry(control).Items;
  // The very same shared list is found by a pointer compare, without comparing the items.
  if (current.SameList(items)) return;
  // Equal items in a different list still replace current, so the control comes to share the
  // caller's list, but nobody is told.
  const bool changed = !(current == items);
  current = std::move(items);
  if (!changed) return;
  Changed(control);
  // The index is reset after the observer hears of the new items, and the handler runs only if the
  // index was not already -1.
  SetIndex(control, -1);
}

void TFrameState::SetItems(std::string_view control, std::vector<std::string> items) {
  SetItems(control, TItemList(std::move(items)));
}

void TFrameState::OnChange(std::string_view control, TChangeHandler handler) {
  // A second handler for the same control replaces the first.
  handlers_.insert_or_assign(std::string(control), std::move(handler));
}

}  // namespace lumira
