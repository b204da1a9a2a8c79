#pragma once
// TFramePresenter: the widget-free half of an editor frame. A frame's
// presenter derives from it, declares its controls in its constructor
// (numeric fields, text fields, click boxes, selectors, by control name)
// and writes the displayed state (State()) in its refresher. The view (the
// Qt binder, or a test) passes the user's input in through the event
// functions below and mirrors State().
//
// The rules it carries out, for every frame alike:
// - a numeric field commits when it is left, on Enter, Up or Down
//   (DecideCommit); a commit does nothing while the guard refuses (by
//   default while the application closes) or while the frame has no model
//   object; it neither marks the render button nor the project modified;
// - every key pressed in a field marks the project modified; Up and Down
//   step the value (DecideKey); the user's edits of a numeric field, steps
//   included, mark the render button as needing a calculation;
// - a box's click handler gets the box's new state and runs before the
//   box's change handler;
// - a selector applies its item when its list closes, and when its index
//   changes unless the host's DisableOnChange is set; no item chosen
//   applies nothing;
// - a frame may act when the user enters a control (it takes the focus)
//   and when the mouse leaves one (OnEnter, OnMouseLeave).
//
// A frame in short (names as in its layout; the widget's children carry
// the same object names):
//   class TRowPresenter final : public TFramePresenter {
//   public:
//     TRowPresenter(const TEditorContext& context, TCabinet& cabinet)
//         : TFramePresenter(std::make_unique<TContextKitHost>(context)), cabinet_(&cabinet) {
//       AddField("XCabBox", PositionField(TUserAxis::X, -2000, 2000, get, set));
//       AddField("RotYCabBox", RotationField(-180, 180, "0.00", getStored, setStored));
//       AddBox("ActiveCabCheckBox", OnOffClick(isActive, switchOnOrOff));
//       AddSelector("ExtProcessComboBox", {applyItem, true, true, true});
//     }
//     void UpdateValues() { RefreshFields(); /* boxes, selectors */ ShowLock(State(), lock, locked); }
//   protected:
//     bool HasObject() const override { return cabinet_ != nullptr; }
//   };
// and the widget, once its children exist, makes its binder (declared
// after the presenter): binder_ = std::make_unique<TFrameBinder>(*this, presenter_).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/commit_decision.h"
#include "editing/editor_kit_host.h"
#include "editing/field_spec.h"
#include "editing/frame_state.h"

namespace lumira {

// A free-text field (names): written as typed when left or on Enter.
struct TTextFieldSpec {
  int MaxLength = 0;  // 0: no limit
  std::function<void(const std::string&)> Set;
  // Whether a commit may run; empty: always.
  std::function<bool()> Guard;
};

// Numeric fields committed together: each field the user typed in (or
// stepped) since the frame last showed it is validated, and when any of
// them differs from its model value, Write gets all values (in display
// form, in the order of Controls): the validated ones, and for the fields
// not typed in their model value exactly, never the rounded text they
// show. The fields' own setters are not used.
struct TFieldGroup {
  std::vector<std::string> Controls;
  std::function<void(const std::vector<double>&)> Write;
  std::function<void()> AfterWrite;
};

struct TSelectorSpec {
  // Applies a chosen item (index 0 or more).
  std::function<void(int index)> Apply;
  // RenderButtonNeedsCalc after applying, and also with no item chosen.
  bool MarksRender = true;
  bool MarksRenderWithoutItem = false;
  // The change handler applies too (unless DisableOnChange is set).
  bool ChangeApplies = true;
};

using TClickHandler = std::function<void(bool newState)>;

// The on/off rule: nothing when the new state equals `current`, else
// `apply` with it.
TClickHandler OnOffClick(std::function<bool()> current, std::function<void(bool)> apply);

enum class TControlKind : std::uint8_t { NumberField, TextField, Box, Selector, Other };

struct TControlBinding {
  std::string Control;
  TControlKind Kind = TControlKind::NumberField;
};

class TFramePresenter {
public:
  explicit TFramePresenter(IEditorKitHost& host) : host_(host) {}
  // A host of the presenter's own, as a frame makes it of its editor
  // context: TFramePresenter(std::make_unique<TContextKitHost>(context)).
  explicit TFramePresenter(std::unique_ptr<IEditorKitHost> host) : ownHost_(std::move(host)), host_(*ownHost_) {}
  virtual ~TFramePresenter() = default;
  TFramePresenter(const TFramePresenter&) = delete;
  TFramePresenter& operator=(const TFramePresenter&) = delete;

