#pragma once
// Simple meshes for the demo models, as mesh-block bytes.

#include <cstdint>
#include <vector>

namespace lumira::demo {

// An axis-aligned box centred on the origin: width along X, height along Y,
// depth along Z (metres); each face has its own normal and texture corners.
std::vector<uint8_t> BoxMeshBytes(double width, double height, double depth);

// A box narrower at the back (a trapezoid seen from the side), as line-array
// elements are: the back face is `backScale` of the front height.
std::vector<uint8_t> WedgeMeshBytes(double width, double height, double depth,
                                    double backScale);

}  // namespace lumira::demo
