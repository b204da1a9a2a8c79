/*
 * Turns typed numeric text into a clamped value and shows it formatted. The edit is written twice:
 * first with '.' as its only mark, then with the formatted text. The value returned is the one
 * that text shows.
 */
#include "editing/number_edit.h"

#include <cmath>
#include <optional>
#include <string>

#include "dsp/phase_wrap.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

constexpr char kDecimalMark = '.';

std::string WithProgramMark(std::string_view typed) {
  std::string text(typed);
  for (char& c : text) {
    // Both marks become '.', so "1,5" reads as 1.5.
    if (c == '.' || c == ',') c = kDecimalMark;
  }
  return text;
}

double ValidateEdit(IEditControl& edit, double min, double max, std::string_view format,
                    double fallback, bool fold) {
  const std::string text = WithProgramMark(edit.Text());
  edit.SetText(text);
  TValidatedNumber shown = ValidateNumberText(text, min, max, format, fallback, fold);
  edit.SetText(shown.Text);
  return shown.Value;
}

}  // namespace

double NormalizeAngle180(double Angle) {
  double r = WrapAngle180(Angle);
  // The single-precision factor of the fold can miss by more than a turn
  // only for angles beyond about 1e10 degrees; fold those exactly.
  if (std::isfinite(r) && (r <= -180.0 || r > 180.0)) {
    // std::remainder gives a result in [-180, 180], and -180 is moved to 180 to keep the range
    // (-180, 180].
    r = std::remainder(Angle, 360.0);
    if (r <= -180.0) r += 360.0;
  }
  return r;
}

TValidatedNumber ValidateNumberText(std::string_view text, double min, double max,
                                    std::string_view format, double fallback, bool fold) {
  double value = fallback;
  if (const std::optional<double> typed = ParseNumber(text)) {
    // The fold happens before the clamp: 190 with [-90, 90] folds to -170 and is then clamped to
    // -90.
    value = fold ? NormalizeAngle180(*typed) : *typed;
    if (value < min) value = min;
    if (value > max) value = max;
  }
  TValidatedNumber shown{FormatNumber(value, format), value};
  // The value is parsed back from the formatted text, so 1.234 with "0.00" shows "1.23" and stores
  // 1.23. If that text does not parse, the unrounded value is kept.
  shown.Value = ParseNumber(shown.Text).value_or(value);
  return shown;
}

double ValidateNumberEdit(IEditControl& Edit, double Min, double Max,
                          std::string_view Format, double Default) {
  return ValidateEdit(Edit, Min, Max, Format, Default, false);
}

double ValidateAngleEdit(IEditControl& Edit, double Min, double Max,
                         std::string_view Format, double Default) {
  return ValidateEdit(Edit, Min, Max, Format, Default, true);
}

}  // namespace lumira
