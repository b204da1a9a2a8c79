// The four view cameras in a project file.
#include "views/camera_records.h"

#include <cmath>

#include "views/camera_rig.h"
#include "projectio/point_records.h"

namespace lumira {
namespace {

// Index i of the records array pairs kFileOrder[i] with kNames[i]. Both the writer and the reader
// use these arrays, so they must keep the same order.
constexpr std::array<TRigCamera, 4> kFileOrder = {TRigCamera::CameraSide, TRigCamera::CameraTop,
                                                  TRigCamera::Camera3D, TRigCamera::CameraFront};
constexpr std::array<const char*, 4> kNames = {"Side Camera", "Top Camera", "3D Camera", "Front Camera"};

bool Finite(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// A record counts only if its angle lies within the camera's limits, its position, turn and pivot
// are all finite, and the position's Z is non-zero.
bool DescribesACamera(const rPRJCamera& record) {
  const double angle = record.AngleOfView.Get();
  const TPoint3D position = FromRecordPoint(record.Position);
  return angle >= TCamera::kMinAngleOfView && angle <= TCamera::kMaxAngleOfView && Finite(position) &&
         position.Z != 0 && Finite(FromRecordPoint(record.Rotation)) && Finite(FromRecordPoint(record.DummyPos));
}

}  // namespace

TCameraRecords CamerasToRecords(const TCameraRig& rig) {
  TCameraRecords records{};
  for (std::size_t i = 0; i < kFileOrder.size(); ++i) {
    const TCamera& camera = rig.Camera(kFileOrder[i]);
    rPRJCamera& record = records[i];
    record.Name.SetText(kNames[i]);
    record.Position = ToRecordPoint(camera.Position());
    record.Rotation = ToRecordPoint(camera.RotationAngle());
    record.AngleOfView.Set(camera.AngleOfView());
    // Only the 3D record gets DummyPos: X from Cam3DDummyX's X turn, Y from Cam3DDummyY's Y turn,
    // and Z is 0. The other records keep the value-initialised DummyPos from records{}.
    if (kFileOrder[i] == TRigCamera::Camera3D) {
      record.DummyPos = ToRecordPoint({rig.Cam3DDummyX().RotationAngle().X, rig.Cam3DDummyY().RotationAngle().Y, 0});
    }
  }
  return records;
}

void ApplyCameraRecords(const TCameraRecords& records, TCameraRig& rig) {
  for (std::size_t i = 0; i < kFileOrder.size(); ++i) {
    const rPRJCamera& record = records[i];
    // A rejected record leaves its camera untouched, while the remaining records still load.
    if (!DescribesACamera(record)) continue;
    TCamera& camera = rig.Camera(kFileOrder[i]);
    camera.SetPosition(FromRecordPoint(record.Position));
    camera.SetRotationAngle(FromRecordPoint(record.Rotation));
    camera.SetAngleOfView(static_cast<float>(record.AngleOfView.Get()));
    if (kFileOrder[i] == TRigCamera::Camera3D) {
      // Only X and Y of DummyPos are read back, which matches what CamerasToRecords writes.
      const TPoint3D orbit = FromRecordPoint(record.DummyPos);
      rig.Cam3DDummyX().SetRotationAngleX(orbit.X);
      rig.Cam3DDummyY().SetRotationAngleY(orbit.Y);
    }
  }
}

}  // namespace lumira
