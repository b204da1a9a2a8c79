#pragma once
// TAddedZonesCheck: a command that adds many zones (a duplication) checks
// their maps' memory once, when it has added them all; each zone checked
// on its own would weigh every map of the project again.

#include "engine/physical_space.h"
#include "model/acoustic_project.h"

namespace lumira {

class TAddedZonesCheck {
public:
  explicit TAddedZonesCheck(TAcousticProject& project)
      : project_(project),
        zonesBefore_(project.NMappingZones()),
        before_(project.CalcMemoryInAllMaps(project.PhysicalSpace().PixelToMeters())) {
    ++project_.FAddedZonesChecksHeld;
  }
  ~TAddedZonesCheck() { Release(); }
  TAddedZonesCheck(const TAddedZonesCheck&) = delete;
  TAddedZonesCheck& operator=(const TAddedZonesCheck&) = delete;

  // The zones added are checked together now (nothing when none was);
  // true when the cells were made coarser to fit them.
  bool Check() {
    Release();
    return project_.FAddedZonesChecksHeld == 0 && project_.NMappingZones() > zonesBefore_ &&
           project_.CheckMemoryOnAddedZones(before_);
  }

private:
  void Release() {
    if (released_) return;
    released_ = true;
    --project_.FAddedZonesChecksHeld;
  }

  TAcousticProject& project_;
  const int zonesBefore_;
  const int64_t before_;
  bool released_ = false;
};

}  // namespace lumira
