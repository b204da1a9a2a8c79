// The memory read-out's texts.

#include "results/memory_readout.h"

#include <cmath>

#include "platform/number_text.h"

namespace lumira {

namespace {

// A gigabyte here is 1000 MB, shown with one decimal.
std::string Gigabytes(double value) { return FormatNumber(value, "0.0") + " Gb"; }

}  // namespace

// 234,567,890 bytes gives 234.
int64_t WorkingSetMB(int64_t bytes) { return static_cast<int64_t>(std::trunc(static_cast<double>(bytes) * 1e-6)); }

int RAMPercentInUse(int installedMB, int availableMB) {
  if (installedMB <= 0) return 0;
  // With 16000 MB installed and 4000 MB available, the result is 75. Available memory above
  // installed memory gives a negative share.
  return static_cast<int>(std::nearbyint(100.0 * (installedMB - availableMB) / installedMB));
}

TMemoryReadout MemoryReadout(const TMemoryFigures& f) {
  TMemoryReadout r;
  // Installed memory is rounded to whole gigabytes first, so 15872 MB reads "16.0 Gb". Usable and
  // used memory keep their fraction.
  r.Installed = Gigabytes(std::nearbyint(f.InstalledMB * 0.001));
  r.Usable = Gigabytes(f.MaxMemoryToUseMB / 1000.0);
  r.Used = Gigabytes(static_cast<double>(WorkingSetMB(f.WorkingSetBytes)) / 1000.0);
  r.Maps = FormatNumber(static_cast<double>(f.MapsMB), "0") + " Mb";
  r.RAMLabel = "RAM: " + FormatNumber(RAMPercentInUse(f.InstalledMB, f.AvailableMB), "0") +
               "%   |   PxPerMeter: " + FormatGeneral(f.PixelToMeters);
  return r;
}

}  // namespace lumira
