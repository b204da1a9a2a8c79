/*
 * A fixed width is chosen only when the free width reaches the cap; with 1500 free, a zones page
 * fills and any other page gets 1400.
 */
#include "mainwindow/window/responsive_layout.h"

namespace lumira {

std::optional<int> ContentPageWidth(int freeWidth, bool zonesPage) {
  const int wide = zonesPage ? kWideZonesContentWidth : kWideContentWidth;
  if (freeWidth >= wide) return wide;
  return std::nullopt;
}

}  // namespace lumira
