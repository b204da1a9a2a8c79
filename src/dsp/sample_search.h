#pragma once
// Shared small helpers of the FIR designer and the measurement importer:
// the angle-unit factors they are specified with, and the search for the
// main sample of a tap set or impulse.

#include <algorithm>
#include <cmath>
#include <span>
#include "platform/angles.h"

namespace lumira {

// Index of the largest value among the first `count` (signed comparison),
// the first one on ties; 0 for none.
inline int IndexOfLargest(std::span<const double> v, std::size_t count) {
  count = std::min(count, v.size());
  if (count == 0) return 0;
  return static_cast<int>(std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count)) -
                          v.begin());
}

// Index of the largest |value| among the first `count`, the first on ties.
inline int IndexOfLargestAbs(std::span<const double> v, std::size_t count) {
  count = std::min(count, v.size());
  std::size_t best = 0;
  for (std::size_t i = 1; i < count; ++i)
    if (std::fabs(v[i]) > std::fabs(v[best])) best = i;
  return static_cast<int>(best);
}

}  // namespace lumira
