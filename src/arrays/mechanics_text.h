#pragma once
// The text of the Mechanical Info window: the mechanics of a line array as
// the array last computed them (its MechanicalData), line by line, with
// the texts of the picture's labels (highest and lowest point, the pick
// points to fly from). The window shows the lines in its text box; the
// report prints them.

#include <string>
#include <string_view>
#include <vector>

namespace lumira {

class TCabArray;
struct TMechanicalData;

// Font sizes of the picture's labels: cabinet numbers and the highest and
// lowest point, and the pick-point numbers.
inline constexpr int kNumberLabelSize = 4;
inline constexpr int kPickLabelSize = 2;

struct TMechanicsText {
  std::vector<std::string> Lines;
  std::string TopPointLabel;
  std::string BottomPointLabel;
  // The pick points the array flies from (a frame with pick points only).
  std::string RearPickPointLabel;
  std::string FrontPickPointLabel;
  bool RearPickPointShown = false;
  bool FrontPickPointShown = false;
};

// The warnings shown (in this order) when the text is written with
// warnings.
std::vector<std::string> MechanicsWarnings(const TMechanicalData& data);

TMechanicsText MechanicsText(const TCabArray& array, std::string_view lengthUnit, std::string_view massUnit);

}  // namespace lumira
