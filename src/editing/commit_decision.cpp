/*
 * Turns a field's text and model value into what a commit shows and whether it writes, and turns a
 * key into a new text and a commit flag. These functions touch no control; the presenter applies
 * their decisions.
 */
#include "editing/commit_decision.h"

#include "editing/number_edit.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// Only a text that parses gives a stepped text and a commit; otherwise the decision stays empty.
// For example, "1.250" with delta 0.1 and pattern "0.000" gives "1.350".
TKeyDecision Stepped(std::string_view text, double delta, std::string_view pattern) {
  TKeyDecision decision;
  if (const std::optional<double> value = ParseNumber(text)) {
    decision.Text = FormatNumber(*value + delta, pattern);
    decision.Commit = true;
  }
  return decision;
}

}  // namespace

TCommitDecision DecideCommit(std::string_view text, const TFieldSpec& spec, double modelValue) {
  // Matches against Pattern, so Write is false and modelValue passes through unclamped.
  if (spec.UntouchedTextStays && text == FormatNumber(modelValue, spec.Pattern))
    return {std::string(text), modelValue, false};
  TValidatedNumber shown =
      ValidateNumberText(text, spec.Min, spec.Max, spec.Pattern, modelValue, spec.Angle);
  // Texts are compared, not numbers: with pattern and compare pattern "0.00", a model value of
  // 1.234 and a validated "1.23" write nothing.
  const bool write = shown.Text != FormatNumber(modelValue, spec.CompareWith());
  return {std::move(shown.Text), shown.Value, write};
}

TKeyDecision DecideKey(TFieldKey key, std::string_view text, double step,
                       std::string_view stepPattern) {
  switch (key) {
    case TFieldKey::Up: return Stepped(text, step, stepPattern);
    case TFieldKey::Down: return Stepped(text, -step, stepPattern);
    case TFieldKey::Enter: {
      TKeyDecision decision;
      // Text stays empty, so the field keeps its text for the commit to validate.
      decision.Commit = true;
      return decision;
    }
    case TFieldKey::Other: return {};
  }
  return {};
}

}  // namespace lumira
