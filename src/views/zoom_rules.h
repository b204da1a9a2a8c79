#pragma once
// The numbers of the zoom model: a camera distance (ZoomOut) traded against
// the camera's angle of view, and the ranges of the pan scroll bars.

#include "model/acoustic_project.h"

namespace lumira {

// Zoom per metre of venue length or object size when fitting.
inline constexpr double kZoomFitPerMeter = 0.496;
// Angles of view the rig's cameras start with, degrees.
inline constexpr float kCamera3DAngleOfView = 23.0f;
inline constexpr float kCamera2DAngleOfView = 20.0f;

// Step of the zoom box for the current zoom figure.
double ZoomSpinIncrement(double zoomOut);

// Narrowest angle of view a view keeps when zooming in, and the step by
// which a wider angle comes back down.
struct TAngleOfViewLimit {
  float Limit;
  float Step;
};
TAngleOfViewLimit AngleOfViewLimit(TViewType view);

// Farthest a view's camera goes from its target; beyond it the angle of
// view widens instead.
double MaxCameraDistance(TViewType view);

// Venue sizes in metres are kept within the physical space's limits: a
// size typed or read from the settings beyond them must not build
// millions of numbers.
inline constexpr int kMinVenueMetres = 2;
inline constexpr int kMaxVenueMetres = 2000;
int ClampVenueMetres(int value);

struct TVenueSize {
  int Length = 300;
  int Width = 150;
  int Height = 50;
  bool operator==(const TVenueSize&) const = default;
};

// Ranges of the pan scroll bars (each minimum is the negated maximum).
struct TScrollRanges {
  double MaxX = 0.0;
  double MaxY = 0.0;
  double PageX = 0.0;
  double PageY = 0.0;
};
TScrollRanges ScrollBarRanges(TViewType view, const TVenueSize& venue, double zoomOut);

}  // namespace lumira
