#pragma once
// Mesh builders of the extruded zone shapes: the flat faces (listening
// surface, front, back) triangulated from the outline, and the side walls
// (shaft) fitted around it. Frame: outline in X/Y, extrusion along Z, the
// front face looking towards -Z.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene3d/mesh_data.h"
#include "platform/scene3d/path_data.h"

namespace lumira {

// Z of the four planes of a zone slab of depth D whose listening surface
// lies O in front of the front face. With `thicknessUp` the slab grows
// towards -Z instead of being centred on the origin.
struct TZoneLevels {
  float Listening = 0;
  float Front = 0;
  float Back = 0;
  float ShaftCentre = 0;
};
TZoneLevels ComputeZoneLevels(float depth, float listeningOffset, bool thicknessUp);

// Replaces the mesh content. False (mesh emptied) when the buffers cannot be
// allocated.
bool AssignMesh(TMeshData& mesh, std::span<const TMeshVertex> vertices,
                std::span<const uint32_t> indices);

// One layer of outline vertices (n points, the closing point left out) at
// height z with one normal; texture coordinates span the outline's bounds.
void AppendOutlineVertices(std::vector<TMeshVertex>& out, const TPolygon& outline,
                           std::size_t n, float z, const TPoint3D& normal);

// The triangulator's index triples, offset by `vertexOffset`; `reversed`
// turns each triangle over (c, b, a) so it faces the other way.
void AppendTriangles(std::vector<uint32_t>& out, std::span<const int32_t> triangleIndex,
                     uint32_t vertexOffset, bool reversed);

// Side walls of the outline: a quad per outline edge between the back rim
// (z = C.Z + S.Z/2) and the front rim (z = C.Z - S.Z/2), the outline
// stretched to S.X by S.Y around C. Break markers split the outline into
// figures and never form walls. A degenerate outline or size (walls without
// height among them) leaves the mesh empty.
void BuildShaftMesh(TMeshData& mesh, const TPoint3D& centre, const TPoint3D& size,
                    const TPolygon& polygon);

}  // namespace lumira
