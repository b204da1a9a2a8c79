#pragma once
// The columns of a line array's cabinet list, left to right: the rows and
// the list's header share these widths so that every title stands over its
// column. The titles are short; their hints name the columns.

#include <array>

namespace lumira {

struct TArrayColumn {
  const char* Control;  // the row's control
  const char* Title;    // the header's button over it
  const char* Hint;     // the header button's hint
  int Width;
};

inline constexpr int kArrayRowWidth = 607;
inline constexpr int kArrayRowHeight = 23;
inline constexpr int kArrayRowSpacing = 2;
inline constexpr int kArrayRowMargin = 2;

inline constexpr std::array<TArrayColumn, 9> kArrayColumns = {{
    {"ActiveCabCheckBox", "On", "On / Off", 26},
    {"NCabLabel", "#", "Item Number", 24},
    {"ModelCabEdit", "Model", "Model Name", 120},
    {"RotCabComboB", "Splay", "Splay Angle", 62},
    {"AbsLabel", "Abs.", "Absolute Angle", 50},
    {"DirectivityCB", "Directivity", "Horn Directivity", 84},
    {"IntProcessComboBox", "Preset", "DSP Preset", 90},
    {"ExtProcessComboBox", "DSP Process", "External DSP Process", 100},
    {"InvDirectionCB", "Dir.", "Invert Cabinet direction", 26},
}};

}  // namespace lumira
