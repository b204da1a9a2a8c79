#pragma once
// The decisions behind a numeric field, without any control: what a commit
// shows and whether it writes the model, and what a key pressed in the
// field does.
//
// Commit: the text is validated (either decimal mark), folded for angles,
// clamped and formatted with the field's pattern; a text that is not a
// number shows the model's value instead. The model is written only when
// the validated text differs from the model value formatted with the
// field's compare pattern. A field whose spec says so keeps a text that
// still shows the model's value untouched, even one outside its range.
//
// Keys: every key marks the project modified. Up and Down replace the text
// by its value plus or minus the step, formatted with the step pattern, and
// commit; Enter commits. Up or Down on a text that is not a number does
// nothing at all: there is no value to step from.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editing/field_spec.h"

namespace lumira {

struct TCommitDecision {
  std::string Text;   // what the field shows afterwards
  double Value = 0.0; // the number it shows
  bool Write = false; // the model is to be written with Value
};

TCommitDecision DecideCommit(std::string_view text, const TFieldSpec& spec, double modelValue);

enum class TFieldKey : std::uint8_t { Up, Down, Enter, Other };

struct TKeyDecision {
  std::optional<std::string> Text;  // the field's new text
  bool Commit = false;
};

// `step` is the field's step; `stepPattern` formats a stepped value.
TKeyDecision DecideKey(TFieldKey key, std::string_view text, double step,
                       std::string_view stepPattern);

}  // namespace lumira
