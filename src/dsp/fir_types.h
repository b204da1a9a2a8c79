#pragma once
// Enumerations of the FIR designer and the measurement importer. Files
// store each as one byte holding the ordinal.

#include <cstdint>

namespace lumira {

enum class TFIRType : uint8_t {
  zetfFRectangular = 0,
  zetfFHanning = 1,
  zetfFHamming = 2,
  zetfFBlackman = 3,
  zetfFBlackmanHarris = 4,
  zetfFCustom = 5,
  zetfFExternCoefs = 6,
  zetfFCustomLowLatency = 7,
};

// Result of the loaders, readers and converters (the misspelled value is
// the established name).
enum class TZeDspResult : uint8_t {
  zedOK = 0,
  zedError = 1,
  zedReadFileError = 2,
  zedWrtiteFileError = 3,
  zedFirTapsError = 4,
  zedFirCoefsError = 5,
  zedNotEnoughMemoryError = 6,
};

}  // namespace lumira
