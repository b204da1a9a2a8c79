// Map painting, cell by cell.

#include "results/zone_painter.h"

#include <limits>

#include "results/level_scale.h"

namespace lumira {

namespace {

// A distance past every row: the last colour.
constexpr double kBottomRow = std::numeric_limits<double>::infinity();

bool CoversBitmap(const TZoneData& map, const TBitmap& bitmap) {
  return map.HasStorage() && map.NFreqs() > 0 && map.WidthPixels() == bitmap.Width() &&
         map.DepthPixels() == bitmap.Height();
}

// Writes every pixel with the colour of the row `rowOf` gives for the
// cell's value in the chosen part of plane 0.
template <typename RowOf>
bool PaintCells(const TZoneData& map, const std::vector<float>& part, std::span<const TAlphaColor> colours,
                TBitmap& bitmap, RowOf rowOf) {
  if (colours.empty() || !CoversBitmap(map, bitmap) || !bitmap.BeginScene()) return false;
  const int count = static_cast<int>(colours.size());
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::span<TAlphaColor> line = bitmap.ScanLineForWrite(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      const double value = part[map.Index(0, x, y)];
      line[static_cast<size_t>(x)] = colours[static_cast<size_t>(ColorRow(rowOf(value), count))];
    }
  }
  bitmap.Changed();
  bitmap.EndScene();
  return true;
}

}  // namespace

bool PaintLevelMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxdB, double rangedB,
                   TBitmap& bitmap) {
  if (!(rangedB > 0)) return false;
  const double k = static_cast<double>(colours.size()) / rangedB;
  if (maxdB <= kMinPaintedMaxdB) {
    return PaintCells(map, map.MapRealFreq, colours, bitmap, [](double) { return kBottomRow; });
  }
  return PaintCells(map, map.MapRealFreq, colours, bitmap, [=](double level) { return (maxdB - level) * k; });
}

bool PaintPhaseMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                   TBitmap& bitmap) {
  const double span = maxPhase - minPhase;
  if (!(span > 0)) {
    return PaintCells(map, map.MapImagFreq, colours, bitmap,
                      [=](double phase) { return phase < maxPhase ? kBottomRow : 0.0; });
  }
  const double k = static_cast<double>(colours.size()) / span;
  return PaintCells(map, map.MapImagFreq, colours, bitmap, [=](double phase) { return (maxPhase - phase) * k; });
}

}  // namespace lumira
