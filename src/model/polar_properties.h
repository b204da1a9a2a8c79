#pragma once
// Properties of one measurement set of a model's balloon. Field widths
// match the model file, which the reader fills field by field.

#include <array>
#include <cstdint>
#include <string>

#include "dsp/measure_system_brand.h"
#include "platform/interface_links.h"

namespace lumira {

class TPolarProperties {
public:
  static constexpr size_t kNameCapacity = 25;
  static constexpr int kMaxPeqs = 4;

  explicit TPolarProperties(int32_t id);

  // The default display name of set `index` (0-based): "Measures Set 1" ...
  static std::string DefaultName(int32_t index);

  int32_t LowFreqCutoff = 20;    // Hz
  int32_t HiFreqCutoff = 20000;  // Hz
  std::string Name;              // at most kNameCapacity characters
  TMeasureSystemBrand FileType = TMeasureSystemBrand::msbInternalCapture;
  IEditorFrame* GraphicalInterface = nullptr;  // editor showing the set
  int32_t ID = 0;
  float MaxDbuSPL = 122.0f;
  uint8_t NPeqs = 0;  // bands used, at most kMaxPeqs
  // Equaliser bands as the model file gives them; nothing here computes
  // with them. PeqType holds TPeqType ordinals.
  std::array<bool, kMaxPeqs> Active{};
  std::array<uint8_t, kMaxPeqs> PeqType{};
  std::array<uint16_t, kMaxPeqs> Freq{};
  std::array<uint8_t, kMaxPeqs> Q{};
  std::array<int16_t, kMaxPeqs> Gain{};
  float SensitivityOneWOneM = 95.01f;
  float PowerMax = 500.0f;
  int32_t FFTStartFreq = 20;  // Hz
  std::array<uint8_t, 23> NewData{};  // reserved
};

}  // namespace lumira
