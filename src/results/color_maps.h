#pragma once
// The six colour maps of the level display. Each holds 300 colours: row 0
// is the colour of the maximum level, row 299 that of the lowest. A map is
// defined by seven stops (rows 0, 50, 100, 150, 200, 250 and 299); the rows
// between two stops blend them linearly, channel by channel.

#include <array>
#include <optional>
#include <string_view>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"

namespace lumira {

inline constexpr int kColorMapRows = 300;
using TColorMapTable = std::array<TAlphaColor, kColorMapRows>;

inline constexpr std::string_view kMapLumira = "MapLumira";
inline constexpr std::string_view kMapLumiraComp = "MapLumiraComp";
inline constexpr std::string_view kMapFire = "MapFire";
inline constexpr std::string_view kMapWideFire = "MapWideFire";
inline constexpr std::string_view kMapRedBlue = "MapRedBlue";
// The phase map.
inline constexpr std::string_view kMapAltern = "MapAltern";

// The map of that name; nullopt for a name that is not one of the six.
std::optional<TColorMapTable> ColorMapTable(std::string_view name);

// Fills `bitmap` with the named map as a 1 x 300 picture (pixel (0, i) is
// row i). An unknown name leaves the bitmap as it was and gives false.
bool LoadBitmapFromResource(TBitmap& bitmap, std::string_view name);

// The map of a colour-map menu item by its tag: 0 "MapLumira", 1 "MapFire",
// 2 "MapWideFire", 3 "MapRedBlue", 4 "MapLumiraComp"; empty for other tags.
std::string_view ColorMapNameOfItem(int tag);
// The other way: the tag of the item of that map (whole names only), -1
// for a map no item names (the phase map among them).
int ColorMapItemOfName(std::string_view name);

}  // namespace lumira
