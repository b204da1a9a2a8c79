/*
 * Formats doubles as fixed-point text with at most four decimals, and parses decimal text that may
 * use a comma as the decimal mark.
 */
#include "dsp/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace lumira {

namespace {

constexpr double kTenThousand = 10000.0;
// Above this magnitude the count of 1e-4 units would not fit 64 bits.
constexpr double kExactLimit = 9.0e14;

std::string FormatNonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-INF" : "INF";
}

std::string FormatLarge(double value, int decimals) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return FormatNonFinite(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  if (std::fabs(value) >= kExactLimit) return FormatLarge(value, decimals);
  // Work in whole 1e-4 units so the second rounding is exact decimal work.
  const auto units = static_cast<int64_t>(std::nearbyint(value * kTenThousand));
  int64_t step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  const bool negative = units < 0;
  const int64_t magnitude = negative ? -units : units;
  // With decimals 2, 2.345 gives units 23450 and step 100, so rounded is (23450 + 50) / 100 = 235,
  // whole 2 and frac 35: "2.35". The first rounding to units absorbs the binary error of 2.345.
  const int64_t rounded = (magnitude + step / 2) / step;  // halves away from zero
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const int64_t whole = rounded / scale;
  const int64_t frac = rounded % scale;
  // A value that rounds to zero prints without a sign: -0.001 with two decimals gives "0.00".
  std::string text = (negative && rounded != 0) ? "-" : "";
  text += std::to_string(whole);
  if (decimals > 0) {
    std::string digits = std::to_string(frac);
    text += '.';
    // Pads the fraction on the left: frac 5 with two decimals prints as "05".
    text += std::string(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  return text;
}

std::optional<double> ParseNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  std::string s(text.substr(first, last - first + 1));
  // Commas become dots, so "1,5" reads as 1.5.
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  const char* begin = s.data();
  if (*begin == '+') ++begin;  // from_chars refuses a leading plus
  double value = 0.0;
  const auto res = std::from_chars(begin, s.data() + s.size(), value);
  // Any character left after the number, as in "12dB", makes the whole text unreadable.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace lumira
