#pragma once
// Enumerations of the library model descriptions. Each is stored in model
// and project files as one byte holding the ordinal, so the ordinals are
// part of the file formats.

#include <cstdint>

namespace lumira {

enum class TCabinetType : uint8_t {
  zeaCabinet = 0,
  zeaLineArray = 1,
  zeaLineArraySub = 2,
  zeaColumn = 3,
  zeaSub = 4,
  zeaMonitor = 5,
  zeaColumnSub = 6,
  zeaCeiling = 7,
  zeaCeilingSub = 8,
};

enum class TCabPlacement : uint8_t { zeaVertical = 0, zeaHorizontal = 1 };

enum class TJoinType : uint8_t { zeaFrontJoin = 0, zeaBackJoin = 1, zeaTopHat = 2 };

enum class TDirRotation : uint8_t { zeaClockwise = 0, zeaAntiClockwise = 1 };

enum class TBeamProcessType : uint8_t {
  zeaNoProcess = 0,
  zeaFIRProcess = 1,
  zeaDelayAndIIR = 2,
};

// Which part of the sphere a balloon was measured on.
enum class TZePolarSymetry : uint8_t {
  zeFullVFullH = 0,
  zeFullSphere = 1,
  zeHalfRight = 2,
  zeHalfLeft = 3,
  zeHalfTop = 4,
  zeHalfBot = 5,
  zeQuarterTopRight = 6,
  zeQuarterTopLeft = 7,
  zeQuarterBotRight = 8,
  zeQuarterBotLeft = 9,
  zeFullV90H360 = 10,
  zeHalfFront = 11,
};

enum class TRiggingType : uint8_t {
  zeaFly = 0,
  zeaStack = 1,
  zeaLinkCabinets = 2,
  zeaFlyPointAdapter = 3,
  zeaStandFlangeUpDown = 4,
  zeaStandFlangeDown = 5,
  zeaStandFlangeUp = 6,
  zeaBottomArray = 7,
};

enum class TPickPointType : uint8_t { zeaFixedPoint = 0, zeaWithAdapter = 1 };

}  // namespace lumira
