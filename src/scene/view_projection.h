#pragma once
// The projection of a camera onto a window of Width x Height pixels, and
// back: window coordinates have their origin at the top-left corner, X to
// the right and Y down. AngleOfView is the vertical angle. The depth range
// follows the camera's distance to its target (its parent's origin), so
// that a close-up and a distant view both keep their depth precision.
//
// Clip matrix: the row-vector transform scene -> clip space of OpenGL
// (X right, Y up, depth -1 at the near plane and +1 at the far one).

#include "platform/scene3d/matrix3d.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TCamera;

class TViewProjection {
public:
  static constexpr float kFarPlane = 10000.0f;

  // Sizes below one pixel count as one.
  TViewProjection(const TCamera& camera, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float NearPlane() const { return near_; }
  const TMatrix3D& View() const { return view_; }  // scene -> camera
  const TMatrix3D& Projection() const { return projection_; }
  TMatrix3D Clip() const { return view_ * projection_; }
  TPoint3D Eye() const { return eye_; }

  // Window X and Y of a scene point; Z is its depth along the view axis
  // (not positive: the point is not in front of the camera).
  TPoint3D WorldToScreen(const TPoint3D& point) const;
  // The ray from the eye through window point (x, y), in scene
  // coordinates, with a unit direction.
  void ScreenToRay(float x, float y, TPoint3D& rayPos, TPoint3D& rayDir) const;
  // Window pixels one scene unit spans at a scene point (0 behind the eye).
  float PixelsPerUnit(const TPoint3D& point) const;

private:
  int width_;
  int height_;
  float aspect_;
  float focal_;  // 1 / tan(angle / 2)
  float near_;
  TMatrix3D view_;
  TMatrix3D cameraToScene_;
  TMatrix3D projection_;
  TPoint3D eye_;
};

}  // namespace lumira
