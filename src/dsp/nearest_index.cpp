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

namespace {

double DistanceAt(std::span<const int> values, int i, double x) {
  return std::fabs(x - values[static_cast<std::size_t>(i)]);
}

// Steps of halving length from the middle towards x, then the better of
// the place reached and its two neighbours. Its answer on a tie is the
// one the smoothing bands were laid out with.
int HalvingWalk(std::span<const int> values, double x) {
  const int last = static_cast<int>(values.size()) - 1;
  int step = last / 2;
  int i = step;
  while (step != 0) {
    if (values[static_cast<std::size_t>(i)] == x) break;
    step = static_cast<int>(std::nearbyint(std::abs(step) * 0.5));  // ties to even: 1 gives 0
    if (x <= values[static_cast<std::size_t>(i)]) step = -step;
    i = std::clamp(i + step, 0, last);
  }
  int best = i;
  double distance = DistanceAt(values, i, x);
  if (distance == 0.0) return best;
  if (i < last && DistanceAt(values, i + 1, x) < distance) {
    best = i + 1;
    distance = DistanceAt(values, i + 1, x);
  }
  if (i > 0 && DistanceAt(values, i - 1, x) < distance) return i - 1;
  return best;
}

// First index of the value nearest to x (the lower value on a tie).
int TrueNearest(std::span<const int> values, double x) {
  const auto above = std::lower_bound(values.begin(), values.end(), x,
                                      [](int v, double target) { return v < target; });
  auto nearest = above;
  if (above == values.end() || (above != values.begin() && x - *(above - 1) <= *above - x)) --nearest;
  return static_cast<int>(std::lower_bound(values.begin(), values.end(), *nearest) - values.begin());
}

}  // namespace

int NearestIndexSortedInt(std::span<const int> values, double x) {
  if (values.empty()) return -1;
  const int walked = HalvingWalk(values, x);
  const int nearest = TrueNearest(values, x);
  // The walk can stop short of the nearest value on an uneven grid.
  return DistanceAt(values, walked, x) > DistanceAt(values, nearest, x) ? nearest : walked;
}

}  // namespace lumira
