#pragma once
// Nearest-value searches.

#include <span>

namespace lumira {

// First index of the smallest |x - values[i]|; -1 for an empty array.
int NearestIndex(std::span<const double> values, double x);

// Index of the value nearest to x in an ascending array (the lower index
// on a tie); -1 for an empty array.
int NearestIndexSortedInt(std::span<const int> values, double x);

}  // namespace lumira
