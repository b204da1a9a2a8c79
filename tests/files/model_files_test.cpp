// Rigging-frame and ornament model files and the mesh block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/mesh_block.h"
#include "files/model_files.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using test::ByteBuilder;

ByteBuilder& ModelHeader(ByteBuilder& b, int32_t fileMajor) {
  return b.Str("Tessaro", 27).I32(fileMajor).I32(0).Str("Acme", 25).Zeros(26)
      .Str("Frame", 25).Zeros(26 + 26 + 201).U8(1).U8(0).U8(0).U8(0)
      .Zeros(21).U8(2).U8(0).At(436);
}

// After the header come a 264-byte static block, the raw mesh bytes, 24 bytes for each pick point,
// and 64 reserved zero bytes. The pick-point count sits 72 bytes into the static block and the
// mesh size 192 bytes in. Pick point i is written as (i, -1, 2.5).
std::vector<uint8_t> RiggingFile(int32_t fileMajor, int32_t pickPoints,
                                 const std::vector<uint8_t>& mesh) {
  ByteBuilder b;
  ModelHeader(b, fileMajor);
  b.U8(3).Zeros(7).F64(55.0).F64(1000.0)  // type, weight, max support
      .Zeros(6 * 8).I32(pickPoints).U8(1).Zeros(3)
      .F32(0.1f).F32(0.2f).F32(0.3f).Zeros(4)
      .Zeros(12 * 8).I32(static_cast<int32_t>(mesh.size())).U8(1).U8(0).Zeros(66);
  b.Append(mesh);
  for (int i = 0; i < pickPoints; ++i) b.F64(i).F64(-1.0).F64(2.5);
  return b.Zeros(64).Bytes();
}

TEST(ModelFiles, RiggingFileReadsStaticBlockMeshAndPickPoints) {
  test::TempDir dir;
  // These bytes are not a mesh block. Model files carry Model3D as opaque bytes.
  const std::vector<uint8_t> mesh = {9, 8, 7};
  const auto path = dir.Write("f.rigging", RiggingFile(3, 2, mesh));
  rFrameFile f;
  ASSERT_TRUE(ReadRiggingFile(path, f, "Lumira3D"));
  EXPECT_EQ(f.Header.ModelName.Text(), "Frame");
  EXPECT_EQ(f.GlobalStaticData.RiggingType, 3);
  EXPECT_EQ(f.GlobalStaticData.MaxSupportWeight.Get(), 1000.0);
  EXPECT_EQ(f.GlobalStaticData.PickPointOffset.Z.Get(), 0.3f);
  EXPECT_EQ(f.GlobalStaticData.IsForTopHatUp, 1);
  EXPECT_EQ(f.Model3D, mesh);
  ASSERT_EQ(f.PickPoints.size(), 2u);
  EXPECT_EQ(f.PickPoints[1].X, 1.0);
  EXPECT_EQ(f.PickPoints[1].Z, 2.5);

  ByteWriter out;
  ASSERT_TRUE(EncodeModelFile(f, out));
  // Writing the file back reproduces every byte, so each static field read is also written.
  EXPECT_EQ(out.Bytes(), RiggingFile(3, 2, mesh));
}

TEST(ModelFiles, NoPickPointsPutsTheReservedBytesRightAfterTheMesh) {
  const auto bytes = RiggingFile(3, 0, {1, 2});
  // 436 + 264 + 2 + 64 = 766. Remaining() == 0 shows that the decoder also consumes the 64
  // reserved bytes.
  EXPECT_EQ(bytes.size(), 436u + 264 + 2 + 64);
  ByteReader in(bytes);
  rFrameFile f;
  EXPECT_TRUE(DecodeModelFile(in, f, TModelKind::Rigging, "Lumira3D", {}));
  EXPECT_EQ(in.Remaining(), 0);
}

// A rigging file of major version 2 is read without asking when the caller is Lumira3D. With the
// model-tool caller it asks: answering no gives OldFormat with only the header filled, and
// answering yes reads the file. So asked ends at 2.
TEST(ModelFiles, VersionGateAsksTheModelToolOnly) {
  const auto bytes = RiggingFile(2, 0, {});
  int asked = 0;
  const ModelGateQuestion no = [&](const ModelVersionGate&) { ++asked; return false; };
  const ModelGateQuestion yes = [&](const ModelVersionGate&) { ++asked; return true; };
  rFrameFile f;
  {
    ByteReader in(bytes);
    EXPECT_TRUE(DecodeModelFile(in, f, TModelKind::Rigging, "Lumira3D", no));
    EXPECT_EQ(asked, 0);
  }
  {
    ByteReader in(bytes);
    rFrameFile refused;
    const FileStatus status = DecodeModelFile(in, refused, TModelKind::Rigging, "Tessaro", no);
    EXPECT_EQ(status.Code(), FileStatusCode::OldFormat);
    EXPECT_EQ(refused.Header.ModelName.Text(), "Frame");  // header only
    EXPECT_EQ(refused.GlobalStaticData.RiggingType, 0);
  }
  {
    ByteReader in(bytes);
    EXPECT_TRUE(DecodeModelFile(in, f, TModelKind::Rigging, "Tessaro", yes));
  }
  EXPECT_EQ(asked, 2);
}

