/*
 * Turns the six typed offset texts into numbers and decides what OK asks for. Open records the
 * opener that Ok later switches on and returns the layout for it. Activate zeroes the edits only
 * for move and place, so the duplication openers keep the last offsets typed. Ok first writes
 * every validated text back, then builds the scene offsets and picks the kind of action from the
 * opener.
 */
#include "viewport_tools/offsets_form.h"

#include "editing/number_edit.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

constexpr double kMaxMetres = 2000;
constexpr double kMaxDegrees = 180;

// Relies on the enum order: the three rotations come after the three positions, so one comparison
// with RotXOffset picks RotX, RotY and RotZ.
bool IsRotation(TOffsetEdit edit) { return edit >= TOffsetEdit::RotXOffset; }

// 0 for a text that is not a number; angles folded into (-180, 180].
TValidatedNumber Validated(const std::string& text, TOffsetEdit edit) {
  // The range is symmetric: positions use ±2000 and rotations ±180, with "0" or "0.000" as the
  // format.
  const double limit = IsRotation(edit) ? kMaxDegrees : kMaxMetres;
  return ValidateNumberText(text, -limit, limit, IsRotation(edit) ? "0" : "0.000", 0, IsRotation(edit));
}

}  // namespace

// Validates the default texts at once, so that Text returns formatted values from the start.
TOffsetsForm::TOffsetsForm() { ValidateAll(); }

TOffsetsLayout TOffsetsForm::Open(TOffsetsOpener opener, bool withPicture) {
  opener_ = opener;
  switch (opener) {
    // Duplicate hides the rotation group and is shorter (180 against 280); a sound system with its
    // picture is wider (436 against 235).
    case TOffsetsOpener::Duplicate: return {"Duplicate selection", false, 235, 180};
    case TOffsetsOpener::SoundSystem: return {"Move Sound Sytem", true, withPicture ? 436 : 235, 280};
    default: return {"Move and Rotate selection", true, 235, 280};
  }
}

void TOffsetsForm::Activate() {
  if (opener_ != TOffsetsOpener::MoveRotate && opener_ != TOffsetsOpener::SoundSystem) return;
  for (const TOffsetEdit edit : kOffsetEdits) SetText(edit, IsRotation(edit) ? "0" : "0,000");
}

double TOffsetsForm::Value(TOffsetEdit edit) const { return Validated(Text(edit), edit).Value; }

void TOffsetsForm::Step(TOffsetEdit edit, int direction) {
  // Parses with wide bounds and no folding, whatever the edit, so a step never folds an angle; for
  // example "2.5" with direction -1 gives "1.500".
  const double value = ValidateNumberText(Text(edit), -1e9, 1e9, "0.000", 0, false).Value;
  SetText(edit, FormatNumber(value + direction, "0.000"));
}

void TOffsetsForm::ValidateAll() {
  for (const TOffsetEdit edit : kOffsetEdits) SetText(edit, Validated(Text(edit), edit).Text);
}

// Reads the texts as they stand, each validated on the fly but not written back; RotX has no place
// in the copy offsets.
TCopyOffsets TOffsetsForm::CopyOffsets() const {
  return {Value(TOffsetEdit::XCabOffset), Value(TOffsetEdit::YCabOffset), Value(TOffsetEdit::ZCabOffset),
          Value(TOffsetEdit::RotZOffset), Value(TOffsetEdit::RotYOffset)};
}

TOffsetsApply TOffsetsForm::Ok() {
  ValidateAll();
  const auto f = [this](TOffsetEdit edit) { return static_cast<float>(Value(edit)); };
  TOffsetsApply apply;
  // The user's Y and the scene's Y have opposite signs, as do the Y and Z rotations: a typed Y of
  // 1.5 gives Position.Y -1.5.
  apply.Rigid.Position = {f(TOffsetEdit::XCabOffset), -f(TOffsetEdit::YCabOffset), f(TOffsetEdit::ZCabOffset)};
  apply.Rigid.Rotation = {f(TOffsetEdit::RotXOffset), -f(TOffsetEdit::RotYOffset), -f(TOffsetEdit::RotZOffset)};
  // Zero offsets leave Kind at Nothing, whatever the opener.
  if (IsNoOffset(apply.Rigid)) return apply;
  using K = TOffsetsApply::TKind;
  switch (opener_) {
    case TOffsetsOpener::MoveRotate:
    case TOffsetsOpener::SoundSystem: apply.Kind = K::MoveAndRotate; break;
    case TOffsetsOpener::Duplicate: apply.Kind = K::Duplicate; break;
    case TOffsetsOpener::DuplicateSymX:
      apply.Kind = K::Duplicate;
      apply.DupType = TDuplicationType::zeaDupXsym;
      break;
    case TOffsetsOpener::DuplicateSymY:
      apply.Kind = K::Duplicate;
      apply.DupType = TDuplicationType::zeaDupYsym;
      break;
    // With no opener, Kind stays Nothing even when the offsets are not zero.
    case TOffsetsOpener::None: break;
  }
  return apply;
}

}  // namespace lumira
