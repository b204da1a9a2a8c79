#pragma once
// The magnitude resolution of the microphones ("High", "Mid", "Low"): the
// band width of the project's microphone-magnitude grid, and the read
// index from that grid's points to the nearest points of the graph grid.

#include <vector>

namespace lumira {

class TAcousticProject;

// Sets the grid's band width for item 0..2 (1/48, 1/24, 1/12 octave; other
// items leave it) and returns the read index (empty without the grids).
std::vector<int> SetMagResolution(TAcousticProject& project, int item);

}  // namespace lumira