  IEditorKitHost& Host() const { return host_; }
  TFrameState& State() { return state_; }
  const TFrameState& State() const { return state_; }

  // --- declarations (the frame's constructor) ---------------------------
  void AddField(std::string control, TFieldSpec spec);
  void AddFieldGroup(TFieldGroup group);
  void AddTextField(std::string control, TTextFieldSpec spec);
  // A box: `click` (may be empty) runs with the new state on a click.
  void AddBox(std::string control, TClickHandler click = {});
  void AddSelector(std::string control, TSelectorSpec spec);
  // Runs when the user enters the control, or when the mouse leaves it.
  void OnEnter(std::string control, std::function<void()> handler);
  void OnMouseLeave(std::string control, std::function<void()> handler);
  const TFieldSpec* Field(std::string_view control) const;
  const TTextFieldSpec* TextField(std::string_view control) const;
  // Every declared control, for the view to bind (a control with only an
  // enter or mouse-leave handler comes as kind Other).
  std::vector<TControlBinding> Bindings() const;

  // --- refresher helpers --------------------------------------------------
  // The field shows its model value with its refresh pattern.
  void RefreshField(std::string_view control);
  void RefreshFields();
  // The number a field shows; 0 when its text is not a number.
  double NumberIn(std::string_view control) const;

  // --- the user's input ------------------------------------------------------
  void TextEdited(std::string_view control, std::string text);
  // The control lost the focus: a field commits.
  void FocusLeft(std::string_view control);
  // A key went down in a field: modified, then steps or commits.
  void KeyDown(std::string_view control, TFieldKey key);
  // The character a field takes for a typed one (0: none).
  char16_t FilterKey(std::string_view control, char16_t key) const;
  void Clicked(std::string_view control, bool newState);
  void IndexChosen(std::string_view control, int index);
  void PopupClosed(std::string_view control);
  // The user moved the focus into the control (not the window's own
  // activation), or the mouse left it.
  void FocusEntered(std::string_view control);
  void MouseLeft(std::string_view control);

  // Commits a numeric field (also on its own); true when the model was
  // written.
  bool Commit(std::string_view control);

protected:
  // False while the frame has no model object: commits do nothing.
  virtual bool HasObject() const { return true; }

private:
  struct TField {
    TFieldSpec Spec;
    std::optional<std::size_t> Group;
  };

  bool CommitAllowed(const std::function<bool()>& guard) const;
  bool CommitGroup(const TFieldGroup& group);
  // The field still shows what the user gave it.
  bool Typed(std::string_view control) const;
  void Write(std::string_view control, const TFieldSpec& spec, double value);
  void CommitText(std::string_view control);
  double StepOf(const TFieldSpec& spec) const;
  void ApplySelector(std::string_view control);

  std::unique_ptr<IEditorKitHost> ownHost_;
  IEditorKitHost& host_;
  TFrameState state_;
  std::map<std::string, TField, std::less<>> fields_;
  // The text the user last gave a field, until a commit of its group.
  std::map<std::string, std::string, std::less<>> typed_;
  std::vector<TFieldGroup> groups_;
  std::map<std::string, TTextFieldSpec, std::less<>> textFields_;
  std::map<std::string, TClickHandler, std::less<>> boxes_;
  std::map<std::string, TSelectorSpec, std::less<>> selectors_;
  std::map<std::string, std::function<void()>, std::less<>> enterHandlers_;
  std::map<std::string, std::function<void()>, std::less<>> leaveHandlers_;
};

}  // namespace lumira
