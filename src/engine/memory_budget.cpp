// The memory the maps take, the checks that coarsen the map cell when they
// would not fit, and the band frequencies that size them.

#include "engine/memory_budget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "scene/environment.h"

namespace lumira {

namespace {

constexpr std::array<double, 5> kQualityCells = {1.0, 0.5, 0.2, 0.1, 0.05};
constexpr const char* kMemoryWarning = "Not enough memory available. Render resolution will be decreased.";

int QualityIndexOf(double cell) {
  for (size_t i = 0; i < kQualityCells.size(); ++i) {
    if (kQualityCells[i] == cell) return static_cast<int>(i);
  }
  return -1;
}

struct TZoneCells {
  int64_t W = 1;
  int64_t D = 1;
};

TZoneCells CellsOf(const TMappingZone& zone, double cell) {
  if (zone.MappingSides() == TMappingSides::zeaNoSPLMap) return {};
  return {CellsAlong(zone.Width(), cell), CellsAlong(zone.Depth(), cell)};
}

}  // namespace

void ShowMemoryWarning() {
  MessageDlg(kMemoryWarning, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK, TModalResult::mrOk);
}

double NextCoarserCell(double cell) {
  const int i = QualityIndexOf(cell);
  if (i > 0) return kQualityCells[static_cast<size_t>(i - 1)];
  return 2 * cell;
}

int64_t CellsAlong(double metres, double cell) {
  const double cells = std::nearbyint(metres / cell);
  if (std::isnan(cells)) return 0;
  return static_cast<int64_t>(
      std::clamp<double>(cells, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t BytesToMB(double bytes) { return static_cast<int64_t>(std::nearbyint(bytes * 1e-6)); }

int64_t CheckedMul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("memory estimate overflows");
  return r;
}

void TAcousticProject::RefreshMemoryStatus() {
  int32_t total = 0, available = 0;
  GetMemoryStatus(total, available);
  MemInstalled = total;
  MemAvailable = available;
}

int64_t TAcousticProject::MemTotal() { return MemInitial + CalcMemoryInAllMaps(FPhysicalSpace.PixelToMeters()); }

// All estimates in 64 bits: cells x frequencies x 8 bytes x cabinets
// overflows 32 bits on large venues.
int64_t TAcousticProject::CalcMemoryIncrementAllMaps(int64_t pixelsQty) const {
  const int64_t cabinetMaps = CheckedMul(CheckedMul(CheckedMul(pixelsQty, NFreqsAverage()), 8), TotalCabinets());
  return BytesToMB(static_cast<double>(cabinetMaps + CheckedMul(pixelsQty, 8) + CheckedMul(pixelsQty, 8)));
}

int64_t TAcousticProject::CalcMemoryInMapsNCabinets(double pxToMeters, int nCabs) const {
  int64_t sum = 0;
  for (const auto& zone : MappingZones) {
    const TZoneCells c = CellsOf(*zone, pxToMeters);
    sum += CheckedMul(CheckedMul(CheckedMul(NFreqsAverage(), c.W), c.D), 8);
  }
  return BytesToMB(static_cast<double>(CheckedMul(nCabs, sum)));
}

int64_t TAcousticProject::CalcMemoryInSumMaps(double pxToMeters) const {
  int64_t sum = 0;
  for (const auto& zone : MappingZones) {
    const TZoneCells c = CellsOf(*zone, pxToMeters);
    const int64_t cells = CheckedMul(c.W, c.D);
    sum += CheckedMul(cells, 8) + CheckedMul(cells, 4 * 2);  // MapSum, then the 32-bit bitmap twice
  }
  return BytesToMB(static_cast<double>(sum));
}

int64_t TAcousticProject::CalcMemoryInAllMaps(double pxToMeters) {
  return CalcMemoryInMapsNCabinets(pxToMeters, TotalCabinets()) + CalcMemoryInSumMaps(pxToMeters);
}

void TAcousticProject::AdoptCellSize(double cell) {
  FPhysicalSpace.StorePixelToMeters(cell);
  const int i = QualityIndexOf(cell);
  if (i >= 0) {
    SetRenderQuality(static_cast<TRenderQuality>(i));
  } else {
    FPhysicalSpace.SetPixelToMeters(cell);
  }
}

namespace {

// Marks the project as checking its memory for the lifetime of a check.
class TCheckingMemory {
public:
  explicit TCheckingMemory(TAcousticProject& project) : FProject(project) { FProject.FIsCheckingMemory = true; }
  ~TCheckingMemory() { FProject.FIsCheckingMemory = false; }
  TCheckingMemory(const TCheckingMemory&) = delete;
  TCheckingMemory& operator=(const TCheckingMemory&) = delete;

private:
  TAcousticProject& FProject;
};

// The road the checks share. `need` is the extra memory (MB) the change
// wants at cell `x`. When it fits, the cell is stored and false returned;
// otherwise the maps are emptied, the user warned, and the cell made coarser
// until `needAt(x, p)` (p: the cell in force before) fits or passes 1 m; the
// cell reached is adopted and true returned.
template <typename NeedAt>
bool CoarsenUntilFits(TAcousticProject& project, double& x, int64_t need, NeedAt needAt) {
  TPhysicalSpace& space = project.PhysicalSpace();
  if (need < project.MaxMemoryToUse()) {
    space.StorePixelToMeters(x);
    return false;
  }
  project.ClearMapsLength();
  ShowMemoryWarning();
  const double p = space.PixelToMeters();
  while (need >= project.MaxMemoryToUse() && x <= 1.0) {
    x = NextCoarserCell(x);
    need = needAt(x, p);
  }
  project.AdoptCellSize(x);
  return true;
}

// Memory after a cell change from p to x, of what took `memory` at p.
int64_t ScaledToCell(int64_t memory, double x, double p) {
  return static_cast<int64_t>(std::nearbyint(memory * (p / x) * (p / x)));
}

// The zones after a check lowered the resolution: their size at the new
// cell, their maps when the grid did not change, their pixel origin.
void RegridZones(TAcousticProject& project, double cell) {
  // One pause for all zones: each zone's resize pauses the calculation too,
  // which would otherwise stop and restart the threads once per zone.
  TCalcPause pause(project);
  for (const auto& zone : project.MappingZones) {
    zone->SetDimensions(zone->Width(), zone->Depth());
    const TZoneCells c = CellsOf(*zone, cell);
    if (zone->WidthPixels() == c.W && zone->DepthPixels() == c.D && project.EventsEnabled()) zone->ResizeMaps();
    zone->CalcPosBeginPx();
  }
}

}  // namespace

bool TAcousticProject::CheckMemoryForNCabinets(double pxToMeters, int nCabs) {
  if (!EventsEnabled()) return false;
  TCheckingMemory checking(*this);
  double x = pxToMeters;
  const int64_t a = CalcMemoryInAllMaps(x);
  RefreshMemoryStatus();
  const auto needAt = [&](double cell, double p) {
    return CalcMemoryInMapsNCabinets(cell, nCabs) - static_cast<int64_t>(std::nearbyint(a - a * (p / cell) * (p / cell)));
  };
  if (!CoarsenUntilFits(*this, x, CalcMemoryInMapsNCabinets(x, nCabs), needAt)) return false;
  for (const auto& zone : MappingZones) {
    zone->SetDimensions(zone->Width(), zone->Depth());
    zone->CalcPosBeginPx();
  }
  return true;
}

bool TAcousticProject::CheckMemoryOnChangeBandWidth(int64_t iniCalcMemory, int64_t iniCalcCabinetsMemory,
                                                    double nFreqsRatio, double pxToMeters) {
  if (!EventsEnabled()) return false;
  TCheckingMemory checking(*this);
  RefreshMemoryStatus();
  const int64_t need = static_cast<int64_t>(std::nearbyint(iniCalcCabinetsMemory * nFreqsRatio)) - iniCalcCabinetsMemory;
  double x = pxToMeters;
  const auto needAt = [&](double cell, double p) { return ScaledToCell(iniCalcMemory, cell, p) - iniCalcMemory; };
  if (!CoarsenUntilFits(*this, x, need, needAt)) return false;
  TCalcPause pause(*this);  // once for all zones, not once per zone
  RegridZones(*this, x);
  for (const auto& zone : MappingZones) {
    zone->SizeOwnMaps();
    SetZoneMapLengthToAllCabs(zone->ZoneIndexID);
  }
  return true;
}

bool TAcousticProject::CheckMemoryOnChangeResolution(int64_t iniCalcMemory, double pxToMeters) {
  if (!EventsEnabled()) return false;
  TCheckingMemory checking(*this);
  RefreshMemoryStatus();
  double x = pxToMeters;
  const auto needAt = [&](double cell, double p) { return ScaledToCell(iniCalcMemory, cell, p) - iniCalcMemory; };
  if (!CoarsenUntilFits(*this, x, needAt(x, FPhysicalSpace.PixelToMeters()), needAt)) return false;
  RegridZones(*this, x);
  return true;
}

bool TAcousticProject::CheckMemoryOnImportZones(double pxToMeters) {
  TCheckingMemory checking(*this);
  ClearMapsLength();
  RefreshMemoryStatus();
  double x = pxToMeters;
  int64_t a = CalcMemoryInAllMaps(x);
  // Each step scales the previous estimate (not the first one) to the new cell.
  const auto needAt = [&](double cell, double p) { return a = ScaledToCell(a, cell, p); };
  const bool lowered = CoarsenUntilFits(*this, x, a, needAt);
  TCalcPause pause(*this);  // once for all zones, not once per zone
  for (const auto& zone : MappingZones) {
    zone->SetDimensions(zone->Width(), zone->Depth());
    zone->ResizeMaps();
    zone->CalcPosBeginPx();
  }
  return lowered;
}

bool TAcousticProject::CheckMemoryOnAddedZones(int64_t memoryBefore) {
  if (!EventsEnabled()) return false;
  TCheckingMemory checking(*this);
  RefreshMemoryStatus();
  double x = FPhysicalSpace.PixelToMeters();
  const auto needAt = [&](double cell, double) { return CalcMemoryInAllMaps(cell) - memoryBefore; };
  if (!CoarsenUntilFits(*this, x, needAt(x, x), needAt)) return false;
  RegridZones(*this, x);
  ReCalculateAllZonesNow();
  return true;
}

bool TAcousticProject::CalcAverageFreqs() {
  const int oldCount = NFreqsAverage();
  const double cell = FPhysicalSpace.PixelToMeters();
  const int64_t allMemory = CalcMemoryInAllMaps(cell);
  const int64_t cabinetMemory = CalcMemoryInMapsNCabinets(cell, TotalCabinets());
  {
    TCalcPause pause(*this);
    FreqsAverage = CalcBandFrequencies(FMappingBandsType, FFreqToEvaluate);
  }
  bool result = false;
  if (!FIsCheckingMemory) {
    const double ratio = oldCount != 0 ? static_cast<double>(NFreqsAverage()) / oldCount : 1.0;
    result = CheckMemoryOnChangeBandWidth(allMemory, cabinetMemory, ratio, cell);
  }
  if (result) return true;
  TCalcPause pause(*this);  // once for all zones, not once per zone
  for (const auto& zone : MappingZones) {
    zone->SizeOwnMaps();
    SetZoneMapLengthToAllCabs(zone->ZoneIndexID);
  }
  return false;
}

}  // namespace lumira
