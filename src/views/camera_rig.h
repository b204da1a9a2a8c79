#pragma once
// The four cameras of the viewport with their dummies and lights:
//   Cam3DDummyY (330 deg about Y) > Cam3DDummyX (330 deg about X) > Camera3D
//   (with a point light); orbiting turns the two dummies, moving
//   Cam3DDummyY moves the 3D camera's target.
//   CamSideDummy > CameraSide, CamTopDummy (270 deg about X) > CameraTop,
//   CamFrontDummy (270 deg about Y) > CameraFront, each with a directional
//   light.
// A fifth light of the scene, Light4, stands at the root, off until the
// developer tab tunes it.
// The nodes live under the parent given to the constructor (the viewport's
// scene root), which owns them.

#include "scene/camera.h"
#include "scene/light.h"
#include "views/view_setup.h"
#include "platform/scene3d/dummy.h"

#include <array>

namespace lumira {

class TCameraRig {
public:
  static constexpr float kCam3DDummyAngle = 330.0f;

  explicit TCameraRig(TControl3D& parent);
  TCameraRig(const TCameraRig&) = delete;
  TCameraRig& operator=(const TCameraRig&) = delete;

  TCamera& Camera(TRigCamera which) const;
  // The dummy holding a camera (for the 3D camera, its target Cam3DDummyY).
  TDummy& TargetDummy(TRigCamera which) const;
  TDummy& Cam3DDummyX() const { return *cam3DDummyX_; }
  TDummy& Cam3DDummyY() const { return *cam3DDummyY_; }
  TLight& Light(TRigCamera which) const;
  TLight& Light4() const { return *light4_; }
  // Light3D, LightSide, LightTop, LightFront and Light4.
  std::array<TLight*, 5> Lights() const;

  // The two orbit dummies of the 3D camera back to 330 degrees.
  void ResetOrbit();

private:
  struct TSlot {
    TDummy* Dummy = nullptr;
    TCamera* Camera = nullptr;
    TLight* Light = nullptr;
  };
  TSlot MakeSlot(TControl3D& parent, const char* dummyName, const char* cameraName, TLightType light);
  const TSlot& Slot(TRigCamera which) const;

  TDummy* cam3DDummyY_ = nullptr;
  TDummy* cam3DDummyX_ = nullptr;
  TSlot threeD_;
  TSlot top_;
  TSlot side_;
  TSlot front_;
  TLight* light4_ = nullptr;
};

}  // namespace lumira
