#pragma once
// The "arena": 48 single cabinets of 3 sources over a 40 x 30 m floor and a
// 20 x 10 m balcony tilted by 10 degrees, one octave at 1 kHz (7 band
// frequencies), complex summation. Shared by the engine benchmark (0.1 m
// cells, 140,000 cells) and the scheduling tests (coarser cells).

#include <vector>

#include "model/acoustic_project.h"

namespace lumira {

class TPhysicalSpace;

// Fills `project` (continuous rendering off, so nothing is computed yet)
// and returns its cabinets in list order.
std::vector<TCabinet*> BuildArena(TPhysicalSpace& space, TAcousticProject& project,
                                  TRenderQuality quality = TRenderQuality::zeaHigh);

}  // namespace lumira
