#pragma once
// Width of a content page of the main tab control for the window's client
// width: narrow windows keep the page at its smallest usable width (the
// window scrolls it), wide windows cap it, and in between it fills.

#include <optional>

namespace lumira {

inline constexpr int kNarrowContentLimit = 1080;
inline constexpr int kNarrowContentWidth = 1065;
inline constexpr int kWideContentWidth = 1400;
inline constexpr int kWideZonesContentWidth = 1600;

// `freeWidth` is the client width minus the page's menu column (and, for
// the zones page, minus its left and buttons columns). The result is the
// fixed width of the left-aligned content, or nullopt: the content fills.
std::optional<int> ContentPageWidth(int freeWidth, bool zonesPage);

}  // namespace lumira
