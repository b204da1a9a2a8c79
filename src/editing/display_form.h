#pragma once
// How the editors show the scene's numbers to the user. The user's X is
// the scene's X, the user's Y (depth) is the scene's Z and the user's Z
// (height) is the scene's -Y: a position is shown as (X, -Y, Z) of the
// scene position. Rotations of sources are shown negated and folded into
// (-180, 180], and a typed rotation is stored negated.

#include <cstdint>

#include "editing/number_edit.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

enum class TUserAxis : std::uint8_t { X, Y, Z };

// The coordinate the user sees on `axis` of a scene position.
inline double ShownCoordinate(const TPoint3D& scene, TUserAxis axis) {
  switch (axis) {
    case TUserAxis::X: return scene.X;
    case TUserAxis::Y: return scene.Z;
    case TUserAxis::Z: return -static_cast<double>(scene.Y);
  }
  return 0.0;
}

// The scene position with the user's coordinate on `axis` replaced.
inline TPoint3D WithShownCoordinate(TPoint3D scene, TUserAxis axis, double shown) {
  switch (axis) {
    case TUserAxis::X: scene.X = static_cast<float>(shown); break;
    case TUserAxis::Y: scene.Z = static_cast<float>(shown); break;
    case TUserAxis::Z: scene.Y = static_cast<float>(-shown); break;
  }
  return scene;
}

inline double ShownRotation(double stored) { return NormalizeAngle180(-stored); }
inline double StoredRotation(double shown) { return -shown; }

}  // namespace lumira
