#pragma once
// The program's one way to show and read numbers, independent of the
// process locale. Shown numbers always use '.' as the decimal mark; typed
// numbers may use '.' or ','.

#include <optional>
#include <string>
#include <string_view>

namespace lumira {

// Rounds to four decimals with ties going to the even neighbour (the
// precision every shown value is kept at before formatting). The rounding
// works on the shortest decimal text of the double, so 0.00015 (typed or
// computed) is treated as the tie it reads as, giving 0.0002.
double RoundToFourDecimals(double value);

// Formats `value` with `decimals` digits after the mark (0..9): the value is
// first rounded to four decimals (ties to even), then that exact four-decimal
// figure is rounded to `decimals` digits with halves away from zero, the way
// a decimal pattern formatter rounds its digit string. A result of zero is
// never signed. Non-finite values give "NaN", "INF" or "-INF".
std::string FormatFixed(double value, int decimals);

// The pattern of a value kept in single precision (as a file keeps a
// coordinate in 32 bits): the value as that single, in the shortest text
// that reads back as it ("8.123456", "0.1", "14", "0.0001"; an exponent,
// "1.6155446e-14", only where the digits written out pass fourteen
// characters), not rounded to four decimals as the other patterns are.
inline constexpr std::string_view kSinglePattern = "single";

// Formats with a fixed pattern: "0", "0.0", "0.00", "0.000", ... (one '0'
// before the mark, one per decimal after it), or with at most so many
// decimals and no trailing zeros: "0.#", "0.##", ... ("0.####" gives "10",
// "7.1479", "0.25"), or with kSinglePattern. A pattern of any other shape
// is a caller mistake; it is formatted with four decimals.
std::string FormatNumber(double value, std::string_view pattern);

// The general number form: the shortest text of at most 15 significant
// digits that reads as `value` ("0.2", "108.5", "110"); very large and very
// small magnitudes take an exponent ("1e+20"). Non-finite values as in
// FormatFixed.
std::string FormatGeneral(double value);

// The number of decimals a fixed pattern asks for, or nullopt when the
// pattern is not of the form "0" or "0." followed by zeros.
std::optional<int> PatternDecimals(std::string_view pattern);

// Reads a number typed with '.' or ',' as the decimal mark. Leading and
// trailing blanks and one leading '+' are allowed; anything else left over,
// an empty text, more than one mark, and values that are not finite (or do
// not fit a double) give nullopt.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace lumira
