/*
 * Holds the fixed camera and input setups of the four view types, each built once on first use and
 * returned by reference. The 3D view keeps every default of TViewSetup. The top, side and front
 * views each pin a rig camera, mask movement to their plane, set zoom limits of ±1500, choose an
 * offset box and turn camera rotation off. ViewWord gives each view's label.
 */
#include "mainwindow/views/view_setup.h"

#include <numbers>

namespace lumira {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

TViewSetup MakeThreeD() {
  TViewSetup s;
  s.View = TViewType::zeaThreeDView;
  return s;
}

TViewSetup MakeTop() {
  TViewSetup s;
  s.View = TViewType::zeaTopView;
  s.Camera = TRigCamera::CameraTop;
  // The mask zeroes the axis the view looks along: the top view moves in X and Z only.
  s.MoveMask = {1.0f, 0.0f, 1.0f};
  s.RotationViewMatrix = TMatrix3D::CreateRotationX(kHalfPi);
  s.ZoomMin = -1500.0;
  s.ZoomMax = 1500.0;
  s.OffsetBox = TOffsetBox::Height;
  s.CamRotEnabled = false;
  return s;
}

TViewSetup MakeSide() {
  TViewSetup s;
  s.View = TViewType::zeaSideView;
  s.Camera = TRigCamera::CameraSide;
  // The side view moves in X and Y only.
  s.MoveMask = {1.0f, 1.0f, 0.0f};
  s.InputRotMatrix = TMatrix3D::CreateRotationX(-kHalfPi);
  s.ZoomMin = -1500.0;
  s.ZoomMax = 1500.0;
  s.HorizontalGridShown = false;
  s.VerticalGridShown = true;
  s.VisibleInputPlane = TInputPlane::InputSide;
  s.OffsetBox = TOffsetBox::Depth;
  s.CamRotEnabled = false;
  return s;
}

TViewSetup MakeFront() {
  TViewSetup s;
  s.View = TViewType::zeaFrontView;
  s.Camera = TRigCamera::CameraFront;
  // The front view moves in Y and Z only.
  s.MoveMask = {0.0f, 1.0f, 1.0f};
  s.RotationViewMatrix = TMatrix3D::CreateRotationY(kHalfPi);
  s.InputRotMatrix = TMatrix3D::CreateRotationZ(kHalfPi) * TMatrix3D::CreateRotationX(-kHalfPi);
  s.ZoomMin = -1500.0;
  s.ZoomMax = 1500.0;
  s.HorizontalGridShown = false;
  s.VerticalGridShown = true;
  s.VerticalGridTurnY = 90.0f;
  s.VisibleInputPlane = TInputPlane::InputFront;
  s.OffsetBox = TOffsetBox::Length;
  s.CamRotEnabled = false;
  return s;
}

}  // namespace

const TViewSetup& ViewSetup(TViewType view) {
  // Function-local statics are built once, on the first call, and stay alive for the program, so
  // the returned references stay valid.
  static const TViewSetup threeD = MakeThreeD();
  static const TViewSetup top = MakeTop();
  static const TViewSetup side = MakeSide();
  static const TViewSetup front = MakeFront();
  switch (view) {
    case TViewType::zeaTopView: return top;
    case TViewType::zeaSideView: return side;
    case TViewType::zeaFrontView: return front;
    // 3D falls through to the default below, as does any value outside the enum.
    case TViewType::zeaThreeDView: break;
  }
  return threeD;
}

const char* ViewWord(TViewType view) {
  switch (view) {
    case TViewType::zeaTopView: return "Top";
    case TViewType::zeaSideView: return "Side";
    case TViewType::zeaFrontView: return "Front";
    // 3D, and any value outside the enum, gets the label "3D".
    case TViewType::zeaThreeDView: break;
  }
  return "3D";
}

}  // namespace lumira
