#pragma once
// The numbers along the venue's length, width and height: which number
// each text of an axis carries, where it stands, when it is shown and how
// large it is drawn. Numbers are every CreateTextGridSpaceMeters (10) m;
// far out only every TxtGridSpaceMeters (50) m are shown.
//
// Length and width: entry 0 is the origin, entries 1..h = trunc(count / 2)
// the positive numbers, the entries after them the negative ones; height:
// entries from 0 upward. Entry 0 of width and height carries no number (the
// length's 0 stands for all three).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene3d/types3d.h"

namespace lumira {

enum class TVenueAxis : uint8_t { Length = 0, Width = 1, Height = 2 };

inline constexpr int kCreateTextGridSpaceMeters = 10;
// OffsetGridTextX and OffsetGridTextY once the texts exist.
inline constexpr double kOffsetGridText = 0.3;

// round(venue size / 10) + 1; at least 1.
int AxisTextCount(int venueSize);
// The number entry `index` of `count` carries, if any.
std::optional<int> AxisTextValue(TVenueAxis axis, int index, int count);
std::string AxisTextLabel(int value);
// Where the entry stands, local to its axis dummy, at zoom `zoomOut`.
TPoint3D AxisTextPosition(TVenueAxis axis, int index, int count, double zoomOut);
// Entry 0 always; the others when their number is a multiple of the shown
// spacing (so the negative half thins out like the positive one).
bool AxisTextShown(int index, std::optional<int> value, double txtGridSpaceMeters);
// Spacing of the shown numbers for a zoom: 50 beyond 150, else 10.
double TextGridSpacing(double zoomOut);
// Scale of every text: max(70 x ZoomOut / 700, 2).
double AxisTextScale(double zoomOut);

}  // namespace lumira
