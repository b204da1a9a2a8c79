#pragma once
// Key filters of number fields. The program's decimal mark is '.' whatever
// the user's locale; typed text may use '.' or ','. A filter returns the
// character the field takes: the key itself, a replacement, or 0 to
// swallow it.

#include <cstdint>
#include <string_view>

#include "editing/edit_control.h"

namespace lumira {

// The decimal mark the program shows and stores.
inline constexpr char16_t kProgramDecimalMark = u'.';

// '.' or ',' becomes the program's mark; every other key is left alone.
void CheckDecimal(char16_t& Key);

// Complete key filter of a number field (the key is replaced by 0 when
// refused): only Backspace, Enter, digits, '-', '.' and ','; no mark with
// OnlyIntegers; no '-' with OnlyPositive; no second mark ('.' or ',') or
// second '-'; a typed ',' becomes '.'. Enter is swallowed: the caller
// commits on its own Enter handling.
void CompruebaKeyPress(const IEditControl& Sender, char16_t& Key, bool OnlyPositive,
                       bool OnlyIntegers);

// The filters a number field can have.
enum class TKeyFilter : std::uint8_t {
  Decimal,          // CheckDecimal: the usual one
  DecimalNoMinus,   // CheckDecimal, and a typed '-' becomes a blank
  PositiveInteger,  // CompruebaKeyPress, positive whole numbers only
  None,
};

// The character a field with `filter` and `text` takes for a typed `key`.
char16_t FilterFieldKey(TKeyFilter filter, std::string_view text, char16_t key);

}  // namespace lumira
