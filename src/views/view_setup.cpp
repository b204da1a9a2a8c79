/*
 * Builds the fixed setup of each of the four views once and hands it out by reference. Each Make
 * function starts from the struct's defaults. The three flat views go through MakeFlat and then
 * set their own view and input rotations, grids and input plane. ViewSetup makes all four on its
 * first call, and any view value the switch does not match falls to the 3D setup.
 */
#include "views/view_setup.h"

#include <numbers>

namespace lumira {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// The 3D view keeps every default: all-axis move mask, identity matrices, the ±700 zoom range,
// horizontal grid, top input plane, no offset box and orbiting allowed.
TViewSetup MakeThreeD() {
  TViewSetup s;
  s.View = TViewType::zeaThreeDView;
  return s;
}

// What the three flat views share: a fixed camera that pans in the view's
// plane, the wider zoom range and no orbiting.
TViewSetup MakeFlat(TViewType view, TRigCamera camera, TPoint3D moveMask, TOffsetBox offsetBox) {
  TViewSetup s;
  s.View = view;
  s.Camera = camera;
  s.MoveMask = moveMask;
  s.ZoomMin = -1500.0;
  s.ZoomMax = 1500.0;
  s.OffsetBox = offsetBox;
  s.CamRotEnabled = false;
  return s;
}

TViewSetup MakeTop() {
  TViewSetup s = MakeFlat(TViewType::zeaTopView, TRigCamera::CameraTop, {1.0f, 0.0f, 1.0f},
                          TOffsetBox::Height);
  // Only the view is turned a quarter turn about X; the input matrix stays identity, and the
  // horizontal grid and top input plane are kept.
  s.RotationViewMatrix = TMatrix3D::CreateRotationX(kHalfPi);
  return s;
}

TViewSetup MakeSide() {
  TViewSetup s = MakeFlat(TViewType::zeaSideView, TRigCamera::CameraSide, {1.0f, 1.0f, 0.0f},
                          TOffsetBox::Depth);
  s.InputRotMatrix = TMatrix3D::CreateRotationX(-kHalfPi);
  s.HorizontalGridShown = false;
  s.VerticalGridShown = true;
  s.VisibleInputPlane = TInputPlane::InputSide;
  return s;
}

TViewSetup MakeFront() {
  TViewSetup s = MakeFlat(TViewType::zeaFrontView, TRigCamera::CameraFront, {0.0f, 1.0f, 1.0f},
                          TOffsetBox::Length);
  s.RotationViewMatrix = TMatrix3D::CreateRotationY(kHalfPi);
  // The product order matters, since rotations about different axes do not commute.
  s.InputRotMatrix = TMatrix3D::CreateRotationZ(kHalfPi) * TMatrix3D::CreateRotationX(-kHalfPi);
  s.HorizontalGridShown = false;
  s.VerticalGridShown = true;
  // The side view leaves its vertical grid unturned; the front view turns it 90 degrees about Y.
  s.VerticalGridTurnY = 90.0f;
  s.VisibleInputPlane = TInputPlane::InputFront;
  return s;
}

}  // namespace

// Function-local statics are built once, with thread-safe initialisation by the language, and live
// until the program ends, so the returned reference stays valid.
const TViewSetup& ViewSetup(TViewType view) {
  static const TViewSetup threeD = MakeThreeD();
  static const TViewSetup top = MakeTop();
  static const TViewSetup side = MakeSide();
  static const TViewSetup front = MakeFront();
  switch (view) {
    case TViewType::zeaTopView: return top;
    case TViewType::zeaSideView: return side;
    case TViewType::zeaFrontView: return front;
    case TViewType::zeaThreeDView: break;
  }
  return threeD;
}

}  // namespace lumira
