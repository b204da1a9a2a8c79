#pragma once
// The analyser a measurement (or a model's polar set) came from. Stored as
// one byte by ordinal in measurement and model files.

#include <cstdint>

namespace lumira {

enum class TMeasureSystemBrand : uint8_t {
  msbInternalCapture = 0,
  msbClio = 1,
  msbSmaartLive = 2,
  msbSatLive = 3,
  msbLinearX = 4,
  msbAPrecision = 5,
  msbMelissa = 6,
  msbDaas32 = 7,
  msbAcousticlizerFFT = 8,
  msbAcousticlizer1_3 = 9,
  msbWinAir = 10,
  msbCalsod = 11,
  msbSpectraLab = 12,
  msbArta = 13,
  msbMLS = 14,
  msbSPK = 15,
  msbREW = 16,
  msbZETF = 17,
  msbMultiZETF = 18,
  msbClioIR = 19,
};

}  // namespace lumira
