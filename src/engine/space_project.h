#pragma once
// What the physical space asks of the project it belongs to.
//
// The project (built on top of the space) implements this interface and
// registers itself with TPhysicalSpace::SetMyAcousticProject. Keeping the
// link this narrow lets the space live in the engine library without
// depending on the whole project model.

#include <cstdint>

namespace lumira {

class ISpaceProject {
public:
  virtual ~ISpaceProject() = default;

  // Calculation control.
  virtual bool EventsEnabled() const = 0;
  virtual void ReCalculateZones(int zoneIndex) = 0;
  virtual void SetAllCabsNeedsCalculateMapsInZone(int zoneIndex) = 0;
  virtual void ReCalculateAllMics() = 0;
  // Worker starts held back while a group of requests is made (see
  // TWorkerStartHold).
  virtual void HoldWorkerStarts() = 0;
  virtual void ReleaseWorkerStarts() = 0;

  // Memory budget around a change of the map cell size.
  virtual int64_t CalcMemoryInAllMaps(double pxToMeters) = 0;
  virtual void ClearMapsLength() = 0;
  virtual bool IsCheckingMemory() const = 0;
  virtual bool CheckMemoryOnChangeResolution(int64_t iniCalcMemory,
                                             double pxToMeters) = 0;

  // Pixel coordinates that follow the cell size.
  virtual void RefreshModelPixels() = 0;
  // RecalcAbsolute on every single cabinet, then the cabinets of every line
  // array, cluster and beam-steering column, in list order.
  virtual void RecalcAbsoluteAllCabinets() = 0;
  // SetDimensions with its own size, then CalcPosBeginPx, on every zone.
  virtual void RefreshZonesPixelGrid() = 0;
  virtual void SetMaxFreqNoAliasing(int hz) = 0;
};

// Holds the starts of the calculation workers that requests ask for during
// its lifetime and makes them at its end. A group of requests (every zone
// of a recalculation, each asking every cabinet) is then served by one run
// of each cabinet: a run started by the first request would meet the next
// ones half-way and go round again. Nests; interface thread only.
class TWorkerStartHold {
public:
  explicit TWorkerStartHold(ISpaceProject& project) : FProject(project) { project.HoldWorkerStarts(); }
  ~TWorkerStartHold() { FProject.ReleaseWorkerStarts(); }
  TWorkerStartHold(const TWorkerStartHold&) = delete;
  TWorkerStartHold& operator=(const TWorkerStartHold&) = delete;

private:
  ISpaceProject& FProject;
};

}  // namespace lumira
