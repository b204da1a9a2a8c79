#pragma once
// Whether the version the update list offers is newer than the program's.

#include <optional>
#include <string_view>

namespace lumira {

// Compares `offered` with `own` over at most their first three parts
// (split at "." or a blank), each as a whole number: the first pair that
// differs decides, and equal pairs (or no pair at all) are not newer.
// nullopt when a part that is compared is not a whole number.
std::optional<bool> CompareVersionStrings(std::string_view offered, std::string_view own);

}  // namespace lumira
