/*
 * Implements the frame's pick-point count setter and the label of its rear adapter pick points.
 */
#include "model/rig_frame_model.h"

namespace lumira {

TRigFrameModel::TRigFrameModel(const TPhysicalSpace& physicalSpace, TAcousticProject* owner)
    : TLibraryModelBase(physicalSpace, owner) {}

void TRigFrameModel::SetNPickPoints(int value) {
  // An unchanged count keeps the points as they are; a larger one appends zeroed points, a smaller
  // one drops the trailing ones.
  if (value < 0 || value == NPickPoints()) return;
  PickPoints.resize(static_cast<size_t>(value));
}

std::string TRigFrameModel::RearAdapterPickPoints() const {
  const int n = NPickPoints();
  return std::to_string(n) + " - " + std::to_string(n - 2);
}

}  // namespace lumira
