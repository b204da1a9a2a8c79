#pragma once
// TViewportViews: the views of one viewport in a single piece: the camera
// rig, the venue grid with its numbers and axes, and the controller that
// switches, zooms and pans them. The window builds one on its viewport's
// scene root, binds its controls to Controller() and gives it its hooks
// (the viewport's camera follows CameraChanged).

#include "views/camera_rig.h"
#include "views/venue_grid.h"
#include "views/view_controller.h"

namespace lumira {

class TViewportViews {
public:
  TViewportViews(TControl3D& sceneRoot, const TVenueSize& venue, const TDisplayOptions& options = {})
      : rig_(sceneRoot), grid_(sceneRoot, venue, options), controller_(rig_, &grid_, venue) {}

  TCameraRig& Rig() { return rig_; }
  TVenueGrid& Grid() { return grid_; }
  TViewController& Controller() { return controller_; }

private:
  TCameraRig rig_;
  TVenueGrid grid_;
  TViewController controller_;
};

}  // namespace lumira
