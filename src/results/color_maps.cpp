// The colour maps built from their stops.

#include "results/color_maps.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace lumira {

namespace {

// The last stop is row 299, the final index of a 300-row table, so the blending fills rows 0
// through kColorMapRows - 1.
constexpr std::array<int, 7> kStopRows = {0, 50, 100, 150, 200, 250, 299};
using TStops = std::array<TAlphaColor, kStopRows.size()>;

// Each map is seven ARGB stops, one per entry of kStopRows; lookup goes by name and takes the
// first match.
constexpr std::array<std::pair<std::string_view, TStops>, 6> kMaps = {{
    {kMapLumira, {0xFFFF0100, 0xFFFF6E00, 0xFFFFEA00, 0xFF72FF00, 0xFF00BDE7, 0xFF004084, 0xFF000248}},
    {kMapLumiraComp, {0xFFA90707, 0xFFE73C00, 0xFFFFB800, 0xFF8BFF00, 0xFF00C7FD, 0xFF01067E, 0xFF02057D}},
    {kMapFire, {0xFFFFFFFF, 0xFFEAA915, 0xFFAB3D0D, 0xFF872E0E, 0xFF5D2513, 0xFF382119, 0xFF1E1D1D}},
    {kMapWideFire, {0xFFFFFFFF, 0xFFFFAA2A, 0xFFCD2E0E, 0xFF7E061E, 0xFF2A0472, 0xFF00027C, 0xFF000112}},
    {kMapRedBlue, {0xFFFFFFFF, 0xFFFF5E5B, 0xFFED0D17, 0xFF8B0618, 0xFF4D061F, 0xFF1E062A, 0xFF07062D}},
    {kMapAltern, {0xFFFF1818, 0xFFDF1313, 0xFFA70707, 0xFF020000, 0xFF008381, 0xFF05B0AE, 0xFF09C9C7}},
}};

// A tag is a position in this array; kMapAltern has no entry, so no menu item selects it.
constexpr std::array<std::string_view, 5> kItemMaps = {kMapLumira, kMapFire, kMapWideFire, kMapRedBlue,
                                                       kMapLumiraComp};

uint8_t BlendChannel(uint8_t a, uint8_t b, double t) {
  // The difference b - a is worked out in int, so it can be negative; with t between 0 and 1 the
  // result stays within 0..255, for example a=0, b=255, t=0.5 gives 127.5, which rounds to 128.
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

TAlphaColor Blend(TAlphaColor a, TAlphaColor b, double t) {
  return MakeColor(BlendChannel(AlphaOf(a), AlphaOf(b), t), BlendChannel(RedOf(a), RedOf(b), t),
                   BlendChannel(GreenOf(a), GreenOf(b), t), BlendChannel(BlueOf(a), BlueOf(b), t));
}

TColorMapTable Interpolate(const TStops& stops) {
  TColorMapTable table{};
  for (size_t s = 0; s + 1 < stops.size(); ++s) {
    const int first = kStopRows[s], last = kStopRows[s + 1];
    // Each inner stop row is written twice, first with t=1 and then with t=0 of the next segment,
    // and both give that stop's colour; row 75 lies in segment 1 with t = 25/50 = 0.5.
    for (int row = first; row <= last; ++row) {
      table[static_cast<size_t>(row)] =
          Blend(stops[s], stops[s + 1], static_cast<double>(row - first) / (last - first));
    }
  }
  return table;
}

}  // namespace

// The table is built again on every call by a linear search over the six names.
std::optional<TColorMapTable> ColorMapTable(std::string_view name) {
  for (const auto& [mapName, stops] : kMaps) {
    if (mapName == name) return Interpolate(stops);
  }
  return std::nullopt;
}

bool LoadBitmapFromResource(TBitmap& bitmap, std::string_view name) {
  const std::optional<TColorMapTable> table = ColorMapTable(name);
  if (!table || !bitmap.SetSize(1, kColorMapRows)) return false;
  for (int row = 0; row < kColorMapRows; ++row) bitmap.ScanLineForWrite(row)[0] = (*table)[static_cast<size_t>(row)];
  // Changed is called only after all 300 pixels are written.
  bitmap.Changed();
  return true;
}

std::string_view ColorMapNameOfItem(int tag) {
  if (tag < 0 || static_cast<size_t>(tag) >= kItemMaps.size()) return {};
  return kItemMaps[static_cast<size_t>(tag)];
}

int ColorMapItemOfName(std::string_view name) {
  for (size_t tag = 0; tag < kItemMaps.size(); ++tag) {
    if (kItemMaps[tag] == name) return static_cast<int>(tag);
  }
  return -1;
}

}  // namespace lumira
