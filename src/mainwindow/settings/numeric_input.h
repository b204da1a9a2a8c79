#pragma once
// Services that keep typed numbers valid, offered to the editors and
// dialogs by the main window. The program's decimal mark is '.' whatever
// the user's locale; typed text may use '.' or ','.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scene/edit_control.h"

namespace lumira {

// The decimal mark the program shows and stores.
inline constexpr char16_t kProgramDecimalMark = u'.';

// Key filter of the editors' numeric fields: '.' or ',' becomes the
// program's mark; every other key is left alone.
void CheckDecimal(char16_t& Key);

// Complete key filter of a number field (the key is replaced by 0 when
// refused): only Backspace, Enter, digits, '-', '.' and ','; no mark with
// OnlyIntegers; no '-' with OnlyPositive; no second mark or second '-';
// Enter is swallowed, the caller commits on its own Enter handling.
void CompruebaKeyPress(const IEditControl& Sender, char16_t& Key, bool OnlyPositive,
                       bool OnlyIntegers);

// NewText when it reads as a number ('.' or ','), else OldText.
std::string CheckTextToDouble(std::string_view OldText, std::string_view NewText);

// NewText when it reads as a 32-bit integer (optional sign, decimal digits,
// blanks around), else OldText.
std::string CheckTextToInt(std::string_view OldText, std::string_view NewText);

// The integer CheckTextToInt accepts, or nullopt.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace lumira
