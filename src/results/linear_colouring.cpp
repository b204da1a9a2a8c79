// The linear colouring loop. Compiled with -fno-trapping-math (see
// CMakeLists.txt): its selections are comparisons, which the compiler
// otherwise keeps as branches, and the loop scalar.

#include "results/linear_colouring.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace lumira {

namespace {

constexpr int kTile = kLinearTile;
// Added and taken off again, it rounds a double in [0, 2^52) to the
// nearest whole number, ties to even, as nearbyint does.
constexpr double kRoundingShift = 0x1p52;

using TRowTile = std::array<std::array<std::int32_t, kTile>, kTile>;

// The table row of a cell: ColorRow's rounding and limits, branch-free.
// The distance is kept within [0, last] before it is rounded, which gives
// the same row (last is whole); `rows < last` is false for a NaN, so a
// value that is not a number takes the last row as ColorRow gives it.
inline std::int32_t RowOf(float value, TLinearScale scale, double last) {
  const double rows = (scale.Top - static_cast<double>(value)) * scale.RowsPerUnit;
  const double below = rows < last ? rows : last;
  const double within = below > 0 ? below : 0.0;
  return static_cast<std::int32_t>((within + kRoundingShift) - kRoundingShift);
}

}  // namespace

void ColourLinearRows(const TMapPlane& plane, std::span<const TAlphaColor> colours, TLinearScale scale, int firstRow,
                      int endRow, std::span<TAlphaColor> pixels) {
  const double last = static_cast<double>(colours.size() - 1);
  const auto depth = static_cast<std::size_t>(plane.Depth);
  const auto width = static_cast<std::size_t>(plane.Width);
  TRowTile rows;
  for (int y0 = firstRow; y0 < endRow; y0 += kTile) {
    const int y1 = std::min(y0 + kTile, endRow);
    for (int x0 = 0; x0 < plane.Width; x0 += kTile) {
      const int x1 = std::min(x0 + kTile, plane.Width);
      // Down the map's columns (contiguous): the rows, vectorised.
      for (int x = x0; x < x1; ++x) {
        const float* column = plane.Values.data() + static_cast<std::size_t>(x) * depth;
        std::array<std::int32_t, kTile>& tileColumn = rows[static_cast<std::size_t>(x - x0)];
        for (int y = y0; y < y1; ++y) tileColumn[static_cast<std::size_t>(y - y0)] = RowOf(column[y], scale, last);
      }
      // Along the picture's rows: the colours.
      for (int y = y0; y < y1; ++y) {
        TAlphaColor* line = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = x0; x < x1; ++x) {
          line[x] = colours[static_cast<std::size_t>(
              rows[static_cast<std::size_t>(x - x0)][static_cast<std::size_t>(y - y0)])];
        }
      }
    }
  }
}

}  // namespace lumira
