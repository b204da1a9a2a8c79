#pragma once
// The model files of the demo library, built in code: loudspeaker cabinets
// whose balloons are ideal pistons (one column of them steers its beams),
// their rigging frames and an adapter, and ornaments.

#include <string>
#include <vector>

#include "files/cabinet_file.h"
#include "files/model_files.h"

namespace lumira::demo {

inline constexpr const char* kBrand = "Lumira Demo";

// Application version written into every demo header (files of 1.3.5 and
// earlier are read in the old layouts).
inline constexpr uint8_t kMajorVersion = 1;
inline constexpr uint8_t kMinorVersion = 4;
inline constexpr uint8_t kReleaseVersion = 0;

template <class T>
struct Named {
  std::string FileName;  // without folder
  T Record;
};

std::vector<Named<rCabinetFile>> DemoCabinets();
std::vector<Named<rFrameFile>> DemoRiggings();
std::vector<Named<rOrnamentFile>> DemoOrnaments();

}  // namespace lumira::demo
