#pragma once
// The colours of a map plane on a linear scale, for a band of picture rows:
// the painters' loop over every cell, written for the vectoriser. Cells are
// taken in square tiles, so that the map's columns (read) and the picture's
// rows (written) both stay in cache although one is the other transposed.

#include <span>

#include "platform/scene3d/alpha_color.h"
#include "results/map_plane.h"

namespace lumira {

// The side of a tile: bands of rows that start at a multiple of it keep
// their tiles whole.
inline constexpr int kLinearTile = 16;

// A cell of value v lies (Top - v) x RowsPerUnit rows below the first colour.
struct TLinearScale {
  double Top = 0;
  double RowsPerUnit = 0;
};

// Writes pixel (x, y), for every y in [firstRow, endRow), with
// colours[ColorRow((Top - v) x RowsPerUnit, n)], v the cell (x, y) and n
// the (non-empty) table's size: the same colours as ColorRow gives, bit for
// bit. `pixels` is the whole picture, plane.Width pixels a row.
void ColourLinearRows(const TMapPlane& plane, std::span<const TAlphaColor> colours, TLinearScale scale, int firstRow,
                      int endRow, std::span<TAlphaColor> pixels);

}  // namespace lumira
