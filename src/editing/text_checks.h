#pragma once
// Checks of typed texts that keep the previous text when the new one is
// not a number, as the main window offers them to its dialogs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumira {

// NewText when it reads as a number ('.' or ','), else OldText.
std::string CheckTextToDouble(std::string_view OldText, std::string_view NewText);

// NewText when it reads as a 32-bit integer (optional sign, decimal digits,
// blanks around), else OldText.
std::string CheckTextToInt(std::string_view OldText, std::string_view NewText);

// The integer CheckTextToInt accepts, or nullopt.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace lumira
