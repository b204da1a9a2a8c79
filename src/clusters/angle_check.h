#pragma once
// The cluster editor's angle check: an angular step between neighbouring
// cabinets is raised, in hundredths of a degree, until the chord between
// two cabinets on the cluster's sphere reaches the cabinet's size, so the
// cabinets never overlap. The size is the cabinet's depth (horizontally)
// or height (vertically) as the cluster turns it, the smaller of the two
// shortened by a margin that shrinks as the radius grows.

namespace lumira {

class TCluster;

// The sizes the horizontal and vertical steps must clear, in metres.
struct TAngleCheckSizes {
  double H = 0.0;
  double V = 0.0;
};

// Sizes of a cabinet of `depth` x `height` standing in its model's
// default placement (`asDefault`) or turned, on a sphere of `radius`.
TAngleCheckSizes AngleCheckSizes(double depth, double height, bool asDefault, double radius);
// The same for the cluster's model, orientation and radius (zero sizes
// without a model).
TAngleCheckSizes AngleCheckSizes(const TCluster& cluster);

// The distance between two cabinets `degrees` apart on a sphere of
// `radius`, in single precision.
float AngleChord(float radius, double degrees);

// The step from `degrees` on: raised by 0.01 while its chord is shorter
// than `size`, stopping once it exceeds 89 degrees. A step that already
// fits is kept; a negative one climbs through zero.
double FittingAngleStep(double degrees, float radius, double size);

}  // namespace lumira
