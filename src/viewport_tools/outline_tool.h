#pragma once
// TOutlineTool: the points of a new polygon zone's outline, pressed one by
// one on the view's input plane or on a zone. Points are kept in the input
// plane's own frame ((P.X, -P.Z, P.Y) of the scene point P), where the
// view's InputRotMatrix maps them back. With more than two points, the
// pointer near the first point closes the outline: a press there makes the
// zone (through the Finish callback) and ends the tool.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene3d/types3d.h"

namespace lumira {

class TOutlineTool {
public:
  // Makes the zone of a closed outline (FinishDrawnSurface): the points and
  // the rotation of the new zone, degrees.
  using TFinish = std::function<void(const std::vector<TPoint3D>& points, const TPoint3D& rotation)>;

  void SetFinish(TFinish finish) { finish_ = std::move(finish); }

  bool Active() const { return active_; }
  // A new outline: the list emptied, the tool on.
  void Start();
  // Ends the tool; an outline of three points or more becomes a zone.
  void End();

  // The pointer is at P: the closing test. `coefMultZoom` sizes the
  // closing distance: max(coefMultZoom x 12, 0.12).
  void Move(const TPoint3D& p, double coefMultZoom);
  // A press at P on a sender whose turn (a zone's angles) or input plane
  // ("InputTop", "InputSide", "InputFront") gives the new zone's rotation.
  // True when the press closed the outline (the tool has ended).
  bool Press(const TPoint3D& p, const TPoint3D* zoneRotation, const std::string& planeTag);

  const std::vector<TPoint3D>& SurfacePoints() const { return points_; }
  const TPoint3D& MouseMovePoint() const { return mouseMove_; }
  bool IsEndPointSurface() const { return endPoint_; }
  const TPoint3D& RotationForNewDrawZone() const { return rotation_; }

  // Marker size for drawing: max(coefMultZoom x 12, 0.12).
  static double MarkerSize(double coefMultZoom);

private:
  void Finish();

  bool active_ = false;
  std::vector<TPoint3D> points_;
  TPoint3D mouseMove_;
  bool endPoint_ = false;
  TPoint3D rotation_;
  TFinish finish_;
};

// The rotation of a zone drawn on an input plane, by the plane's tag.
TPoint3D PlaneRotation(const std::string& planeTag);

}  // namespace lumira
