#pragma once
// The displayed state of an editor frame's controls, kept without any
// widget: texts, hints, enabled and visible states, check marks, selector
// items and indexes, colours, images, cursors and ranged values, by
// control name. The frame's presenter writes it; the widget mirrors it
// (an observer hears every change), and the user's input comes back in
// through the presenter.
//
// A property is mirrored only once set, so a control keeps what its layout
// gave it until the presenter says otherwise. Check marks and selector
// indexes have change handlers that run after every change of the value,
// made by code or by the user (as a control's change event does).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/item_list.h"
#include "platform/cursor_service.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

struct TControlState {
  std::optional<std::string> Text;
  std::optional<std::string> Hint;
  std::optional<bool> Enabled;
  std::optional<bool> Visible;
  std::optional<bool> Checked;
  std::optional<int> Index;  // selectors; -1 for no item
  TItemList Items;  // selectors; empty until set
  std::optional<TAlphaColor> Color;  // background or fill
  std::optional<int> Image;          // index in the editors' image list
  std::optional<TCursor> Cursor;
  std::optional<double> Value;  // spin boxes, track bars
  std::optional<double> Minimum;
  std::optional<double> Maximum;
};

class TFrameState {
public:
  using TObserver = std::function<void(std::string_view control)>;
  using TChangeHandler = std::function<void()>;

  // The state of a control; an empty one when nothing was set.
  const TControlState& operator[](std::string_view control) const;
  std::string Text(std::string_view control) const;
  bool Checked(std::string_view control) const;
  int Index(std::string_view control) const;
  // Every control with a state, in name order.
  std::vector<std::string> Controls() const;

  void SetText(std::string_view control, std::string value);
  void SetHint(std::string_view control, std::string value);
  void SetEnabled(std::string_view control, bool value);
  void SetVisible(std::string_view control, bool value);
  void SetColor(std::string_view control, TAlphaColor value);
  void SetImage(std::string_view control, int value);
  void SetCursor(std::string_view control, TCursor value);
  void SetValue(std::string_view control, double value);
  void SetRange(std::string_view control, double minimum, double maximum);
  // Runs the control's change handler when the value changed.
  void SetChecked(std::string_view control, bool value);
  void SetIndex(std::string_view control, int value);
  // Other items than before leave no item chosen (index -1), as a
  // cleared list does. Items equal to the shown ones change nothing, but
  // the control takes the list given, so that controls set from one list
  // come to share it.
  void SetItems(std::string_view control, TItemList items);
  void SetItems(std::string_view control, std::vector<std::string> items);

  void OnChange(std::string_view control, TChangeHandler handler);
  // Hears the name of every control whose state changed.
  void SetObserver(TObserver observer) { observer_ = std::move(observer); }

private:
  TControlState& Entry(std::string_view control);
  template <class T>
  bool Update(std::string_view control, std::optional<T> TControlState::*property, T value);
  void Changed(std::string_view control) const;
  void RunChangeHandler(std::string_view control) const;

  std::map<std::string, TControlState, std::less<>> controls_;
  std::map<std::string, TChangeHandler, std::less<>> handlers_;
  TObserver observer_;
};

}  // namespace lumira
