/*
 * Plain functions of the zoom model, each working only from its arguments: the zoom box step, the
 * venue size clamp, per-view angle and distance limits, and the pan scroll-bar ranges.
 */
#include "views/zoom_rules.h"

#include <algorithm>

namespace lumira {

// The thresholds are strict: 400 gives 10 and 400.1 gives 30, while zero or a negative value gives
// 0.1.
double ZoomSpinIncrement(double zoomOut) {
  if (zoomOut > 400.0) return 30.0;
  if (zoomOut > 150.0) return 10.0;
  if (zoomOut > 50.0) return 5.0;
  if (zoomOut > 10.0) return 2.0;
  if (zoomOut > 5.0) return 0.5;
  return 0.1;
}

int ClampVenueMetres(int value) { return std::clamp(value, kMinVenueMetres, kMaxVenueMetres); }

TAngleOfViewLimit AngleOfViewLimit(TViewType view) {
  if (view == TViewType::zeaThreeDView) return {23.0f, 5.0f};
  return {20.0f, 2.0f};
}

double MaxCameraDistance(TViewType view) { return view == TViewType::zeaThreeDView ? 430.0 : 998.0; }

// Example: side view, venue 300×150×50, zoom 160 give MaxY 50 (the height), MaxX 150, PageX 20 and
// PageY about 7.87.
TScrollRanges ScrollBarRanges(TViewType view, const TVenueSize& venue, double zoomOut) {
  TScrollRanges r;
  const bool fromAbove = view == TViewType::zeaThreeDView || view == TViewType::zeaTopView;
  r.MaxY = fromAbove ? venue.Width / 2.0 : static_cast<double>(venue.Height);
  r.MaxX = view == TViewType::zeaFrontView ? venue.Width / 2.0 : venue.Length / 2.0;
  r.PageX = zoomOut / 8.0;
  r.PageY = zoomOut / 20.33;
  return r;
}

}  // namespace lumira
