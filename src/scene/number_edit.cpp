#include "scene/number_edit.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/number_text.h"

namespace lumira {
namespace {

constexpr char kDecimalMark = '.';
// 1/360 as the single-precision constant the fold has always used.
constexpr double kInverseTurn = static_cast<double>(1.0f / 360.0f);

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

std::string WithProgramMark(std::string text) {
  for (char& c : text) {
    if (c == '.' || c == ',') c = kDecimalMark;
  }
  return text;
}

// The steps shared by both validators; `fold` is applied to a parsed value
// before the clamp.
template <class Fold>
double ValidateEdit(IEditControl& edit, double min, double max,
                    std::string_view format, double fallback, Fold fold) {
  const std::string text = WithProgramMark(edit.Text());
  edit.SetText(text);
  double value = fallback;
  if (const std::optional<double> typed = ParseNumber(text)) {
    value = fold(*typed);
    if (value < min) value = min;
    if (value > max) value = max;
  }
  const std::string shown = FormatNumber(value, format);
  edit.SetText(shown);
  // What the edit shows, so the caller stores exactly that.
  return ParseNumber(shown).value_or(value);
}

bool IsAcceptedKey(char16_t key) {
  return key == kBackspace || key == kEnter || key == u',' || key == u'-' ||
         key == u'.' || (key >= u'0' && key <= u'9');
}

}  // namespace

double NormalizeAngle180(double Angle) {
  double r = Angle - std::trunc(Angle * kInverseTurn) * 360.0;
  if (r < 0) r += 360.0;
  if (r > 180.0) r -= 360.0;
  // The single-precision factor can miss by more than a turn only for
  // angles beyond about 1e10 degrees; fold those exactly.
  if (std::isfinite(r) && (r <= -180.0 || r > 180.0)) {
    r = std::remainder(Angle, 360.0);
    if (r <= -180.0) r += 360.0;
  }
  return r;
}

double ValidateNumberEdit(IEditControl& Edit, double Min, double Max,
                          std::string_view Format, double Default) {
  return ValidateEdit(Edit, Min, Max, Format, Default,
                      [](double v) { return v; });
}

double ValidateAngleEdit(IEditControl& Edit, double Min, double Max,
                         std::string_view Format, double Default) {
  return ValidateEdit(Edit, Min, Max, Format, Default, NormalizeAngle180);
}

void FilterNumericKey(const IEditControl& Edit, char16_t& KeyChar,
                      bool NoNegative, bool IntegerOnly) {
  if (!IsAcceptedKey(KeyChar)) KeyChar = 0;
  if (IntegerOnly && (KeyChar == u',' || KeyChar == u'.')) KeyChar = 0;
  if (KeyChar == u',' || KeyChar == u'.') KeyChar = static_cast<char16_t>(kDecimalMark);
  if (NoNegative && KeyChar == u'-') KeyChar = 0;
  const std::string text = Edit.Text();
  const bool hasMark = text.find_first_of(".,") != std::string::npos;
  if (KeyChar == static_cast<char16_t>(kDecimalMark) && hasMark) KeyChar = 0;
  if (KeyChar == u'-' && text.find('-') != std::string::npos) KeyChar = 0;
  if (KeyChar == kEnter) KeyChar = 0;
}

}  // namespace lumira
