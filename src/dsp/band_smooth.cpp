/*
 * Smooths a response over fractional-octave bands of the drawing grid. Each grid point's band
 * edges come from the band set's width. They are rounded to whole Hz, clamped to the grid's ends
 * and mapped to grid indices, and the input values between those indices are averaged.
 */
#include "dsp/band_smooth.h"

#include <algorithm>
#include <cmath>

#include "dsp/band_tables.h"
#include "dsp/dsp_space.h"
#include "dsp/nearest_index.h"
#include "platform/parallel.h"

namespace lumira {

void GetFractionalOctaveEdges(double f, TFreqBands bands, double& lo, double& hi) {
  // A width of w octaves gives q = 2^w; at 1/3 octave and 1000 Hz, q is about 1.26, so lo is about
  // 890.9 and hi about 1122.5.
  const double q = std::pow(2.0, BandWidthOctaves(bands));
  lo = f / std::sqrt(q);
  hi = lo * q;
}

namespace {

// Mean of input[a..b] without the last grid point; the point's own value
// when the band holds no usable point.
double BandMean(std::span<const double> input, int a, int b, int last, double own) {
  if (a >= b) return own;
  // The last grid point is cut from every band: with a = 3 and b = 5 the mean is of input[3],
  // input[4] and input[5], unless 5 is the last point.
  const int end = std::min(b, last - 1);
  if (end < a) return own;
  double sum = 0.0;
  for (int k = a; k <= end; ++k) sum += input[static_cast<std::size_t>(k)];
  return sum / (end - a + 1);
}

}  // namespace

void BandSmoothResponse(TFreqBands bands, const TDSPSpace& space, std::span<const double> input,
                        std::vector<double>& output) {
  const auto& f = space.FreqDraw();
  const int n = static_cast<int>(f.size());
  if (input.size() < f.size()) {
    output.clear();
    return;
  }
  // Results go into a separate vector and replace output only at the end, so an input that views
  // output's own data stays unchanged while it is read.
  std::vector<double> smoothed(input.begin(), input.begin() + n);
  // The n > 0 test also keeps f.front() and f.back() off an empty grid.
  if (bands != TFreqBands::fbAlluserPoints && n > 0) {
    const int last = n - 1;
    ParallelFor(
        0, last,
        [&](int i) {
          double lo = 0.0;
          double hi = 0.0;
          GetFractionalOctaveEdges(f[static_cast<std::size_t>(i)], bands, lo, hi);
          const double from = std::max(std::nearbyint(lo), static_cast<double>(f.front()));
          const double to = std::min(std::nearbyint(hi), static_cast<double>(f.back()));
          const int a = NearestIndexSortedInt(f, from);
          const int b = NearestIndexSortedInt(f, to);
          smoothed[static_cast<std::size_t>(i)] =
              BandMean(input, a, b, last, input[static_cast<std::size_t>(i)]);
        },
        space.UseParallelFor());
  }
  output = std::move(smoothed);
}

}  // namespace lumira
