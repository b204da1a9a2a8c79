#pragma once
// The tool of the left mouse button in the viewport. The ordinal order is
// part of the contract (tests compare it).

#include <cstdint>

namespace lumira {

enum class TLeftMouseMode : uint8_t {
  lmmDefault = 0,
  lmmSelectArea = 1,
  lmmCamRotation = 2,
  lmmCamPan = 3,
  lmmRuler = 4,
};

}  // namespace lumira
