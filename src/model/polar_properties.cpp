/*
 * Builds a measurement set named by its 0-based id.
 */
#include "model/polar_properties.h"

#include "model/short_string.h"

namespace lumira {

TPolarProperties::TPolarProperties(int32_t id) : Name(DefaultName(id)), ID(id) {}

std::string TPolarProperties::DefaultName(int32_t index) {
  // Widening to int64_t keeps index + 1 from overflowing at INT32_MAX; index 0 gives "Measures Set
  // 1".
  return CutToShortString("Measures Set " + std::to_string(int64_t{index} + 1), kNameCapacity);
}

}  // namespace lumira
