#pragma once
// The 3D mesh stored inside model files, in our own simple block layout
// (little-endian, packed):
//
//   uint16  mesh count
//   per mesh:
//     int32   vertex count V
//     int32   index count I (a multiple of 3: triangles)
//     V x     vertex: position X, Y, Z, normal X, Y, Z, texture U, V
//             (eight Singles, 32 bytes)
//     I x     uint32 vertex index, each below V
//
// The block must fill its byte range exactly.

#include <cstdint>
#include <span>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/field_io.h"
#include "files/le_types.h"

namespace lumira {

struct MeshVertex {
  Point3DArray Position;
  Point3DArray Normal;
  LeSingle U;
  LeSingle V;
};
static_assert(sizeof(MeshVertex) == 32);

struct MeshPart {
  static constexpr bool kFieldRecord = true;
  int32_t NVertices{};
  int32_t NIndices{};
  std::vector<MeshVertex> Vertices;
  std::vector<uint32_t> Indices;

  template <class Io>
  void Fields(Io& io) {
    io(NVertices);
    io(NIndices);
    io.Array(Vertices, NVertices, "vertices of a mesh");
    io.Array(Indices, NIndices, "indices of a mesh");
  }
};

struct MeshBlock {
  static constexpr bool kFieldRecord = true;
  uint16_t NMeshes{};
  std::vector<MeshPart> Meshes;

  template <class Io>
  void Fields(Io& io) {
    io(NMeshes);
    io.Array(Meshes, NMeshes, "meshes");
  }
};

// Parses a mesh block; CorruptAtOffset for damage, for an index outside its
// mesh, a partial triangle, or bytes left over.
FileStatus DecodeMeshBlock(std::span<const uint8_t> bytes, MeshBlock& mesh);

// The block's bytes; InvalidData when a count, an index or a triangle does
// not match.
FileStatus EncodeMeshBlock(const MeshBlock& mesh, std::vector<uint8_t>& bytes);

}  // namespace lumira
