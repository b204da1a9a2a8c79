#pragma once
// What each of the four views sets: its camera, the mouse masks and
// matrices, the zoom range, which grid and input plane are shown, which
// offset box the view offers and whether the view may be orbited.

#include <cstdint>

#include "model/acoustic_project.h"
#include "model/view_words.h"
#include "platform/scene3d/matrix3d.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

// The four cameras of the rig.
enum class TRigCamera : uint8_t { Camera3D = 0, CameraTop = 1, CameraSide = 2, CameraFront = 3 };
// The three invisible planes that take the mouse in the views.
enum class TInputPlane : uint8_t { InputSide = 0, InputTop = 1, InputFront = 2 };
// The offset box a view offers (the axis the view looks along).
enum class TOffsetBox : uint8_t { None = 0, Height = 1, Depth = 2, Length = 3 };

struct TViewSetup {
  TViewType View = TViewType::zeaThreeDView;
  TRigCamera Camera = TRigCamera::Camera3D;
  TPoint3D MoveMask{1.0f, 1.0f, 1.0f};
  TMatrix3D RotationViewMatrix = TMatrix3D::Identity();
  TMatrix3D InputRotMatrix = TMatrix3D::Identity();
  // Range of the zoom box and of its carrier track bar.
  double ZoomMin = -700.0;
  double ZoomMax = 700.0;
  bool HorizontalGridShown = true;
  bool VerticalGridShown = false;
  // Turn of the vertical grid about Y when it is shown, degrees.
  float VerticalGridTurnY = 0.0f;
  TInputPlane VisibleInputPlane = TInputPlane::InputTop;
  TOffsetBox OffsetBox = TOffsetBox::None;
  bool CamRotEnabled = true;
};

const TViewSetup& ViewSetup(TViewType view);

}  // namespace lumira
