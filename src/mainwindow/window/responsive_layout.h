#pragma once
// Width of a content page of the main tab control for the window's client
// width: the page fills what is free beside its columns, up to a cap in a
// wide window. A page that needs more than a narrow window gives scrolls
// what does not fit (its tab pages, or the page itself).

#include <optional>

namespace lumira {

inline constexpr int kWideContentWidth = 1400;
inline constexpr int kWideZonesContentWidth = 1600;

// `freeWidth` is the client width minus the page's menu column (and, for
// the zones page, minus its left and buttons columns). The result is the
// fixed width of the left-aligned content, or nullopt: the content fills.
std::optional<int> ContentPageWidth(int freeWidth, bool zonesPage);

}  // namespace lumira
