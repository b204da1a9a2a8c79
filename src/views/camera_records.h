#pragma once
// The four view cameras in a project file: position, turn and angle of
// view of each, and the orbit of the 3D view.

#include <array>

#include "files/project_file.h"

namespace lumira {

class TCameraRig;

// Side, top, 3D and front, in the file's order.
using TCameraRecords = std::array<rPRJCamera, 4>;

// "Side Camera", "Top Camera", "3D Camera", "Front Camera"; the 3D
// camera's pivot holds the X turn of Cam3DDummyX and the Y turn of
// Cam3DDummyY.
TCameraRecords CamerasToRecords(const TCameraRig& rig);

// Each camera from its record. A record that describes no camera (older
// files keep zeros: an angle of view outside 1..179 degrees, a camera on
// its own target, a value that is no number) leaves that camera as it is.
void ApplyCameraRecords(const TCameraRecords& records, TCameraRig& rig);

}  // namespace lumira
