#pragma once
// Locale-independent number texts shared by every subsystem: one formatter
// and one parser, so files and screens never depend on the user's locale.

#include <optional>
#include <string>
#include <string_view>

namespace lumira {

// The value rounded to four decimals (ties to even), then written with
// exactly `decimals` digits after a '.' (0..4; halves of the last digit
// away from zero, as a "0.00" picture does). Non-finite values give
// "NaN", "INF" or "-INF".
std::string FormatFixed(double value, int decimals);

// A decimal number with '.' or ',' as the decimal mark, optional sign and
// exponent, surrounded by optional blanks. Nothing for anything else.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace lumira
