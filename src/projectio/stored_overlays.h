#pragma once
// The overlays a project file keeps: each with its curves, colour, name
// and number.

#include <string>
#include <vector>

#include "files/file_status.h"
#include "files/scene_records.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TAcousticProject;

// Each stored value of both curves (the record always holds 1001), the
// stored colour (no automatic or preset colour), name and visibility.
struct TNewOverlay {
  std::vector<double> Mag;
  std::vector<double> Phase;
  TAlphaColor Color = 0;
  std::string Name;
  bool Visible = true;
};

// One record per overlay of the project, in project order; InvalidData
// (with the overlay's name) when a curve is longer than a record holds.
FileStatus OverlaysToProjectRecords(const TAcousticProject& project, std::vector<rPRJOverlay>& records);

// The size the project file gives its overlays (a fixed size per overlay).
int32_t OverlaysSizeOf(std::size_t count);

TNewOverlay OverlaySpecFromRecord(const rPRJOverlay& record);

}  // namespace lumira
