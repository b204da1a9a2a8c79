/*
 * Splits each version string into parts and compares them pairwise as whole numbers, at most three
 * pairs and no more than the shorter list holds.
 */
#include "update/version_compare.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumira {
namespace {

std::vector<std::string_view> VersionParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // Two separators in a row, or one at either end, give an empty part, which fails WholeNumber
    // if it is compared.
    if (i == text.size() || text[i] == '.' || text[i] == ' ') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // An empty text has no parts.
  if (parts.size() == 1 && parts.front().empty()) parts.clear();
  return parts;
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<bool> CompareVersionStrings(std::string_view offered, std::string_view own) {
  const auto a = VersionParts(offered);
  const auto b = VersionParts(own);
  const std::size_t n = std::min({std::size_t{3}, a.size(), b.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = WholeNumber(a[i]);
    const auto y = WholeNumber(b[i]);
    if (!x || !y) return std::nullopt;
    // E.g. "1.10.2" against "1.9.5": 1 equals 1, then 10 > 9 gives true; "2.0" against "2.0.1"
    // compares two pairs and gives false.
    if (*x != *y) return *x > *y;
  }
  return false;
}

}  // namespace lumira
