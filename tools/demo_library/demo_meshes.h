#pragma once
// Simple meshes for the demo models, as mesh-block bytes.

#include <cstdint>
#include <vector>

namespace lumira::demo {

// An axis-aligned box centred on the origin: width along X, height along Y,
// depth along Z (metres); each face has its own normal and texture corners.
std::vector<uint8_t> BoxMeshBytes(double width, double height, double depth);

// A cabinet or rigging frame in its model frame: centred on the origin, its
// front (the grille) towards +X, the axis it fires along; depth along X,
// height along Y, width along Z. The back face is `backScale` of the front
// height (1 for a plain box; less for a line-array element, a trapezoid seen
// from the side).
std::vector<uint8_t> FacingXMeshBytes(double width, double height, double depth,
                                      double backScale = 1.0);

}  // namespace lumira::demo
