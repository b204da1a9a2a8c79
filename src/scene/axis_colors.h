#pragma once
// The colours the viewport's guides give the scene's axes: across (X) red,
// the vertical blue, the depth green; the ruler, its labels and the zones'
// turn guides share them.

#include "platform/scene3d/alpha_color.h"

namespace lumira {

inline constexpr TAlphaColor kAcrossColor = 0xFFFF0000u;
inline constexpr TAlphaColor kVerticalColor = 0xFF0000FFu;
inline constexpr TAlphaColor kDepthColor = 0xFF008000u;

}  // namespace lumira
