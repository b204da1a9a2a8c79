/*
 * Builds the viewport's camera rig under the given parent and hands out its parts. MakeSlot makes
 * each slot as a chain of dummy, camera and light. The 3D slot is built under an extra
 * Cam3DDummyY, so its own dummy becomes Cam3DDummyX, and the slot's Dummy is then repointed to
 * Cam3DDummyY. Camera, TargetDummy and Light all go through Slot.
 */
#include "views/camera_rig.h"

#include <memory>
#include <string>
#include <string_view>

#include "views/zoom_rules.h"

namespace lumira {
namespace {

// "Camera3D" carries "Light3D", "CameraSide" "LightSide", and so on.
std::string LightName(std::string_view cameraName) {
  // Drops as many leading characters as "Camera" has, so every name passed in must begin with it,
  // as the names given in this file do.
  return "Light" + std::string(cameraName.substr(std::string_view("Camera").size()));
}

}  // namespace

TCameraRig::TCameraRig(TControl3D& parent) {
  cam3DDummyY_ = parent.AddObject(std::make_unique<TDummy>());
  cam3DDummyY_->SetName("Cam3DDummyY");
  // MakeSlot puts the new dummy, camera and light under Cam3DDummyY.
  threeD_ = MakeSlot(*cam3DDummyY_, "Cam3DDummyX", "Camera3D", TLightType::Point);
  // The slot's dummy must be saved as Cam3DDummyX before Dummy is repointed; otherwise nothing
  // would reach it.
  cam3DDummyX_ = threeD_.Dummy;
  threeD_.Dummy = cam3DDummyY_;
  // ResetOrbit uses both dummy pointers, so it can only run once both are set.
  ResetOrbit();

  side_ = MakeSlot(parent, "CamSideDummy", "CameraSide", TLightType::Directional);
  top_ = MakeSlot(parent, "CamTopDummy", "CameraTop", TLightType::Directional);
  top_.Dummy->SetRotationAngleX(270.0f);
  front_ = MakeSlot(parent, "CamFrontDummy", "CameraFront", TLightType::Directional);
  front_.Dummy->SetRotationAngleY(270.0f);

  // Light4 hangs directly under the parent in no slot and starts disabled.
  light4_ = parent.AddObject(std::make_unique<TLight>(nullptr, TLightType::Directional));
  light4_->SetName("Light4");
  light4_->SetEnabled(false);

  threeD_.Camera->SetAngleOfView(kCamera3DAngleOfView);
  // The three 2D cameras share one angle of view, which differs from the 3D camera's.
  for (const TSlot* s : {&top_, &side_, &front_}) s->Camera->SetAngleOfView(kCamera2DAngleOfView);
}

TCameraRig::TSlot TCameraRig::MakeSlot(TControl3D& parent, const char* dummyName, const char* cameraName,
                                       TLightType light) {
  TSlot s;
  s.Dummy = parent.AddObject(std::make_unique<TDummy>());
  s.Dummy->SetName(dummyName);
  s.Camera = s.Dummy->AddObject(std::make_unique<TCamera>());
  s.Camera->SetName(cameraName);
  s.Light = s.Camera->AddObject(std::make_unique<TLight>(nullptr, light));
  s.Light->SetName(LightName(cameraName));
  return s;
}

std::array<TLight*, 5> TCameraRig::Lights() const {
  return {threeD_.Light, side_.Light, top_.Light, front_.Light, light4_};
}

const TCameraRig::TSlot& TCameraRig::Slot(TRigCamera which) const {
  switch (which) {
    case TRigCamera::CameraTop: return top_;
    case TRigCamera::CameraSide: return side_;
    case TRigCamera::CameraFront: return front_;
    case TRigCamera::Camera3D: break;
  }
  // Camera3D, and any value not listed above, reaches the 3D slot.
  return threeD_;
}

TCamera& TCameraRig::Camera(TRigCamera which) const { return *Slot(which).Camera; }
TDummy& TCameraRig::TargetDummy(TRigCamera which) const { return *Slot(which).Dummy; }
TLight& TCameraRig::Light(TRigCamera which) const { return *Slot(which).Light; }

void TCameraRig::ResetOrbit() {
  cam3DDummyY_->SetRotationAngleY(kCam3DDummyAngle);
  cam3DDummyX_->SetRotationAngleX(kCam3DDummyAngle);
}

}  // namespace lumira
