#pragma once
// The memory read-out: the machine's memory, what the calculation may use,
// what the program uses and what the maps need (the Preferences labels),
// and the status line with the share of RAM in use and the cell size.

#include <cstdint>
#include <string>

namespace lumira {

struct TMemoryFigures {
  int InstalledMB = 0;
  int AvailableMB = 0;
  int MaxMemoryToUseMB = 0;
  int64_t WorkingSetBytes = 0;
  int64_t MapsMB = 0;
  double PixelToMeters = 0;
};

struct TMemoryReadout {
  std::string Installed;  // "16.0 Gb": whole gigabytes
  std::string Usable;     // "3.5 Gb"
  std::string Used;       // "0.2 Gb"
  std::string Maps;       // "120 Mb"
  std::string RAMLabel;   // "RAM: 75%   |   PxPerMeter: 0.2"
};

// The working set in MB (10^6 bytes), truncated.
int64_t WorkingSetMB(int64_t bytes);

// The share of RAM in use, in percent, rounded; 0 when the installed
// memory reads as 0 (the figures could not be had).
int RAMPercentInUse(int installedMB, int availableMB);

TMemoryReadout MemoryReadout(const TMemoryFigures& figures);

}  // namespace lumira
