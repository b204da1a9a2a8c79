#pragma once
// Tables and colours of the main window that editors and other parts of
// the window index: the step choices of positions and rotations, the
// editor-row colours, the scene background and the left-button tools.

#include <array>
#include <cstdint>
#include <string_view>

#include "views/left_mouse_mode.h"
#include "editing/row_colors.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

inline constexpr std::array<std::string_view, 4> PosStepTexts = {"1 cm", "10 cm", "1 m", "10 m"};
inline constexpr std::array<float, 4> PosStepValues = {0.01f, 0.1f, 1.0f, 10.0f};  // metres
inline constexpr std::array<std::string_view, 5> RotStepTexts = {"0.1º", "1º", "10º", "30º", "45º"};
inline constexpr std::array<float, 5> RotStepValues = {0.1f, 1.0f, 10.0f, 30.0f, 45.0f};  // degrees

inline constexpr TAlphaColor FrameColor = kRowColor;                  // editor row, not selected
inline constexpr TAlphaColor FrameSelectedColor = kRowSelectedColor;  // editor row, selected
inline constexpr TAlphaColor FramePopupColor = kRowPopupColor;        // editor row, pop-up open
inline constexpr TAlphaColor SceneBackColor = 0xFF161819u;            // default viewport background
inline constexpr TAlphaColor LayerRowColor = 0xFF333333u;             // layer row, mouse outside

using TColorArray = std::array<TAlphaColor, 10>;

// The design size of the window's client area and its smallest size.
inline constexpr int kDesignClientWidth = 1200;
inline constexpr int kDesignClientHeight = 774;
inline constexpr int kMinWindowWidth = 800;
inline constexpr int kMinWindowHeight = 600;

}  // namespace lumira
