/*
 * Keeps the rotations of the frames and dummies of a line array in step with their parents and
 * children, and turns their positions into map cells. A change of the control's angles is turned
 * into wrapped relative radians, then the parent's absolute radians (from an element or a cabinet)
 * are added to give the element's absolute. Each absolute that changes is pushed down to the
 * children through PropagateRotation. Frames project their model's pick points into the scene to
 * find the one nearest a centre of gravity.
 */
#include "model/array_element.h"

#include <cmath>

#include "dsp/phase_wrap.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/events_hold.h"
#include "platform/angles.h"

namespace lumira {

namespace {

// The control's angle in degrees, wrapped by WrapAngle180, as radians.
double RelativeFromDegrees(float degrees) { return WrapAngle180(degrees) * kDegToRad; }

}  // namespace

TPoint3D ElementScenePoint(const TPoint3D& modelPoint, double absRotZDeg, double absRotYDeg,
                           const TPoint3D& absolutePosition) {
  // Only the Y axis is flipped; the product is taken row-vector style, so the Z turn comes before
  // the Y turn, and no X rotation is used.
  const TPoint3D q{modelPoint.X, -modelPoint.Y, modelPoint.Z};
  const TMatrix3D rz = TMatrix3D::CreateRotationZ(static_cast<float>(absRotZDeg * kDegToRad));
  const TMatrix3D ry = TMatrix3D::CreateRotationY(static_cast<float>(absRotYDeg * kDegToRad));
  return (q * rz) * ry + absolutePosition;
}

void PropagateRotation(TControl3D& control, int axis, double value) {
  // Children of any other type are skipped. An element's setter calls this function again for its
  // own children, so the sum travels down the chain and stops at any element whose absolute does
  // not change.
  for (size_t i = 0; i < control.ChildrenCount(); ++i) {
    TControl3D* child = control.Child(i);
    if (auto* element = dynamic_cast<TArrayElement*>(child)) {
      element->SetAbsoluteRotationRad(axis, element->RelativeRotationRad(axis) + value);
    } else if (auto* cab = dynamic_cast<TCabinet*>(child)) {
      if (axis == 0) cab->SetAbsoluteRotationRadX(cab->RelativeRotationRadX() + value);
      if (axis == 1) cab->SetAbsoluteRotationRadY(cab->RelativeRotationRadY() + value);
      if (axis == 2) cab->SetAbsoluteRotationRadZ(cab->RelativeRotationRadZ() + value);
    }
  }
}

// --- TArrayElement -------------------------------------------------------------

TArrayElement::TArrayElement(TPhysicalSpace& physicalSpace, TAcousticProject* owner)
    : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {}

void TArrayElement::Reset() {
  // While this hold lives, RotateXChanged and RotateYChanged return at once; the radian fields are
  // then zeroed directly, so no zero is pushed to the children.
  TEventsHold off(FMyAcousticProject);
  SetPosition({0, 0, 0});
  SetRotationCenter({0, 0, 0});
  SetRotationAngle({0, 0, 0});
  for (int a = 0; a < 3; ++a) {
    FAbsRot[a] = 0;
    FRelRot[a] = 0;
  }
}

void TArrayElement::SetAbsoluteRotationRad(int axis, double value) {
  // A NaN never equals itself, so it counts as a change.
  if (FAbsRot[axis] == value) return;
  FAbsRot[axis] = value;
  // An unchanged value has returned above, so unchanged branches are not walked.
  PropagateRotation(*this, axis, value);
}

double TArrayElement::AbsoluteRotationX() const { return FAbsRot[0] * kRadToDeg; }
double TArrayElement::AbsoluteRotationY() const { return FAbsRot[1] * kRadToDeg; }
double TArrayElement::AbsoluteRotationZ() const { return FAbsRot[2] * kRadToDeg; }

bool TArrayElement::EventsHeldOff() const {
  return FMyAcousticProject != nullptr && !FMyAcousticProject->EventsEnabled();
}

void TArrayElement::RelativeFromAngles(bool x, bool y, bool z) {
  if (x) FRelRot[0] = RelativeFromDegrees(RotationAngle().X);
  if (y) FRelRot[1] = RelativeFromDegrees(RotationAngle().Y);
  if (z) FRelRot[2] = RelativeFromDegrees(RotationAngle().Z);
}

void TArrayElement::AbsoluteFromParent(bool x, bool y, bool z) {
  const bool axes[3] = {x, y, z};
  // Element 1 takes its relative rotation as its absolute, whatever its parent carries.
  if (ArrayElementID == 1) {
    for (int a = 0; a < 3; ++a) {
      if (axes[a]) SetAbsoluteRotationRad(a, FRelRot[a]);
    }
    return;
  }
  double parentAbs[3];
  if (const auto* element = dynamic_cast<const TArrayElement*>(Parent())) {
    for (int a = 0; a < 3; ++a) parentAbs[a] = element->AbsoluteRotationRad(a);
  } else if (const auto* cab = dynamic_cast<const TCabinet*>(Parent())) {
    parentAbs[0] = cab->AbsoluteRotationRadX();
    parentAbs[1] = cab->AbsoluteRotationRadY();
    parentAbs[2] = cab->AbsoluteRotationRadZ();
  } else {
    return;  // no parent, or one that carries no rotation of its own
  }
  // Example: a relative 0.1 rad under a parent at 0.2 rad gives 0.3 rad, which the setter then
  // passes to the children.
  for (int a = 0; a < 3; ++a) {
    if (axes[a]) SetAbsoluteRotationRad(a, FRelRot[a] + parentAbs[a]);
  }
}

void TArrayElement::RotationChanged() {
  // The relative comes first because the absolute is built from it; unlike RotateXChanged and
  // RotateYChanged, this and RotateZChanged also run while events are held off.
  RelativeFromAngles(true, true, true);
  AbsoluteFromParent(true, true, true);
  TZeControl3D::RotationChanged();
}

void TArrayElement::RotateXChanged() {
  if (EventsHeldOff()) return;
  RelativeFromAngles(true, false, false);
  AbsoluteFromParent(true, false, false);
  TZeControl3D::RotateXChanged();
}

void TArrayElement::RotateYChanged() {
  if (EventsHeldOff()) return;
  RelativeFromAngles(false, true, false);
  AbsoluteFromParent(false, true, false);
  TZeControl3D::RotateYChanged();
}

void TArrayElement::RotateZChanged() {
  RelativeFromAngles(false, false, true);
  AbsoluteFromParent(false, false, true);
  TZeControl3D::RotateZChanged();
}

void TArrayElement::RecalcAbsolute() {
  // The base call comes first so AbsolutePosition is current. Each coordinate in metres is divided
  // by PixelToMeters, with Y first shifted by VenueHeightVer: a height of 10, a Y of -2 and 0.5
  // give FYp 16.
  TZeControl3D::RecalcAbsolute();
  const TPoint3D p = AbsolutePosition();
  const double px = FPhysicalSpace.PixelToMeters();
  FXp = p.X / px;
  FYp = (FPhysicalSpace.VenueHeightVer() + p.Y) / px;
  FZp = p.Z / px;
}

// --- TZeDummy ---------------------------------------------------------------------

TZeDummy::TZeDummy(TPhysicalSpace& physicalSpace, TAcousticProject* owner) : TArrayElement(physicalSpace, owner) {
  // Inside this constructor the call resolves to TZeDummy::Reset, so the box is sized 0 as well.
  Reset();
}

void TZeDummy::Reset() {
  TArrayElement::Reset();
  SetWidth(0);
  SetHeight(0);
  SetDepth(0);
}

// --- TRiggingFrame ------------------------------------------------------------------

TRiggingFrame::TRiggingFrame(TPhysicalSpace& physicalSpace, std::shared_ptr<TRigFrameModel> frameModel,
                             TAcousticProject* owner)
    : TArrayElement(physicalSpace, owner) {
  SetModel(std::move(frameModel));
  // SetModel cannot reset here because MyCabArray is still null, so the reset is made explicitly
  // once the model is in place.
  Reset();
}

void TRiggingFrame::SetModel(std::shared_ptr<TRigFrameModel> value) {
  if (value == FModel) return;
  FModel = std::move(value);
  if (MyCabArray != nullptr) Reset();
}

TPoint3D TRiggingFrame::ScenePoint(const TPoint3D& modelPoint) const {
  return ElementScenePoint(modelPoint, AbsoluteRotationZ(), AbsoluteRotationY(), AbsolutePosition());
}

int TRiggingFrame::GetClosestPickPoint(const TPoint3D& gravityPoint) const {
  if (!FModel || FModel->PickPoints.empty()) return -1;
  const auto horizontal = [&](const TRigFrameModel::TPickPoint& p) {
    const TPoint3D s = ScenePoint({p.X, p.Y, p.Z});
    return TPoint3D{s.X, 0, s.Z}.Distance({gravityPoint.X, 0, gravityPoint.Z});
  };
  // Pick points are counted from 1, and a tie keeps the earlier one. Example: distances 0.05, 0.10
  // and 0.20 pick point 1, which gives -1 because it lies past 0.03; an inner pick point is
  // returned at any distance.
  const int n = FModel->NPickPoints();
  int best = 1;
  float d = horizontal(FModel->PickPoints[0]);
  for (int i = 2; i <= n; ++i) {
    const float di = horizontal(FModel->PickPoints[static_cast<size_t>(i - 1)]);
    if (di < d) {
      d = di;
      best = i;
    }
  }
  // Beyond the span of the pick points the array cannot be flown balanced.
  if ((best == 1 || best == n) && d > 0.03f) return -1;
  return best;
}

}  // namespace lumira
