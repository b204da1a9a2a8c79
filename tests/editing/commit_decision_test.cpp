// The decisions of a numeric field: what a commit shows and whether it
// writes, and what a key does.

#include "editing/commit_decision.h"

#include <gtest/gtest.h>

#include <string>

namespace lumira {
namespace {

// Builds a spec from a range, a display pattern, an optional compare pattern and the angle flag,
// leaving every other member at its default.
TFieldSpec Format(double min, double max, std::string pattern, std::string compare = {},
                  bool angle = false) {
  TFieldSpec spec;
  spec.Min = min;
  spec.Max = max;
  spec.Pattern = std::move(pattern);
  spec.ComparePattern = std::move(compare);
  spec.Angle = angle;
  return spec;
}

// Takes the spec by value and returns the changed copy. The last three cases show its effect: a
// text equal to the model's formatted value ("0.00" for model 0) stays shown below the 0.1 minimum
// and writes nothing, while a typed "0" on the same spec is still clamped to 0.10.
TFieldSpec Untouched(TFieldSpec spec) {
  spec.UntouchedTextStays = true;
  return spec;
}

// Each case gives the text in the field, the spec and the value the model holds. It expects the
// text the field then shows, whether a write happens, and the value the decision carries.
TEST(DecideCommit, ValidatesClampsAndWritesOnlyWhatDiffers) {
  struct Case {
    const char* note;
    const char* text;
    TFieldSpec spec;
    double model;
    const char* shown;
    bool write;
    // The clamped, rounded number when write is true; otherwise the model's own value, as in the
    // "not a number" and "unchanged text" rows.
    double value;
  };
  // Rotation is an angle field: values are folded into one turn before clamping, so 190 becomes
  // -170, -190.5 becomes 169.5 and -180 becomes 180. A fallback to the model's value, 270, is not
  // folded.
  const TFieldSpec position = Format(-2000, 2000, "0.000");
  const TFieldSpec rotation = Format(-180, 180, "0.00", {}, true);
  // The written value is the text rounded to the pattern, not the parsed text: "12.345" with
  // "0.00" writes 12.35 and "7.6" with "0" writes 8. Equality is judged after formatting, so
  // "1.0004" against model 1.0 writes nothing. The compare rows fit the shown text being compared
  // with the model formatted by ComparePattern: "10.00" never equals "10", and "3" equals "3".
  const Case cases[] = {
      {"clamped to the maximum", "2500", position, 0, "2000.000", true, 2000},
      {"clamped to the minimum", "-2500,5", position, 0, "-2000.000", true, -2000},
      {"comma as the mark", "1,5", position, 0, "1.500", true, 1.5},
      {"blanks around", " 2.25 ", position, 0, "2.250", true, 2.25},
      {"unchanged text writes nothing", "1.500", position, 1.5, "1.500", false, 1.5},
      {"a value equal once formatted", "1.0004", position, 1.0, "1.000", false, 1.0},
      {"model differs below the pattern", "1.000", position, 1.0004, "1.000", false, 1.0},
      {"not a number: the model's value", "abc", position, 3.25, "3.250", false, 3.25},
      {"empty: the model's value", "", position, -7, "-7.000", false, -7},
      {"too large for a double", "1e400", position, 2, "2.000", false, 2},
      {"two marks", "1,5.0", position, 2, "2.000", false, 2},
      {"pattern 0.00", "12.345", Format(0.1, 250, "0.00"), 1, "12.35", true, 12.35},
      {"pattern 0.0", "-3,25", Format(-18, 18, "0.0"), 0, "-3.3", true, -3.3},
      {"pattern 0", "7.6", Format(1, 20000, "0"), 1000, "8", true, 8},
      {"whole numbers clamped up", "0", Format(1, 100, "0"), 4, "1", true, 1},
      {"whole numbers clamped down", "101", Format(1, 100, "0"), 4, "100", true, 100},
      {"minimum of a size", "0", Format(0.1, 250, "0.00"), 1, "0.10", true, 0.1},
      {"four decimals first", "0,00015", Format(0, 1, "0.0000"), 0, "0.0002", true, 0.0002},
      {"no negative zero", "-0.0001", position, 0, "0.000", false, 0},
      {"angle folded", "190", rotation, 0, "-170.00", true, -170},
      {"angle -180 folds to 180", "-180", rotation, 180, "180.00", false, 180},
      {"angle of several turns", "-190,5", rotation, 0, "169.50", true, 169.5},
      {"angle folded then clamped", "190", Format(-90, 90, "0.00", {}, true), 0, "-90.00", true, -90},
      {"angle fallback not folded", "x", rotation, 270, "270.00", false, 270},
      {"compare 0: two decimals always differ", "10", Format(-180, 180, "0.00", "0", true), 10,
       "10.00", true, 10},
      {"compare 0 of a fraction", "10.4", Format(-180, 180, "0.00", "0", true), 10.4, "10.40",
       true, 10.4},
      {"compare 0.00 of a whole number always differs", "5", Format(1, 100, "0", "0.00"), 5, "5",
       true, 5},
      {"compare with fewer decimals can match", "3", Format(1, 100, "0", "0"), 3, "3", false, 3},
      {"untouched text below the minimum is clamped", "0.00", Format(0.1, 250, "0.00"), 0, "0.10", true, 0.1},
      {"untouched text below the minimum stays", "0.00", Untouched(Format(0.1, 250, "0.00")), 0, "0.00", false, 0},
      {"a typed text of such a field is clamped", "0", Untouched(Format(0.1, 250, "0.00")), 0, "0.10", true, 0.1},
  };
  // The trace tags any failed expectation with the case's note.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const TCommitDecision decision = DecideCommit(c.text, c.spec, c.model);
    EXPECT_EQ(decision.Text, c.shown);
    EXPECT_EQ(decision.Write, c.write);
    EXPECT_DOUBLE_EQ(decision.Value, c.value);
  }
}

TEST(DecideKey, StepsFormatAndCommit) {
  struct Case {
    TFieldKey key;
    const char* text;
    double step;
    const char* pattern;
    std::optional<std::string> shown;
    bool commit;
  };
  const Case cases[] = {
      {TFieldKey::Up, "1.000", 0.5, "0.000", "1.500", true},
      {TFieldKey::Down, "1.000", 0.5, "0.000", "0.500", true},
      {TFieldKey::Up, "10.00", 5, "0.000", "15.000", true},  // also in angle fields
      {TFieldKey::Up, "1,5", 0.1f, "0.000", "1.600", true},
      {TFieldKey::Down, "0", 1, "0.00", "-1.00", true},
      {TFieldKey::Up, "2500", 1, "0.000", "2501.000", true},  // the commit clamps
      {TFieldKey::Up, "abc", 1, "0.000", std::nullopt, false},
      {TFieldKey::Down, "", 1, "0.000", std::nullopt, false},
      {TFieldKey::Enter, "abc", 1, "0.000", std::nullopt, true},
      {TFieldKey::Other, "1", 1, "0.000", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(static_cast<int>(c.key)));
    const TKeyDecision decision = DecideKey(c.key, c.text, c.step, c.pattern);
    EXPECT_EQ(decision.Text, c.shown);
    EXPECT_EQ(decision.Commit, c.commit);
  }
}

}  // namespace
}  // namespace lumira
