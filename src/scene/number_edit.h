#pragma once
// Validated numeric input of edit controls. The program's decimal mark is
// '.'; typed text may use '.' or ','. Shown values are rounded to four
// decimals (ties to even) and formatted with a fixed pattern such as
// "0.00" (see platform/number_text.h).

#include <string_view>

#include "scene/edit_control.h"

namespace lumira {

// Folds an angle in degrees into (-180, 180]: 180 stays 180, -180 and 540
// give 180, 190 gives -170.
double NormalizeAngle180(double Angle);

// Reads the edit's text (either mark), clamps it to [Min, Max], writes it
// back formatted with Format and returns the value shown. Text that is not
// a number shows and returns Default, neither clamped nor folded (callers
// pass the current value, so a typing slip restores it). Never throws.
double ValidateNumberEdit(IEditControl& Edit, double Min, double Max,
                          std::string_view Format, double Default);

// As ValidateNumberEdit, the value folded into (-180, 180] before the clamp.
double ValidateAngleEdit(IEditControl& Edit, double Min, double Max,
                         std::string_view Format, double Default);

// Key filter of a numeric edit: sets KeyChar to 0 to swallow the key.
// Digits, '-', one decimal mark ('.' or ',' typed, '.' kept) and Backspace
// pass; Enter is always swallowed. A mark is swallowed when the text
// already has one ('.' or ','), a '-' when it already has one.
void FilterNumericKey(const IEditControl& Edit, char16_t& KeyChar,
                      bool NoNegative, bool IntegerOnly);

}  // namespace lumira
