#pragma once
// Unit mesh of a cone standing on its tip: rim circle of radius 0.5 at
// y = -0.5 (the top, Y pointing down), tip at (0, 0.5, 0).

#include <cstdint>

#include "platform/scene3d/mesh_data.h"

namespace lumira {

struct TConeSubdivisions {
  int32_t Axes = 6;
  int32_t Cap = 1;
  int32_t Height = 1;
  bool JoinPeakNormals = true;
};

// Rebuilds `mesh`. False, with the mesh emptied, when the subdivisions are
// below their minimum (3, 1, 1) or the mesh would exceed 2^24 vertices or
// the memory.
bool BuildInvertedConeMesh(TMeshData& mesh, const TConeSubdivisions& s);

}  // namespace lumira
