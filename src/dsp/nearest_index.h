#pragma once
// Nearest-value searches.

#include <span>

namespace lumira {

// First index of the smallest |x - values[i]|; -1 for an empty array.
int NearestIndex(std::span<const double> values, double x);

// Index of a value nearest to x in an ascending array, found by a walk of
// halving steps from the middle; on a tie the walk decides which of the two
// (for 62 on the default 400-point grid, the upper one). -1 for an empty
// array.
int NearestIndexSortedInt(std::span<const int> values, double x);

}  // namespace lumira