// textureSize is written even when the flag is 0, and the texture bytes follow the flag byte
// directly.
std::vector<uint8_t> OrnamentFile(uint8_t hasTexture, int32_t textureSize,
                                  const std::vector<uint8_t>& texture,
                                  const std::vector<uint8_t>& mesh) {
  ByteBuilder b;
  ModelHeader(b, 3);
  b.U8(2).Zeros(7).Zeros(24).F32(1.5f).F32(2.0f).F32(0.5f).F32(12.0f)
      .Zeros(12 * 8).I32(textureSize).I32(static_cast<int32_t>(mesh.size()))
      .F64(0.0).F64(1.0).F64(0.0).U8(1).Zeros(127)
      .U8(hasTexture).Append(texture).Append(mesh).Zeros(64);
  return b.Bytes();
}

TEST(ModelFiles, OrnamentTextureFollowsItsFlagOnly) {
  struct Case { uint8_t flag; std::vector<uint8_t> texture; };
  for (const Case& c : {Case{1, {5, 6, 7}}, Case{0, {}}}) {
    // With flag 0 and size 3 but no texture bytes, Remaining() == 0 shows that the size is ignored
    // unless the flag is set.
    const auto bytes = OrnamentFile(c.flag, 3, c.texture, {1, 2, 3, 4});
    ByteReader in(bytes);
    rOrnamentFile o;
    ASSERT_TRUE(DecodeModelFile(in, o, TModelKind::Ornament, "Lumira3D", {}));
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_EQ(o.TextureImage, c.texture);
    EXPECT_EQ(o.Model3D, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(o.GlobalStaticData.Weight.Get(), 12.0f);
    EXPECT_EQ(o.GlobalStaticData.OriginY.Get(), 1.0);
    EXPECT_EQ(o.GlobalStaticData.IsSizeable, 1);
  }
}

TEST(ModelFiles, EveryPrefixGivesAStatus) {
  const auto bytes = OrnamentFile(1, 3, {5, 6, 7}, {1, 2});
  // Every cut shorter than the file, including 0, must give CorruptAtOffset, never success or
  // another code.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
    ByteReader in(prefix);
    rOrnamentFile o;
    EXPECT_EQ(DecodeModelFile(in, o, TModelKind::Ornament, "Lumira3D", {}).Code(),
              FileStatusCode::CorruptAtOffset) << cut;
  }
}

// One part with three vertices and the index list 0, 1, 2.
MeshBlock Triangle() {
  MeshBlock mesh;
  mesh.NMeshes = 1;
  mesh.Meshes.resize(1);
  MeshPart& part = mesh.Meshes[0];
  part.NVertices = 3;
  part.Vertices.resize(3);
  part.Vertices[1].Position.X.Set(1.0f);
  part.Vertices[2].Position.Y.Set(1.0f);
  part.Vertices[2].U.Set(0.5f);
  part.NIndices = 3;
  part.Indices = {0, 1, 2};
  return mesh;
}

TEST(MeshBlock, LayoutAndRoundTrip) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeMeshBlock(Triangle(), bytes));
  // 2 + 8 + 3*32 + 3*4 = 118 bytes: a 2-byte head, the vertex and index counts as I32, 32 bytes
  // per vertex and 4 per index.
  ASSERT_EQ(bytes.size(), 2u + 8 + 3 * 32 + 3 * 4);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10),
            ByteBuilder().U8(1).U8(0).I32(3).I32(3).Bytes());
  MeshBlock back;
  ASSERT_TRUE(DecodeMeshBlock(bytes, back));
  EXPECT_EQ(back.Meshes[0].Vertices[2].U.Get(), 0.5f);
  EXPECT_EQ(back.Meshes[0].Indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshBlock, InconsistentMeshesAreRefused) {
  MeshBlock badIndex = Triangle();
  // Index 3 points one past the three vertices.
  badIndex.Meshes[0].Indices[2] = 3;
  std::vector<uint8_t> bytes;
  EXPECT_EQ(EncodeMeshBlock(badIndex, bytes).Code(), FileStatusCode::InvalidData);

  MeshBlock partial = Triangle();
  partial.Meshes[0].Indices.pop_back();
  partial.Meshes[0].NIndices = 2;
  EXPECT_EQ(EncodeMeshBlock(partial, bytes).Code(), FileStatusCode::InvalidData);

  ASSERT_TRUE(EncodeMeshBlock(Triangle(), bytes));
  auto damaged = bytes;
  damaged.back() = 7;  // index 7 of 3 vertices
  MeshBlock back;
  // Refused on read as well as on write, and a trailing byte is refused too. After a refusal the
  // target mesh holds no parts.
  EXPECT_EQ(DecodeMeshBlock(damaged, back).Code(), FileStatusCode::CorruptAtOffset);
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_EQ(DecodeMeshBlock(longer, back).Code(), FileStatusCode::CorruptAtOffset);
  EXPECT_TRUE(back.Meshes.empty());
}

}  // namespace
}  // namespace lumira
