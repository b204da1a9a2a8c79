#pragma once
// One frequency plane of a zone's map, as the painters read it.

#include <span>

namespace lumira {

// Cell (x, y) is Values[x * Depth + y].
struct TMapPlane {
  std::span<const float> Values;
  int Width = 0;
  int Depth = 0;
};

}  // namespace lumira
