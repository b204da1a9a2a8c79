/*
 * Decodes and encodes a mesh block through ByteReader and ByteWriter. Both directions reject a
 * block unless each part's index list is whole triangles and every index names an existing vertex.
 */
#include "files/mesh_block.h"

#include <string>

namespace lumira {
namespace {

// Empty when the mesh is consistent, else what is wrong.
std::string MeshProblem(const MeshBlock& mesh) {
  for (size_t m = 0; m < mesh.Meshes.size(); ++m) {
    const MeshPart& part = mesh.Meshes[m];
    // Seven indices, for example, leave one index after two triangles.
    if (part.Indices.size() % 3 != 0) {
      return "mesh " + std::to_string(m) + " ends inside a triangle";
    }
    for (const uint32_t index : part.Indices) {
      // With 3 vertices only indices 0 to 2 are valid, so an index equal to the size fails.
      if (index >= part.Vertices.size()) {
        return "mesh " + std::to_string(m) + " refers to vertex " +
               std::to_string(index) + " of " + std::to_string(part.Vertices.size());
      }
    }
  }
  return {};
}

}  // namespace

FileStatus DecodeMeshBlock(std::span<const uint8_t> bytes, MeshBlock& mesh) {
  ByteReader in(bytes);
  MeshBlock read;
  ReadRecord(in, read);
  // Leftover bytes after a full read also count as damage.
  if (in.Ok() && in.Remaining() != 0) in.Fail("bytes after the last mesh");
  if (!in.Ok()) return in.Status();
  if (const std::string problem = MeshProblem(read); !problem.empty()) {
    // The reported offset is the reader's position after the whole block.
    return FileStatus::Corrupt(in.Position(), problem);
  }
  // The caller's mesh changes only when decoding and checking both succeed.
  mesh = std::move(read);
  return FileStatus::Ok();
}

FileStatus EncodeMeshBlock(const MeshBlock& mesh, std::vector<uint8_t>& bytes) {
  if (const std::string problem = MeshProblem(mesh); !problem.empty()) {
    return FileStatus::InvalidData(problem);
  }
  ByteWriter out;
  WriteRecord(out, mesh);
  if (!out.Ok()) return out.Status();
  // The output bytes are replaced only on success.
  bytes = out.Bytes();
  return FileStatus::Ok();
}

}  // namespace lumira
