#pragma once
// Validated numeric input of edit controls. The program's decimal mark is
// '.'; typed text may use '.' or ','. Shown values are rounded to four
// decimals (ties to even) and formatted with a fixed pattern such as
// "0.00" (see platform/number_text.h).

#include <string>
#include <string_view>

#include "editing/edit_control.h"

namespace lumira {

// Folds an angle in degrees into (-180, 180]: 180 stays 180, -180 and 540
// give 180, 190 gives -170. WrapAngle180, kept exact for huge angles.
double NormalizeAngle180(double Angle);

// What a validated text shows, and the number it shows.
struct TValidatedNumber {
  std::string Text;
  double Value = 0.0;
};

// Reads `text` (either mark), folds it when `fold` is set, clamps it to
// [min, max] and formats it with `format`. Text that is not a number gives
// `fallback` formatted, neither clamped nor folded (callers pass the
// current value, so a typing slip restores it). Value is the number of the
// shown text, so a caller stores exactly what is shown. Never throws.
TValidatedNumber ValidateNumberText(std::string_view text, double min, double max,
                                    std::string_view format, double fallback, bool fold);

// ValidateNumberText on the edit's text, written back to the edit (first
// with the program's mark, then formatted); returns the value shown.
double ValidateNumberEdit(IEditControl& Edit, double Min, double Max,
                          std::string_view Format, double Default);

// As ValidateNumberEdit, the value folded into (-180, 180] before the clamp.
double ValidateAngleEdit(IEditControl& Edit, double Min, double Max,
                         std::string_view Format, double Default);

}  // namespace lumira
