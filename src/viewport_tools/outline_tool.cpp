#include "viewport_tools/outline_tool.h"

#include <algorithm>
#include <cmath>

#include "document/object_bound.h"

namespace lumira {
namespace {

constexpr float kFlat = 0.001f;
// The first point is compared a tenth above its stored height.
constexpr float kFirstPointLift = 0.1f;

TPoint3D InPlaneFrame(const TPoint3D& p) { return {p.X, -p.Z, p.Y}; }

}  // namespace

TPoint3D PlaneRotation(const std::string& planeTag) {
  if (planeTag == "InputSide") return {90.0f, 0.0f, 0.0f};
  if (planeTag == "InputFront") return {90.0f, 90.0f, 0.0f};
  return {};
}

double TOutlineTool::MarkerSize(double coefMultZoom) { return std::max(coefMultZoom * 12.0, 0.12); }

void TOutlineTool::Start() {
  points_.clear();
  endPoint_ = false;
  active_ = true;
}

void TOutlineTool::Finish() {
  const std::vector<TPoint3D> points = std::move(points_);
  points_.clear();
  endPoint_ = false;
  active_ = false;
  if (finish_) finish_(points, rotation_);
}

void TOutlineTool::End() {
  if (!active_) return;
  if (points_.size() > 2) {
    Finish();
    return;
  }
  points_.clear();
  endPoint_ = false;
  active_ = false;
}

void TOutlineTool::Move(const TPoint3D& p, double coefMultZoom) {
  if (!active_) return;
  mouseMove_ = p;
  if (points_.size() <= 2) return;
  const TPoint3D first = points_.front() + TPoint3D(0.0f, 0.0f, kFirstPointLift);
  endPoint_ = first.Distance(InPlaneFrame(p)) < MarkerSize(coefMultZoom);
}

bool TOutlineTool::Press(const TPoint3D& p, const TPoint3D* zoneRotation, const std::string& planeTag) {
  if (!active_) return false;
  if (endPoint_) {
    Finish();
    return true;
  }
  mouseMove_ = p;
  rotation_ = zoneRotation != nullptr ? *zoneRotation : PlaneRotation(planeTag);
  // The outline is drawn up to what a zone may hold: past it the point is
  // refused and the drawing waits for its closing click.
  if (!RoomForOutlinePoints(static_cast<int64_t>(points_.size()) + 1)) return false;
  TPoint3D point = p;
  if (std::abs(point.Y) < kFlat) point.Y = 0.0f;
  points_.push_back(InPlaneFrame(point));
  return false;
}

}  // namespace lumira
