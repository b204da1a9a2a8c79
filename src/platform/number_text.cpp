#include "platform/number_text.h"

#include <charconv>
#include <cmath>

namespace lumira {
namespace {

constexpr int kKeptDecimals = 4;
constexpr int kMaxDecimals = 9;

// A finite value as exact decimal digits: the shortest text that reads
// back as the same double, so a typed 0.00015 is the tie it looks like.
struct DecimalDigits {
  bool negative = false;
  std::string whole;     // at least one digit
  std::string fraction;  // padded or cut by the rounding steps
};

DecimalDigits ToDigits(double value) {
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  DecimalDigits digits;
  if (!text.empty() && text.front() == '-') {
    digits.negative = true;
    text.remove_prefix(1);
  }
  const auto mark = text.find('.');
  digits.whole = std::string(text.substr(0, mark));
  if (mark != std::string_view::npos) {
    digits.fraction = std::string(text.substr(mark + 1));
  }
  return digits;
}

// Adds one unit in the last place of whole + fraction.
void Increment(DecimalDigits& digits) {
  for (auto it = digits.fraction.rbegin(); it != digits.fraction.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  for (auto it = digits.whole.rbegin(); it != digits.whole.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.whole.insert(digits.whole.begin(), '1');
}

char LastKeptDigit(const DecimalDigits& digits) {
  return digits.fraction.empty() ? digits.whole.back() : digits.fraction.back();
}

// Cuts the fraction to `decimals` digits. Ties go to the even neighbour
// when `tiesToEven`, otherwise away from zero.
void RoundFraction(DecimalDigits& digits, int decimals, bool tiesToEven) {
  const auto keep = static_cast<std::size_t>(decimals);
  if (digits.fraction.size() <= keep) {
    digits.fraction.append(keep - digits.fraction.size(), '0');
    return;
  }
  const std::string dropped = digits.fraction.substr(keep);
  digits.fraction.resize(keep);
  const bool aboveHalf =
      dropped[0] > '5' ||
      (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
  const bool half = dropped[0] == '5' && !aboveHalf;
  const bool lastOdd = (LastKeptDigit(digits) - '0') % 2 == 1;
  if (aboveHalf || (half && (!tiesToEven || lastOdd))) Increment(digits);
}

bool IsZero(const DecimalDigits& digits) {
  return digits.whole.find_first_not_of('0') == std::string::npos &&
         digits.fraction.find_first_not_of('0') == std::string::npos;
}

std::string DigitsText(const DecimalDigits& digits) {
  std::string text = digits.negative && !IsZero(digits) ? "-" : "";
  text += digits.whole;
  if (!digits.fraction.empty()) text += '.' + digits.fraction;
  return text;
}

DecimalDigits KeptDigits(double value) {
  DecimalDigits digits = ToDigits(value);
  RoundFraction(digits, kKeptDecimals, /*tiesToEven=*/true);
  return digits;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-INF" : "INF";
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The decimals of a pattern "0.#", "0.##", ...: at most that many, the
// trailing zeros dropped.
std::optional<int> OptionalDecimals(std::string_view pattern) {
  if (pattern.size() < 3 || pattern.substr(0, 2) != "0.") return std::nullopt;
  const std::string_view hashes = pattern.substr(2);
  if (hashes.size() > static_cast<std::size_t>(kMaxDecimals) ||
      hashes.find_first_not_of('#') != std::string_view::npos) {
    return std::nullopt;
  }
  return static_cast<int>(hashes.size());
}

std::optional<double> ReadPlain(const std::string& text) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The shortest digits of the single, so that it reads back as the same
// one, written out as a user types a coordinate ("0.0001", not "1e-04");
// an exponent only where the digits written out would not fit a box: a
// residue such as 1.6e-14 of a turned outline takes twenty.
std::string FormatSingle(double value) {
  constexpr std::size_t kLongestWrittenOut = 14;
  const auto single = static_cast<float>(value);
  if (!std::isfinite(single)) return NonFiniteText(single);
  if (single == 0) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed);
  if (static_cast<std::size_t>(result.ptr - buffer) > kLongestWrittenOut)
    result = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::scientific);
  return std::string(buffer, result.ptr);
}

}  // namespace

double RoundToFourDecimals(double value) {
  if (!std::isfinite(value)) return value;
  return ReadPlain(DigitsText(KeptDigits(value))).value_or(value);
}

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (!std::isfinite(value)) return NonFiniteText(value);
  DecimalDigits digits = KeptDigits(value);
  RoundFraction(digits, decimals, /*tiesToEven=*/false);
  return DigitsText(digits);
}

std::optional<int> PatternDecimals(std::string_view pattern) {
  if (pattern == "0") return 0;
  if (pattern.size() < 3 || pattern.substr(0, 2) != "0.") return std::nullopt;
  const std::string_view zeros = pattern.substr(2);
  if (zeros.size() > static_cast<std::size_t>(kMaxDecimals)) return std::nullopt;
  for (char c : zeros) {
    if (c != '0') return std::nullopt;
  }
  return static_cast<int>(zeros.size());
}

std::string FormatNumber(double value, std::string_view pattern) {
  if (pattern == kSinglePattern) return FormatSingle(value);
  if (const std::optional<int> most = OptionalDecimals(pattern)) {
    std::string text = FormatFixed(value, *most);
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  return FormatFixed(value, PatternDecimals(pattern).value_or(kKeptDecimals));
}

std::string FormatGeneral(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // "+-1" and "+ 1" are not numbers.
    if (text.empty() || text.front() == '-' || IsBlank(text.front())) {
      return std::nullopt;
    }
  }
  if (text.empty()) return std::nullopt;
  std::string normal(text);
  for (char& c : normal) {
    if (c == ',') c = '.';
  }
  return ReadPlain(normal);
}

}  // namespace lumira
