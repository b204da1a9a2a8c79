#pragma once
// FNV-1a: a hash of a run of values fed one by one, for hashed lookups of
// names and contents (not for anything that must resist a chosen input).

#include <cstddef>
#include <cstdint>

namespace lumira {

class TFnv1a {
public:
  void Mix(std::uint64_t value) { hash_ = (hash_ ^ value) * 1099511628211ull; }
  std::size_t Value() const { return static_cast<std::size_t>(hash_); }

private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace lumira
