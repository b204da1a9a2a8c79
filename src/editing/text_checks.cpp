/*
 * Accepts a typed text only when it parses as a number, and otherwise gives back the previous text
 * unchanged.
 */
#include "editing/text_checks.h"

#include <charconv>

#include "platform/number_text.h"

namespace lumira {

std::string CheckTextToDouble(std::string_view OldText, std::string_view NewText) {
  return std::string(ParseNumber(NewText) ? NewText : OldText);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars takes a leading '-' but no '+', so the plus is dropped first; "+-5" would then
  // read as -5, hence the check after it.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow such as "2147483648" and trailing characters such as "12a" both end here as nullopt.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string CheckTextToInt(std::string_view OldText, std::string_view NewText) {
  return std::string(ParseInt32(NewText) ? NewText : OldText);
}

}  // namespace lumira
