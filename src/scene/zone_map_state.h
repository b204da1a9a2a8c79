#pragma once
// States a zone's level map goes through, shared by the zone shapes (which
// draw the map only once it is summed), the model and the engine. Both are
// stored in files as one byte holding the ordinal.

#include <cstdint>

namespace lumira {

enum class TCalcState : uint8_t {
  zeaNeedsCalculate = 0,
  zeaNeedsSum = 1,
  zeaCalculating = 2,
  zeaCalculated = 3,
  zeaIsSumed = 4,
};

enum class TMappingSides : uint8_t {
  zeaNoSPLMap = 0,
  zeaSPLOneSide = 1,
  zeaSPLTwoSide = 2,
};

}  // namespace lumira
