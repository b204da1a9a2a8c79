#pragma once
// Calculation state shared by the project, its zones and its cabinets.

#include <cstdint>

namespace lumira {

// Stored in project files by ordinal.
enum class TCalcState : uint8_t {
  zeaNeedsCalculate = 0,  // maps must be computed from the sources
  zeaNeedsSum = 1,        // cabinet maps valid, the zone must be summed again
  zeaCalculating = 2,     // a worker is computing or summing
  zeaCalculated = 3,      // computed (cabinet), not summed (zone), all summed (project)
  zeaIsSumed = 4,         // the zone's summed map is current
};

}  // namespace lumira
