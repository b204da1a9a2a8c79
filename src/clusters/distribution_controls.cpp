/*
 * Sets which distribution fields of the cluster editor are visible, by control name, in a
 * TFrameState. ShowDistributionControls chooses the angle or separation fields from the
 * distribution. For the purely angular and purely linear distributions, it lets ShowByMounting
 * pick the horizontal, vertical or both step and quantity fields from the mounting. The Uses*
 * predicates answer the same per-axis question without touching any state.
 */
#include "clusters/distribution_controls.h"

#include <initializer_list>
#include <string_view>

#include "editing/frame_state.h"

namespace lumira {
namespace {

using TNames = std::initializer_list<std::string_view>;

// Shown names are set before hidden ones, so a name that appears in both lists ends up hidden.
void Show(TFrameState& state, TNames shown, TNames hidden) {
  for (std::string_view control : shown) state.SetVisible(control, true);
  for (std::string_view control : hidden) state.SetVisible(control, false);
}

// The quantity and step fields of one mounting; `h` and `v` name the
// distribution's own horizontal and vertical step fields.
void ShowByMounting(TFrameState& state, TArrayMounting mounting, std::string_view h, std::string_view v) {
  // Any other mounting leaves all six quantity and step fields as they were.
  switch (mounting) {
    case TArrayMounting::zeaHorizCluster:
      Show(state, {h, "HQtyNB", "LabelH"}, {"LabelV", v, "VQtyNB"});
      return;
    case TArrayMounting::zeaVertCluster:
      Show(state, {v, "VQtyNB", "LabelV"}, {"LabelH", h, "HQtyNB"});
      return;
    case TArrayMounting::zeaMatrix:
      Show(state, {v, h, "LabelV", "LabelH", "HQtyNB", "VQtyNB"}, {});
      return;
    default: return;
  }
}

}  // namespace

void ShowDistributionControls(TFrameState& state, TClusterDistribution distribution, TArrayMounting mounting) {
  switch (distribution) {
    case TClusterDistribution::zeaAngular:
      // Example: zeaAngular with zeaHorizCluster shows HAngleNB, HQtyNB and LabelH, and hides
      // LabelV, VAngleNB and VQtyNB.
      ShowByMounting(state, mounting, "HAngleNB", "VAngleNB");
      // The separation fields are hidden whatever the mounting, since the angular case passes only
      // angle fields to ShowByMounting.
      Show(state, {"RadiusNB", "LabelAngle", "LabelRadius"}, {"LabelSep", "HSpaceNB", "VSpaceNB"});
      return;
    case TClusterDistribution::zeaLinear:
      ShowByMounting(state, mounting, "HSpaceNB", "VSpaceNB");
      // Linear hides both angle fields and the radius whatever the mounting.
      Show(state, {"LabelSep"}, {"HAngleNB", "VAngleNB", "RadiusNB", "LabelAngle", "LabelRadius"});
      return;
    case TClusterDistribution::zeaAngHLinV:
      // The mixed cases ignore the mounting: both quantity fields always show, with the one angle
      // and the other axis's separation that the distribution uses.
      Show(state, {"HAngleNB", "RadiusNB", "VSpaceNB", "HQtyNB", "VQtyNB", "LabelAngle", "LabelRadius", "LabelSep"},
           {"VAngleNB", "HSpaceNB"});
      return;
    case TClusterDistribution::zeaAngVLinH:
      Show(state, {"VAngleNB", "RadiusNB", "HSpaceNB", "HQtyNB", "VQtyNB", "LabelAngle", "LabelRadius", "LabelSep"},
           {"HAngleNB", "VSpaceNB"});
      return;
  }
}

// These pair up as in the mixed cases above: zeaAngHLinV uses the horizontal angle and the
// vertical space, and zeaAngVLinH the vertical angle and the horizontal space.
bool UsesHorizontalAngle(TClusterDistribution d) {
  return d == TClusterDistribution::zeaAngular || d == TClusterDistribution::zeaAngHLinV;
}

bool UsesVerticalAngle(TClusterDistribution d) {
  return d == TClusterDistribution::zeaAngular || d == TClusterDistribution::zeaAngVLinH;
}

bool UsesHorizontalSpace(TClusterDistribution d) {
  return d == TClusterDistribution::zeaLinear || d == TClusterDistribution::zeaAngVLinH;
}

bool UsesVerticalSpace(TClusterDistribution d) {
  return d == TClusterDistribution::zeaLinear || d == TClusterDistribution::zeaAngHLinV;
}

}  // namespace lumira
