/*
 * Looks up the display name of each TPeqType ordinal; ordinals 5 and 18, and 6 and 19, share a
 * name.
 */
#include "dsp/peq_type.h"

namespace lumira {

const std::array<std::string_view, kPeqTypeCount> PeqTypeNames = {
    "Bypass",     "PEQ adap",   "PEQ const", "L-Shelf 6",  "H-Shelf 6",
    "L-Shelf 12", "H-Shelf 12", "L-Shelf Q", "H-Shelf Q",  "LP Buttw",
    "HP Buttw",   "LP",         "HP",        "BP",         "Reject",
    "Allpass 1",  "Allpass 2",  "Coeff IIR", "L-Shelf 12", "H-Shelf 12"};

std::string_view PeqTypeName(TPeqType type) {
  const auto i = static_cast<std::size_t>(type);
  // Ordinals from 20 up give an empty view.
  return i < PeqTypeNames.size() ? PeqTypeNames[i] : std::string_view{};
}

}  // namespace lumira
