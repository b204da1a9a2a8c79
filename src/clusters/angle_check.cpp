/*
 * Finds the sizes a cabinet must clear and raises an angular step until the chord between
 * neighbours on the sphere reaches that size.
 */
#include "clusters/angle_check.h"

#include <cmath>

#include "model/cab_model.h"
#include "model/cluster.h"
#include "platform/angles.h"

namespace lumira {
namespace {
constexpr double kStep = 0.01;
constexpr double kHighestStart = 89.0;

}  // namespace

TAngleCheckSizes AngleCheckSizes(double depth, double height, bool asDefault, double radius) {
  // In the default placement the horizontal size is the depth and the vertical one the height; a
  // turned cabinet swaps them.
  TAngleCheckSizes sizes{asDefault ? depth : height, asDefault ? height : depth};
  // Radius 2 gives a 0.03 m margin and radius 8 gives none; beyond 8 the margin is negative and
  // lengthens the size.
  const double margin = 0.04 - 0.005 * radius;
  // Only the smaller size is shortened, and the horizontal one on a tie.
  if (sizes.H <= sizes.V) {
    sizes.H -= margin;
  } else {
    sizes.V -= margin;
  }
  return sizes;
}

TAngleCheckSizes AngleCheckSizes(const TCluster& cluster) {
  const TCabModel* model = cluster.Model().get();
  if (model == nullptr) return {};
  return AngleCheckSizes(model->Depth, model->Height, cluster.Orientation() == model->DefaultPlacement,
                         cluster.AngularRadius());
}

// The distance from (r, 0, 0) to (r cos a, 0, -r sin a).
float AngleChord(float radius, double degrees) {
  const float a = static_cast<float>(degrees * kDegToRad);
  const float dx = radius - radius * std::cos(a);
  const float dz = radius * std::sin(a);
  return std::sqrt(dx * dx + dz * dz);
}

double FittingAngleStep(double degrees, float radius, double size) {
  bool fits = false;
  do {
    fits = AngleChord(radius, degrees) >= size;
    if (!fits) degrees += kStep;
  } while (!fits && degrees <= kHighestStart);
  return degrees;
}

}  // namespace lumira
