#pragma once
// Which distribution fields of the cluster editor are shown: the
// quantities, separations, angle steps and radius that the cluster's
// distribution and mounting use, with their labels. Fields a case does
// not name keep their visibility.

#include "model/cluster.h"

namespace lumira {

class TFrameState;

void ShowDistributionControls(TFrameState& state, TClusterDistribution distribution, TArrayMounting mounting);

// Whether the distribution places the cabinets on a sphere horizontally
// (its horizontal angle step counts) and vertically.
bool UsesHorizontalAngle(TClusterDistribution distribution);
bool UsesVerticalAngle(TClusterDistribution distribution);
// Whether it spaces the cabinets linearly in rows (horizontal separation)
// and in columns (vertical separation).
bool UsesHorizontalSpace(TClusterDistribution distribution);
bool UsesVerticalSpace(TClusterDistribution distribution);

}  // namespace lumira
