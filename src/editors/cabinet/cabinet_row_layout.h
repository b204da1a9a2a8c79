#pragma once
// The columns of the cabinet list, left to right: the rows and the list's
// header share these widths so that every caption stands over its column.

#include <array>

namespace lumira {

struct TCabinetColumn {
  const char* Control;  // the row's control
  const char* Caption;  // the header's caption over it
  int Width;
};

inline constexpr int kCabinetRowWidth = 1080;
inline constexpr int kCabinetRowHeight = 23;
inline constexpr int kCabinetRowSpacing = 2;
inline constexpr int kCabinetRowMargin = 2;

inline constexpr std::array<TCabinetColumn, 16> kCabinetColumns = {{
    {"ActiveCabCheckBox", "On", 26},
    {"LockButton", "", 22},
    {"LayerColorRect", "", 12},
    {"LayerNameLabel", "Layer", 100},
    {"ModelCabEdit", "Model", 144},
    {"XCabBox", "X", 70},
    {"ZCabBox", "Y", 70},
    {"YCabBox", "Z", 70},
    {"RotXCabBox", "Rot X", 58},
    {"RotZCabBox", "Rot Y", 58},
    {"RotYCabBox", "Rot Z", 58},
    {"MountingCabCheckBox", "Horiz.", 40},
    {"DirectivityCB", "Directivity", 84},
    {"IntProcessComboBox", "Preset", 100},
    {"ExtProcessComboBox", "DSP Process", 100},
    {"SelCheckBox", "Sel.", 30},
}};

}  // namespace lumira
