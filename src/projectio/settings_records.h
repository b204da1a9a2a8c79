#pragma once
// The static block of a project file: the project's texts and prediction
// settings, the venue sizes, the window's display choices, the cameras and
// the element counts.

#include <array>
#include <string>

#include "files/file_status.h"
#include "files/project_file.h"

namespace lumira {

class TAcousticProject;
class TLayerList;

// What the window keeps of a project, beside the model.
struct TWindowSettings {
  int ColorMapStepsdB = 0;   // 0: continuous colours
  std::string MappingColors;  // name of the ticked colour map; empty: none
  int DistributionStepsdB = 3;
  int NCamerasUser = 0;  // counts a loaded file brought; nothing else is kept
  int NLights = 0;
  std::array<rPRJCamera, 4> Cameras{};  // side, top, 3D, front
};

// The level range the window offers, in dB.
inline constexpr double kMinLevelRange = 6;
inline constexpr double kMaxLevelRange = 54;

// Fills the whole block from the model (counts included); InvalidData when
// a count or step does not fit its byte (nothing to write then).
FileStatus FillStaticData(const TAcousticProject& project, const TLayerList& layers,
                          const TWindowSettings& window, rPRJStaticDataFile& block);

// Applies a stored block to the project and the window's settings: every
// ordinal outside its enumeration keeps the current value, the frequency
// point outside the table becomes 0, the level range is held to the
// window's 6..54 dB, a colour resolution of 0 or less keeps the current one,
// a distribution step of 0 becomes 3. Not restored: continuous rendering,
// the noise generator and the upper frequency of the complex sum. Layers
// (and the active layer) are the layer records' business.
void ApplyStaticData(const rPRJStaticDataFile& block, TAcousticProject& project, TWindowSettings& window);

}  // namespace lumira
