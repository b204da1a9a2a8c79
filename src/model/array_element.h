#pragma once
// The scene elements of a line array other than cabinets: rigging frames,
// spacer dummies and the direction joints between consecutive elements.
// They carry absolute rotations in radians that follow their parent and
// pass every change on to their children, and a map-cell position that
// counts down from the top of the venue.

#include <memory>

#include "model/rig_frame_model.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TCabArray;
class TPhysicalSpace;

class TArrayElement : public TZeControl3D {
public:
  TArrayElement(TPhysicalSpace& physicalSpace, TAcousticProject* owner);
  std::string_view ClassName() const override { return "TArrayElement"; }

  // Position, rotation centre and rotation (0, 0, 0) with the project's
  // events held off; the radian fields 0.
  virtual void Reset();

  double Xp() const { return FXp; }
  double Yp() const { return FYp; }
  double Zp() const { return FZp; }

  double AbsoluteRotationRadX() const { return FAbsRot[0]; }
  double AbsoluteRotationRadY() const { return FAbsRot[1]; }
  double AbsoluteRotationRadZ() const { return FAbsRot[2]; }
  double AbsoluteRotationRad(int axis) const { return FAbsRot[axis]; }
  // Store a changed value (a NaN counts as a change) and pass it on to the
  // children on the same axis.
  void SetAbsoluteRotationRadX(double value) { SetAbsoluteRotationRad(0, value); }
  void SetAbsoluteRotationRadY(double value) { SetAbsoluteRotationRad(1, value); }
  void SetAbsoluteRotationRadZ(double value) { SetAbsoluteRotationRad(2, value); }
  void SetAbsoluteRotationRad(int axis, double value);
  double RelativeRotationRad(int axis) const { return FRelRot[axis]; }
  // Degrees.
  double AbsoluteRotationX() const;
  double AbsoluteRotationY() const;
  double AbsoluteRotationZ() const;

  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }

  TCabArray* MyCabArray = nullptr;
  int ArrayElementID = 0;
  TControl3D* GraphicalObject = nullptr;  // the main window's 3D object

  void RecalcAbsolute() override;
  void RotationChanged() override;
  void RotateXChanged() override;
  void RotateYChanged() override;
  void RotateZChanged() override;

private:
  void RelativeFromAngles(bool x, bool y, bool z);
  void AbsoluteFromParent(bool x, bool y, bool z);
  bool EventsHeldOff() const;

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  double FXp = 0, FYp = 0, FZp = 0;
  double FAbsRot[3] = {0, 0, 0};
  double FRelRot[3] = {0, 0, 0};
};

// A spacer element of a chain, or the direction joint between two
// consecutive elements.
class TZeDummy final : public TArrayElement {
public:
  TZeDummy(TPhysicalSpace& physicalSpace, TAcousticProject* owner);
  std::string_view ClassName() const override { return "TZeDummy"; }
  // Also a box of no size.
  void Reset() override;

protected:
  bool DoRayCastIntersect(const TPoint3D&, const TPoint3D&, TPoint3D&) override { return false; }
};

// A rigging frame (fly bar, stack base, adapter) built on a library frame
// model.
class TRiggingFrame final : public TArrayElement {
public:
  TRiggingFrame(TPhysicalSpace& physicalSpace, std::shared_ptr<TRigFrameModel> frameModel, TAcousticProject* owner);
  std::string_view ClassName() const override { return "TRiggingFrame"; }

  const std::shared_ptr<TRigFrameModel>& Model() const { return FModel; }
  // A frame that already belongs to an array is reset.
  void SetModel(std::shared_ptr<TRigFrameModel> value);
  // Moves the frame onto a fresh copy of its model (a library rescan)
  // where it stands.
  void RelinkModel(std::shared_ptr<TRigFrameModel> value) {
    if (value) FModel = std::move(value);
  }
  bool Active() const { return FActive; }

  // The pick point (counted from 1) nearest to the given scene point in the
  // horizontal plane; -1 when the point lies more than 3 cm beyond the first
  // or the last pick point, or the model has none.
  int GetClosestPickPoint(const TPoint3D& gravityPoint) const;
  // A model point (metres, Y up) carried into the scene by this frame's
  // absolute rotations and position.
  TPoint3D ScenePoint(const TPoint3D& modelPoint) const;

  double FTopAnchorAngleRad = 0, FBotAnchorAngleRad = 0;
  double FTopAnchorY = 0, FTopAnchorX = 0, FBotAnchorY = 0, FBotAnchorX = 0;

private:
  std::shared_ptr<TRigFrameModel> FModel;
  bool FActive = false;
};

// Passes a changed absolute rotation of `control` (radians, one axis) to
// its children: frames, dummies and cabinets take their relative rotation
// plus `value` through their setters, so it travels down the chain.
void PropagateRotation(TControl3D& control, int axis, double value);

// A model point (metres, Y up) of an element as a scene point: Y negated,
// turned about Z and then about Y by the absolute rotations (degrees), then
// moved by the absolute position. Single precision, as the scene.
TPoint3D ElementScenePoint(const TPoint3D& modelPoint, double absRotZDeg, double absRotYDeg,
                           const TPoint3D& absolutePosition);

}  // namespace lumira
