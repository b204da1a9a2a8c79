#pragma once
// Background colours of editor rows and list rows: normal, and while the
// row's object is selected or the row's context menu is open.

#include "platform/scene3d/alpha_color.h"

namespace lumira {

inline constexpr TAlphaColor kRowColor = 0xFF454B55u;
inline constexpr TAlphaColor kRowSelectedColor = 0xFF87949Fu;
inline constexpr TAlphaColor kRowPopupColor = 0xFF87949Fu;

constexpr TAlphaColor RowColor(bool selected) { return selected ? kRowSelectedColor : kRowColor; }

}  // namespace lumira
