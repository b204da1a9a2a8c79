#pragma once
// Fixed-capacity texts of the file formats (a length byte and up to N
// one-byte characters): longer texts are cut to the capacity.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumira {

inline std::string CutToShortString(std::string_view text, size_t capacity) {
  return std::string(text.substr(0, capacity));
}

}  // namespace lumira
