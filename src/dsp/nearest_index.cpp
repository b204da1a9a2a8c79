#include "dsp/nearest_index.h"

#include <algorithm>
#include <cmath>

namespace lumira {

int NearestIndex(std::span<const double> values, double x) {
  if (values.empty()) return -1;
  double best = 2147483647.0;
  int index = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double d = std::fabs(x - values[i]);
    if (d == 0.0) return static_cast<int>(i);
    if (d < best) {
      best = d;
      index = static_cast<int>(i);
    }
  }
  return index;
}

// Binary search for the first value >= x, then the nearer of it and its
// lower neighbour (the lower one on a tie).
int NearestIndexSortedInt(std::span<const int> values, double x) {
  if (values.empty()) return -1;
  const auto above = std::lower_bound(values.begin(), values.end(), x,
                                      [](int v, double target) { return v < target; });
  if (above == values.begin()) return 0;
  if (above == values.end()) {
    // First index holding the last value.
    return static_cast<int>(std::lower_bound(values.begin(), values.end(), values.back()) -
                            values.begin());
  }
  const auto below = above - 1;
  const double dAbove = *above - x;
  const double dBelow = x - *below;
  if (dAbove < dBelow) return static_cast<int>(above - values.begin());
  return static_cast<int>(std::lower_bound(values.begin(), values.end(), *below) - values.begin());
}

}  // namespace lumira
