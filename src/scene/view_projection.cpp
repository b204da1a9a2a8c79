/*
 * Builds, from a camera and a window size, the view matrix, an OpenGL-style perspective matrix and
 * the values the window mappings share; WorldToScreen and ScreenToRay are inverse mappings through
 * the same focal length and aspect.
 */
#include "scene/view_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/camera.h"

namespace lumira {
namespace {

// A hundredth of the distance to the target, within 0.01 .. 1 unit.
float NearPlaneFor(const TCamera& camera) {
  // Example: a camera 500 units out gives 5, clamped to 1; one 0.5 units out gives 0.01.
  return std::clamp(camera.Position().Length() / 100.0f, 0.01f, 1.0f);
}

}  // namespace

TViewProjection::TViewProjection(const TCamera& camera, int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      aspect_(static_cast<float>(width_) / static_cast<float>(height_)),
      focal_(static_cast<float>(1.0 / std::tan(camera.AngleOfView() * std::numbers::pi / 360.0))),
      near_(NearPlaneFor(camera)),
      view_(camera.ViewFrame().Inverse()),
      cameraToScene_(camera.ViewFrame()),
      eye_(camera.AbsolutePosition()) {
  // These map depth near_ to -1 and kFarPlane to +1 after division by w: a * near + b equals
  // -near.
  const float a = (kFarPlane + near_) / (kFarPlane - near_);
  const float b = -2.0f * kFarPlane * near_ / (kFarPlane - near_);
  projection_(0, 0) = focal_ / aspect_;
  projection_(1, 1) = -focal_;  // the scene's Y runs down, OpenGL's up
  projection_(2, 2) = a;
  projection_(3, 2) = b;
  projection_(2, 3) = 1.0f;  // w = depth along the view axis
}

TPoint3D TViewProjection::WorldToScreen(const TPoint3D& point) const {
  const TPoint3D v = view_.TransformPoint(point);
  // A point in the eye's plane has no projection; the origin is returned with depth 0.
  if (v.Z == 0.0f) return {0.0f, 0.0f, 0.0f};
  const double ndcX = double(focal_) / aspect_ * v.X / v.Z;
  const double ndcY = double(focal_) * v.Y / v.Z;  // downwards, like the window
  return {static_cast<float>((ndcX + 1.0) * 0.5 * width_), static_cast<float>((ndcY + 1.0) * 0.5 * height_), v.Z};
}

void TViewProjection::ScreenToRay(float x, float y, TPoint3D& rayPos, TPoint3D& rayDir) const {
  const double ndcX = 2.0 * x / width_ - 1.0;
  const double ndcY = 2.0 * y / height_ - 1.0;  // downwards
  const TPoint3D local(static_cast<float>(ndcX * aspect_ / focal_), static_cast<float>(ndcY / focal_), 1.0f);
  rayPos = eye_;
  rayDir = cameraToScene_.TransformDirection(local).Normalize();
}

float TViewProjection::PixelsPerUnit(const TPoint3D& point) const {
  const float depth = view_.TransformPoint(point).Z;
  if (!(depth > 0.0f)) return 0.0f;
  // Example: 600 pixels high, 60 degree view (focal 1.732), depth 10 gives 52 pixels per unit.
  return 0.5f * static_cast<float>(height_) * focal_ / depth;
}

}  // namespace lumira
