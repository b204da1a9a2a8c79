// Map painting: the linear scales through the vectorised loop, split in
// bands of rows over a work team for a large map; the limit scales cell by
// cell.

#include "results/zone_painter.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/work_team.h"
#include "results/level_scale.h"
#include "results/linear_colouring.h"

namespace lumira {

namespace {

// A distance past every row: the last colour.
constexpr double kBottomRow = std::numeric_limits<double>::infinity();
// A map of fewer cells is coloured on the calling thread alone: waking
// the team costs about what it would save.
constexpr std::size_t kCellsForTeam = std::size_t{1} << 16;
// Cells a part of the work takes at most. Parts are handed out as the
// team's threads come for them; small ones keep the wait short for a
// thread that the system sets aside while it holds one.
constexpr std::size_t kCellsPerPart = std::size_t{1} << 14;

bool CoversBitmap(const TMapPlane& plane, const TBitmap& bitmap) {
  return plane.Width == bitmap.Width() && plane.Depth == bitmap.Height() &&
         plane.Values.size() >= static_cast<size_t>(plane.Width) * static_cast<size_t>(plane.Depth);
}

// Checks that the plane can be painted into the bitmap through the table,
// lets `paint` write every pixel and announces the change once.
template <typename Paint>
bool PaintScene(const TMapPlane& plane, std::span<const TAlphaColor> colours, TBitmap& bitmap, Paint paint) {
  if (colours.empty() || !CoversBitmap(plane, bitmap) || !bitmap.BeginScene()) return false;
  paint();
  bitmap.Changed();
  bitmap.EndScene();
  return true;
}

// Every pixel takes the colour of the row `rowOf` gives for its cell.
template <typename RowOf>
bool PaintCells(const TMapPlane& plane, std::span<const TAlphaColor> colours, TBitmap& bitmap, RowOf rowOf) {
  return PaintScene(plane, colours, bitmap, [&] {
    const int count = static_cast<int>(colours.size());
    const size_t depth = static_cast<size_t>(plane.Depth);
    for (int y = 0; y < bitmap.Height(); ++y) {
      std::span<TAlphaColor> line = bitmap.ScanLineForWrite(y);
      for (int x = 0; x < bitmap.Width(); ++x) {
        const double value = plane.Values[static_cast<size_t>(x) * depth + static_cast<size_t>(y)];
        line[static_cast<size_t>(x)] = colours[static_cast<size_t>(ColorRow(rowOf(value), count))];
      }
    }
  });
}

// The linear scale, in bands of rows shared by the team (if any).
bool PaintLinear(const TMapPlane& plane, std::span<const TAlphaColor> colours, TLinearScale scale, TBitmap& bitmap,
                 TWorkTeam* team) {
  return PaintScene(plane, colours, bitmap, [&] {
    const std::span<TAlphaColor> pixels = bitmap.PixelsForWrite();
    const int height = bitmap.Height();
    if (team == nullptr || team->Size() < 2 || pixels.size() < kCellsForTeam) {
      ColourLinearRows(plane, colours, scale, 0, height, pixels);
      return;
    }
    const int parts = static_cast<int>(std::min<std::size_t>((pixels.size() + kCellsPerPart - 1) / kCellsPerPart,
                                                             static_cast<std::size_t>(height)));
    // Whole tiles to a part.
    const int rowsPerPart = (height + parts * kLinearTile - 1) / (parts * kLinearTile) * kLinearTile;
    team->Run(parts, [&](int part) {
      const int first = part * rowsPerPart;
      ColourLinearRows(plane, colours, scale, first, std::min(height, first + rowsPerPart), pixels);
    });
  });
}

}  // namespace

TMapPlane FirstPlane(const TZoneData& map, bool imaginary) {
  if (!map.HasStorage() || map.NFreqs() < 1) return {};
  const TMapValues& part = imaginary ? map.MapImagFreq : map.MapRealFreq;
  return {std::span<const float>(part).first(map.PlaneSize()), map.WidthPixels(), map.DepthPixels()};
}

bool PaintLevelMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxdB, double rangedB,
                   TBitmap& bitmap) {
  return PaintLevelPlane(FirstPlane(map, false), colours, maxdB, rangedB, bitmap);
}

bool PaintLevelPlane(TMapPlane plane, std::span<const TAlphaColor> colours, double maxdB, double rangedB,
                     TBitmap& bitmap, TWorkTeam* team) {
  if (!(rangedB > 0)) return false;
  if (maxdB <= kMinPaintedMaxdB) return PaintCells(plane, colours, bitmap, [](double) { return kBottomRow; });
  return PaintLinear(plane, colours, {maxdB, static_cast<double>(colours.size()) / rangedB}, bitmap, team);
}

bool PaintPhaseMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                   TBitmap& bitmap) {
  return PaintPhasePlane(FirstPlane(map, true), colours, maxPhase, minPhase, bitmap);
}

bool PaintPhasePlane(TMapPlane plane, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                     TBitmap& bitmap, TWorkTeam* team) {
  const double span = maxPhase - minPhase;
  if (!(span > 0)) {
    return PaintCells(plane, colours, bitmap, [=](double phase) { return phase < maxPhase ? kBottomRow : 0.0; });
  }
  return PaintLinear(plane, colours, {maxPhase, static_cast<double>(colours.size()) / span}, bitmap, team);
}

}  // namespace lumira
