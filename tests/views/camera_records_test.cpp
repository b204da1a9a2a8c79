// The view cameras through their project records: each camera and the 3D
// view's orbit come back, and records that describe no camera (older files
// keep zeros, damaged ones hold no numbers) leave the cameras as they are.
#include "views/camera_records.h"

#include <gtest/gtest.h>

#include <limits>

#include "views/camera_rig.h"
#include "platform/scene3d/dummy.h"

namespace lumira {
namespace {

// The records come in the order side, top, 3D, front; the 3D record carries the orbit dummies'
// angles in DummyPos, and the side record's is zero.
TEST(CameraRecords, EveryCameraAndTheOrbitComeBack) {
  TDummy root;
  TCameraRig rig(root);
  rig.Camera(TRigCamera::CameraSide).SetPosition({1, 2, -30});
  rig.Camera(TRigCamera::CameraTop).SetAngleOfView(20);
  rig.Camera(TRigCamera::Camera3D).SetPosition({0.5f, -1, -45});
  rig.Camera(TRigCamera::Camera3D).SetRotationAngle({0, 180, 0});
  rig.Camera(TRigCamera::CameraFront).SetPosition({-3, 0, -12});
  rig.Cam3DDummyX().SetRotationAngleX(300);
  rig.Cam3DDummyY().SetRotationAngleY(45);
  const TCameraRecords records = CamerasToRecords(rig);
  EXPECT_EQ(records[0].Name.Text(), "Side Camera");
  EXPECT_EQ(records[2].Name.Text(), "3D Camera");
  EXPECT_EQ(records[2].DummyPos.Y.Get(), 45.0f);
  EXPECT_EQ(records[0].DummyPos.X.Get(), 0.0f);

  TDummy otherRoot;
  TCameraRig other(otherRoot);
  // A fresh rig on another root, so every value checked must have come from the records.
  ApplyCameraRecords(records, other);
  for (TRigCamera which : {TRigCamera::CameraSide, TRigCamera::CameraTop, TRigCamera::Camera3D,
                           TRigCamera::CameraFront}) {
    EXPECT_EQ(other.Camera(which).Position(), rig.Camera(which).Position());
    EXPECT_EQ(other.Camera(which).RotationAngle(), rig.Camera(which).RotationAngle());
    EXPECT_EQ(other.Camera(which).AngleOfView(), rig.Camera(which).AngleOfView());
  }
  EXPECT_EQ(other.Cam3DDummyX().RotationAngle().X, 300.0f);
  EXPECT_EQ(other.Cam3DDummyY().RotationAngle().Y, 45.0f);
}

TEST(CameraRecords, RecordsThatDescribeNoCameraLeaveItAsItIs) {
  TDummy root;
  TCameraRig rig(root);
  rig.Camera(TRigCamera::Camera3D).SetPosition({0, 0, -40});
  TCameraRecords records = CamerasToRecords(rig);
  // Each record is spoiled in a different way, so each rule for rejecting a record is checked on
  // its own camera.
  records[0] = rPRJCamera{};  // all zeros
  // The top camera's Z is set to 0, which puts it on its own target.
  records[1].Position.Z.Set(0);  // on its own target
  records[2].AngleOfView.Set(45);
  // The 3D record keeps a normal angle of view but gets a NaN rotation.
  records[2].Rotation.X.Set(std::numeric_limits<float>::quiet_NaN());
  // The front record gets an angle of view of 200.
  records[3].AngleOfView.Set(200);
  TDummy otherRoot;
  TCameraRig other(otherRoot);
  for (TRigCamera which : {TRigCamera::CameraSide, TRigCamera::CameraTop, TRigCamera::Camera3D,
                           TRigCamera::CameraFront}) {
    // Known positions set beforehand, so any camera the apply step touched would show a different
    // one.
    other.Camera(which).SetPosition({7, 7, -7});
  }
  ApplyCameraRecords(records, other);
  for (TRigCamera which : {TRigCamera::CameraSide, TRigCamera::CameraTop, TRigCamera::Camera3D,
                           TRigCamera::CameraFront}) {
    EXPECT_EQ(other.Camera(which).Position(), (TPoint3D{7, 7, -7}));
  }
  // The orbit keeps the rig's default angle because the 3D record was rejected as a whole.
  EXPECT_EQ(other.Cam3DDummyY().RotationAngle().Y, TCameraRig::kCam3DDummyAngle);
}

}  // namespace
}  // namespace lumira
