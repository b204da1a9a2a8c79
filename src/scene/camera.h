#pragma once
// TCamera: the eye of a viewport. It looks along its local +Z axis with
// its local +X to the right of the picture and +Y down (the scene's axes),
// so a camera at (0, 0, -d) under a turned dummy looks at the dummy's
// origin (its target) from distance d. A camera zoomed through its target
// (local Z > 0) turns round and keeps facing it, so a zoom figure past the
// target never shows the empty side of the scene. AngleOfView is the
// vertical angle, in degrees.
// Cameras draw nothing and are never picked.

#include "platform/scene3d/control3d.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

class TCamera : public TControl3D {
public:
  static constexpr float kMinAngleOfView = 1.0f;
  static constexpr float kMaxAngleOfView = 179.0f;

  explicit TCamera(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TCamera"; }

  float AngleOfView() const { return angleOfView_; }
  // Clamped to 1..179 degrees; repaints when it changes.
  void SetAngleOfView(float degrees);
  // The frame the camera sees from: its absolute matrix, turned half round
  // about its own Y axis while it stands beyond its target.
  TMatrix3D ViewFrame() const;

protected:
  bool DoRayCastIntersect(const TPoint3D&, const TPoint3D&, TPoint3D&) override { return false; }

private:
  float angleOfView_ = 45.0f;
};

}  // namespace lumira
