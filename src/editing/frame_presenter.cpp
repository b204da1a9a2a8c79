/*
 * Carries out a frame's input rules over tables keyed by control name. The Add calls fill the
 * field, group, text, box, selector and handler maps. Each event looks its control up there and
 * asks DecideKey or DecideCommit what to do; commits write through the spec's setter or a group's
 * writer. state_ holds every shown text, index and check state, and typed_ remembers the user's
 * own texts so that a group commit can tell typed fields from refreshed ones. Fields must be added
 * before a group that names them.
 */
#include "editing/frame_presenter.h"

#include <algorithm>
#include <utility>

#include "platform/number_text.h"

namespace lumira {

namespace {

// A copy runs, so the handler may replace itself.
void RunHandler(const std::map<std::string, std::function<void()>, std::less<>>& handlers, std::string_view control) {
  // An empty function found in the map is skipped rather than called.
  if (const auto it = handlers.find(control); it != handlers.end() && it->second) {
    const std::function<void()> handler = it->second;
    handler();
  }
}

}  // namespace

TClickHandler OnOffClick(std::function<bool()> current, std::function<void(bool)> apply) {
  return [current = std::move(current), apply = std::move(apply)](bool newState) {
    // current() is read at click time, so a new state equal to the model's runs nothing.
    if (newState != current()) apply(newState);
  };
}

// --- declarations -------------------------------------------------------------

void TFramePresenter::AddField(std::string control, TFieldSpec spec) {
  // Redeclaring a control replaces its spec and clears any group link, because Group starts empty.
  fields_.insert_or_assign(std::move(control), TField{std::move(spec), std::nullopt});
}

void TFramePresenter::AddFieldGroup(TFieldGroup group) {
  for (const std::string& control : group.Controls) {
    // The group's index is its future position in groups_, taken before the push. Controls not yet
    // added with AddField get no link.
    if (const auto it = fields_.find(control); it != fields_.end()) it->second.Group = groups_.size();
  }
  groups_.push_back(std::move(group));
}

void TFramePresenter::AddTextField(std::string control, TTextFieldSpec spec) {
  textFields_.insert_or_assign(std::move(control), std::move(spec));
}

void TFramePresenter::AddBox(std::string control, TClickHandler click) {
  boxes_.insert_or_assign(std::move(control), std::move(click));
}

void TFramePresenter::AddSelector(std::string control, TSelectorSpec spec) {
  if (spec.ChangeApplies) {
    // The name is copied into the handler, and DisableOnChange is read when the change happens,
    // not at declaration.
    state_.OnChange(control, [this, name = control] {
      if (!host_.DisableOnChange()) ApplySelector(name);
    });
  }
  selectors_.insert_or_assign(std::move(control), std::move(spec));
}

void TFramePresenter::OnEnter(std::string control, std::function<void()> handler) {
  enterHandlers_.insert_or_assign(std::move(control), std::move(handler));
}

void TFramePresenter::OnMouseLeave(std::string control, std::function<void()> handler) {
  leaveHandlers_.insert_or_assign(std::move(control), std::move(handler));
}

const TFieldSpec* TFramePresenter::Field(std::string_view control) const {
  const auto it = fields_.find(control);
  return it == fields_.end() ? nullptr : &it->second.Spec;
}

const TTextFieldSpec* TFramePresenter::TextField(std::string_view control) const {
  const auto it = textFields_.find(control);
  return it == textFields_.end() ? nullptr : &it->second;
}

std::vector<TControlBinding> TFramePresenter::Bindings() const {
  std::vector<TControlBinding> bindings;
  // No deduplication across these four tables: a name declared in two of them is listed once per
  // table.
  for (const auto& entry : fields_) bindings.push_back({entry.first, TControlKind::NumberField});
  for (const auto& entry : textFields_) bindings.push_back({entry.first, TControlKind::TextField});
  for (const auto& entry : boxes_) bindings.push_back({entry.first, TControlKind::Box});
  for (const auto& entry : selectors_) bindings.push_back({entry.first, TControlKind::Selector});
  const auto bound = [&bindings](const std::string& control) {
    return std::any_of(bindings.begin(), bindings.end(), [&](const TControlBinding& b) { return b.Control == control; });
  };
  // Handler names become Other only when no earlier binding has them, counting ones just added
  // from the enter map, so a control with both handlers is listed once.
  for (const auto* handlers : {&enterHandlers_, &leaveHandlers_}) {
    for (const auto& entry : *handlers) {
      if (!bound(entry.first)) bindings.push_back({entry.first, TControlKind::Other});
    }
  }
  return bindings;
}

// --- refresher helpers ---------------------------------------------------------

void TFramePresenter::RefreshField(std::string_view control) {
  // A field without a getter keeps its text.
  if (const TFieldSpec* spec = Field(control); spec != nullptr && spec->Get) {
    state_.SetText(control, FormatNumber(spec->Get(), spec->RefreshWith()));
  }
}

void TFramePresenter::RefreshFields() {
  for (const auto& entry : fields_) RefreshField(entry.first);
}

double TFramePresenter::NumberIn(std::string_view control) const {
  // An empty or non-numeric text reads as 0.
  return ParseNumber(state_.Text(control)).value_or(0.0);
}

// --- the user's input ----------------------------------------------------------

void TFramePresenter::TextEdited(std::string_view control, std::string text) {
  const TFieldSpec* spec = Field(control);
  // Only numeric fields record the typed text, which Typed later compares with the shown one.
  if (spec != nullptr) typed_.insert_or_assign(std::string(control), text);
  state_.SetText(control, std::move(text));
  // Text fields and undeclared controls never mark the render button.
  if (spec != nullptr && spec->NotifiesChange) host_.RenderButtonNeedsCalc();
}

void TFramePresenter::FocusLeft(std::string_view control) {
  // Both checks run, so a name declared as both kinds commits both ways.
  if (Field(control) != nullptr) Commit(control);
  if (TextField(control) != nullptr) CommitText(control);
}

void TFramePresenter::KeyDown(std::string_view control, TFieldKey key) {
  if (TextField(control) != nullptr) {
    // Every key marks a text field modified, but only Enter commits it; text fields have no
    // stepping.
    host_.SetIsProjectModified(true);
    if (key == TFieldKey::Enter) CommitText(control);
    return;
  }
  const TFieldSpec* spec = Field(control);
  if (spec == nullptr) return;
  // The project is marked before deciding, so even a key that changes nothing (Other, or Up on a
  // non-number) marks it modified.
  host_.SetIsProjectModified(true);
  const std::string text = state_.Text(control);
  const TKeyDecision decision = DecideKey(key, text, StepOf(*spec), spec->StepPattern);
  // A step is the user's edit of the value: it asks for a calculation as
  // typing does, since the commit that follows moves the object at once.
  if (decision.Text) TextEdited(control, *decision.Text);
  // The commit sees the stepped text: "2.000" with step 0.5 becomes "2.500" and is then validated
  // and written if it differs.
  if (decision.Commit) Commit(control);
}

char16_t TFramePresenter::FilterKey(std::string_view control, char16_t key) const {
  const TFieldSpec* spec = Field(control);
  // Controls that are not numeric fields get the key back unchanged.
  return spec == nullptr ? key : FilterFieldKey(spec->KeyFilter, state_.Text(control), key);
}

void TFramePresenter::Clicked(std::string_view control, bool newState) {
  if (const auto it = boxes_.find(control); it != boxes_.end() && it->second) {
    // The handler is copied before it runs, as in RunHandler.
    const TClickHandler click = it->second;
    click(newState);
  }
  // The new state is stored after the handler, so during the handler State() still holds the
  // previous state.
  state_.SetChecked(control, newState);
}

void TFramePresenter::IndexChosen(std::string_view control, int index) {
  // This only stores the index; PopupClosed or a change handler applies it.
  state_.SetIndex(control, index);
}

// This applies even while DisableOnChange is set, unlike the change handler.
void TFramePresenter::PopupClosed(std::string_view control) { ApplySelector(control); }

void TFramePresenter::FocusEntered(std::string_view control) { RunHandler(enterHandlers_, control); }

void TFramePresenter::MouseLeft(std::string_view control) { RunHandler(leaveHandlers_, control); }

void TFramePresenter::ApplySelector(std::string_view control) {
  const auto it = selectors_.find(control);
  if (it == selectors_.end()) return;
  const TSelectorSpec& spec = it->second;
  const int index = state_.Index(control);
  // A negative index means no item: Apply is skipped, and marking the render button then needs
  // MarksRenderWithoutItem.
  if (index >= 0 && spec.Apply) spec.Apply(index);
  if (spec.MarksRender && (index >= 0 || spec.MarksRenderWithoutItem)) host_.RenderButtonNeedsCalc();
}

// --- commits -------------------------------------------------------------------

bool TFramePresenter::CommitAllowed(const std::function<bool()>& guard) const {
  // HasObject is checked first, so a custom guard never runs while the frame has no object.
  if (!HasObject()) return false;
  // With no guard of its own, a commit is refused only while the application closes.
  return guard ? guard() : !host_.ClosingApplication();
}

bool TFramePresenter::Commit(std::string_view control) {
  const auto it = fields_.find(control);
  if (it == fields_.end() || !CommitAllowed(it->second.Spec.Guard)) return false;
  // Only the guard of the field that was left or keyed has been checked. The group commit uses
  // neither this field's setter nor its ShowStoredAfterWrite or AfterWrite.
  if (it->second.Group) return CommitGroup(groups_[*it->second.Group]);
  const TFieldSpec& spec = it->second.Spec;
  // The getter is read at every commit, so the comparison uses the current model value.
  TCommitDecision decision = DecideCommit(state_.Text(control), spec, spec.Get());
  // The validated text is shown even when nothing is written, so a non-number is replaced by the
  // model's value.
  state_.SetText(control, std::move(decision.Text));
  if (decision.Write) Write(control, spec, decision.Value);
  return decision.Write;
}

// A field the frame has shown since the user typed in it (a refresh came
// between) counts as not typed in.
bool TFramePresenter::Typed(std::string_view control) const {
  const auto it = typed_.find(control);
  // If the user typed "1,5" and a refresh then showed "1.500", the texts differ and the field
  // counts as not typed.
  return it != typed_.end() && it->second == state_.Text(control);
}

bool TFramePresenter::CommitGroup(const TFieldGroup& group) {
  std::vector<double> values;
  bool write = false;
  for (const std::string& control : group.Controls) {
    const TFieldSpec& spec = fields_.find(control)->second.Spec;
    if (!Typed(control)) {
      values.push_back(spec.Get());
      continue;
    }
    TCommitDecision decision = DecideCommit(state_.Text(control), spec, spec.Get());
    state_.SetText(control, std::move(decision.Text));
    values.push_back(decision.Value);
    // One changed field is enough to write the whole group.
    write = write || decision.Write;
  }
  // Typed texts are dropped whether or not anything is written, so every field counts as untyped
  // until the user types again.
  for (const std::string& control : group.Controls) typed_.erase(control);
  if (!write) return false;
  // With Controls {X, Y} and only Y typed as 2, Write gets {X's Get(), 2}.
  group.Write(values);
  if (group.AfterWrite) group.AfterWrite();
  return true;
}

void TFramePresenter::Write(std::string_view control, const TFieldSpec& spec, double value) {
  spec.Set(value);
  // The stored value is reformatted with Pattern, not RefreshPattern, so a setter's further
  // clamping or rounding becomes visible.
  if (spec.ShowStoredAfterWrite) state_.SetText(control, FormatNumber(spec.Get(), spec.Pattern));
  if (spec.AfterWrite) spec.AfterWrite();
}

void TFramePresenter::CommitText(std::string_view control) {
  const TTextFieldSpec* spec = TextField(control);
  // Unlike numeric commits, a missing guard allows the commit even while the application closes;
  // HasObject still applies.
  if (spec == nullptr || !HasObject() || (spec->Guard && !spec->Guard())) return;
  // The text is passed as it stands; MaxLength is not checked here.
  if (spec->Set) spec->Set(state_.Text(control));
}

double TFramePresenter::StepOf(const TFieldSpec& spec) const {
  switch (spec.StepSource) {
    // The host's float steps widen to double.
    case TStepSource::Position: return host_.GlobalPosSteps();
    case TStepSource::Rotation: return host_.GlobalRotSteps();
    case TStepSource::Fixed: return spec.Step;
  }
  // Reached only for a StepSource outside the enumerators.
  return spec.Step;
}

}  // namespace lumira
