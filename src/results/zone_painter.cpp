// Map painting, cell by cell.

#include "results/zone_painter.h"

#include <limits>

#include "results/level_scale.h"

namespace lumira {

namespace {

// A distance past every row: the last colour.
constexpr double kBottomRow = std::numeric_limits<double>::infinity();

bool CoversBitmap(const TMapPlane& plane, const TBitmap& bitmap) {
  return plane.Width == bitmap.Width() && plane.Depth == bitmap.Height() &&
         plane.Values.size() >= static_cast<size_t>(plane.Width) * static_cast<size_t>(plane.Depth);
}

// Writes every pixel with the colour of the row `rowOf` gives for the
// cell's value.
template <typename RowOf>
bool PaintCells(const TMapPlane& plane, std::span<const TAlphaColor> colours, TBitmap& bitmap, RowOf rowOf) {
  if (colours.empty() || !CoversBitmap(plane, bitmap) || !bitmap.BeginScene()) return false;
  const int count = static_cast<int>(colours.size());
  const size_t depth = static_cast<size_t>(plane.Depth);
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::span<TAlphaColor> line = bitmap.ScanLineForWrite(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      const double value = plane.Values[static_cast<size_t>(x) * depth + static_cast<size_t>(y)];
      line[static_cast<size_t>(x)] = colours[static_cast<size_t>(ColorRow(rowOf(value), count))];
    }
  }
  bitmap.Changed();
  bitmap.EndScene();
  return true;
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
                     TBitmap& bitmap) {
  if (!(rangedB > 0)) return false;
  const double k = static_cast<double>(colours.size()) / rangedB;
  if (maxdB <= kMinPaintedMaxdB) return PaintCells(plane, colours, bitmap, [](double) { return kBottomRow; });
  return PaintCells(plane, colours, bitmap, [=](double level) { return (maxdB - level) * k; });
}

bool PaintPhaseMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                   TBitmap& bitmap) {
  return PaintPhasePlane(FirstPlane(map, true), colours, maxPhase, minPhase, bitmap);
}

bool PaintPhasePlane(TMapPlane plane, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                     TBitmap& bitmap) {
  const double span = maxPhase - minPhase;
  if (!(span > 0)) {
    return PaintCells(plane, colours, bitmap, [=](double phase) { return phase < maxPhase ? kBottomRow : 0.0; });
  }
  const double k = static_cast<double>(colours.size()) / span;
  return PaintCells(plane, colours, bitmap, [=](double phase) { return (maxPhase - phase) * k; });
}

}  // namespace lumira
