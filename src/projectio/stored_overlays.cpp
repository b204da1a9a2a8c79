// The overlays a project file keeps.
#include "projectio/stored_overlays.h"

#include "measure/overlay_records.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"

namespace lumira {
namespace {

constexpr int32_t kOverlaySizeInProject = 16136;

}  // namespace

FileStatus OverlaysToProjectRecords(const TAcousticProject& project, std::vector<rPRJOverlay>& records) {
  // Gives one default record per overlay before filling them. If an overlay cannot be stored, the
  // loop stops there, and that overlay's record and all later ones stay default.
  records.assign(project.Overlays.size(), rPRJOverlay{});
  for (std::size_t i = 0; i < project.Overlays.size(); ++i) {
    if (!OverlayToProjectRecord(*project.Overlays[i], records[i])) {
      // The message names the overlay whose curve did not fit.
      return FileStatus::InvalidData(TooManyPointsMessage(*project.Overlays[i]));
    }
  }
  return FileStatus::Ok();
}

// Gives a fixed size per overlay, for example 3 overlays × 16136 = 48408 bytes.
int32_t OverlaysSizeOf(std::size_t count) { return static_cast<int32_t>(count) * kOverlaySizeInProject; }

TNewOverlay OverlaySpecFromRecord(const rPRJOverlay& record) {
  TNewOverlay spec;
  spec.Mag = StoredCurve(record.MagData);
  spec.Phase = StoredCurve(record.PhaseData);
  spec.Color = record.Color;
  spec.Name = record.Name.Text();
  // Any nonzero stored flag reads as visible.
  spec.Visible = record.Visible != 0;
  return spec;
}

}  // namespace lumira
