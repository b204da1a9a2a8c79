// Project files: exact sizes, signature and version rules, round trips and
// damaged or unsavable input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/project_file.h"
#include "record_lists.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using records::ResizeList;
using test::ByteBuilder;

std::vector<uint8_t> EmptyProject(std::string_view soft, int32_t major, int32_t minor) {
  return ByteBuilder()
      .Str(soft, 25).Zeros(2).I32(major).I32(minor)  // header 0..35
      .U8(1).U8(4).U8(2).U8(0).Zeros(128)            // 36..167
      .Zeros(1648)                                   // static block
      .I32(0).I32(0)                                 // OverlaysSize, NewDataSize
      .Bytes();
}

// Fills every list with at least one entry, including nested lists, so a round trip exercises each
// record kind. Each ResizeList call is given a list, its count field and a size.
rProjectFile FullProject() {
  rProjectFile p;
  p.Header.SoftType.SetText("Lumira3D");
  p.Header.FileMajorVer.Set(4);
  auto& s = p.GlobalStaticData;
  s.InstallationName.SetText("Arena");
  s.Camera3D.AngleOfView.Set(45.0);
  ResizeList(p.Cabinets, s.NCabinets, 1);
  p.Cabinets[0].ModelName.SetText("Box");
  ResizeList(p.CabArrays, s.NCabArrays, 1);
  ResizeList(p.CabArrays[0].ItemList, p.CabArrays[0].NObjects, 2);
  ResizeList(p.Clusters, s.NClusters, 1);
  ResizeList(p.Beams, s.NBeams, 1);
  ResizeList(p.Beams[0].SingleBeams, p.Beams[0].NSingleBeams, 1);
  ResizeList(p.MappingZones, s.NMappingZones, 1);
  ResizeList(p.MappingZones[0].PolygonPoints, p.MappingZones[0].NPolygonPoints, 3);
  ResizeList(p.Lights, s.NLights, 1);
  ResizeList(p.Measures, s.NMics, 2);
  p.Measures[1].MicDelay_ms = 1.25f;
  ResizeList(p.DSPProcess, s.NDSPProcess, 2);
  p.DSPProcess[1].ProcessActive = 1;
  auto& block = p.DSPProcess[1].DSPProcess;
  block.Header.NOutputs.Set(1);
  block.HasOutputPeq = 1;
  block.OutputPeq.resize(1);
  ResizeList(block.OutputPeq[0].Peqs, block.OutputPeq[0].NPeqs, 2);
  ResizeList(p.SubArrangements, s.NSubArrangements, 1);
  ResizeList(p.Layers, s.NLayers, 2);
  p.Layers[1].Name.SetText("Fly");
  ResizeList(p.Ornaments, s.NOrnaments, 1);
  ResizeList(p.Overlays, s.NOverlays, 1);
  p.OverlaysSize = 16136;
  return p;
}

// EXPECT rather than ASSERT, so a failed encode still returns the writer's bytes and the test goes
// on.
std::vector<uint8_t> Encode(const rProjectFile& p) {
  ByteWriter out;
  EXPECT_TRUE(EncodeProjectFile(p, out)) << out.Status().Message();
  return out.Bytes();
}

TEST(ProjectFile, AnEmptyProjectIs1824Bytes) {
  const auto bytes = EmptyProject("Lumira3D", 4, 0);
  ASSERT_EQ(bytes.size(), 1824u);
  rProjectFile p;
  ByteReader in(bytes);
  ASSERT_TRUE(DecodeProjectFile(in, p, "Lumira3D"));
  // Position 1820: the trailing NewDataSize I32 is not read.
  EXPECT_EQ(in.Position(), 1820);  // NewDataSize is not read
  EXPECT_EQ(p.Header.MinorVersion, 4);
  EXPECT_TRUE(p.Cabinets.empty());

  rProjectFile fresh;
  fresh.Header = p.Header;
  // A project with only the header copied encodes to the same bytes, so every other field of a
  // default record is written as zeros.
  EXPECT_EQ(Encode(fresh), bytes);
}

TEST(ProjectFile, SignatureAndVersionRules) {
  struct Case { std::string soft; int32_t major, minor; FileStatusCode code; };
  // Minor version 7 and major 1 are both read. Only a higher major is refused, and the name match
  // is case-sensitive.
  for (const Case& c : {Case{"Lumira3D", 4, 7, FileStatusCode::Ok},
                        Case{"Lumira3D", 1, 0, FileStatusCode::Ok},
                        Case{"Lumira3D", 5, 0, FileStatusCode::NewerVersion},
                        Case{"Other", 4, 0, FileStatusCode::WrongSignature},
                        Case{"lumira3D", 4, 0, FileStatusCode::WrongSignature}}) {
    const auto bytes = EmptyProject(c.soft, c.major, c.minor);
    ByteReader in(bytes);
    rProjectFile p;
    p.OverlaysSize = 5;
    const FileStatus status = DecodeProjectFile(in, p, "Lumira3D");
    EXPECT_EQ(status.Code(), c.code) << c.soft << " " << c.major;
    if (c.code == FileStatusCode::NewerVersion) {
      EXPECT_EQ(status.Message(),
                "The project was made with higher version of Lumira3D and "
                "cannot be opened.\r\n\r\nUpdate the application to the latest version");
    }
    if (c.code == FileStatusCode::WrongSignature) {
      EXPECT_TRUE(status.Message().empty());
    }
    if (!status) {
      // A failed decode leaves fields the caller set before the call untouched.
      EXPECT_EQ(p.OverlaysSize, 5);  // untouched
    }
  }
}

// A name longer than the 25-character field is shortened on writing, yet decoding with the full
// name as the expected one still succeeds.
TEST(ProjectFile, OurOwnLongSoftwareNameIsNotForeign) {
  const std::string name = "Lumira3D Professional Edition 2026";  // > 25 characters
  rProjectFile p;
  p.Header.SoftType.SetText(name);
  const auto bytes = Encode(p);
  ByteReader in(bytes);
  rProjectFile back;
  EXPECT_TRUE(DecodeProjectFile(in, back, name));
}

TEST(ProjectFile, EverythingRoundTripsByteForByte) {
  const auto bytes = Encode(FullProject());
  ByteReader in(bytes);
  rProjectFile back;
  ASSERT_TRUE(DecodeProjectFile(in, back, "Lumira3D"));
  EXPECT_EQ(back.Cabinets[0].ModelName.Text(), "Box");
  EXPECT_EQ(back.Measures[1].MicDelay_ms, 1.25f);
  EXPECT_EQ(back.DSPProcess[1].ProcessActive, 1);
  EXPECT_EQ(back.DSPProcess[1].DSPProcess.OutputPeq[0].Peqs.size(), 2u);
  EXPECT_EQ(back.Layers[1].Name.Text(), "Fly");
  EXPECT_EQ(back.GlobalStaticData.Camera3D.AngleOfView.Get(), 45.0);
  EXPECT_EQ(Encode(back), bytes);
}

TEST(ProjectFile, EveryPrefixIsCorruptAndLeavesTheRecordAlone) {
  const auto bytes = Encode(FullProject());
  // Steps by 1 for the first 2000 cuts, then by 97. The loop stops 4 bytes short because the
  // unread NewDataSize is last, so a cut inside it would still decode.
  for (size_t cut = 0; cut < bytes.size() - 4; cut += (cut < 2000 ? 1 : 97)) {
    const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
    ByteReader in(prefix);
    rProjectFile p;
    const FileStatus status = DecodeProjectFile(in, p, "Lumira3D");
    ASSERT_EQ(status.Code(), FileStatusCode::CorruptAtOffset) << cut;
    // The reported offset never lies past the end of the prefix, and no partly read lists reach
    // the record.
    EXPECT_LE(status.Offset(), static_cast<int64_t>(cut));
    EXPECT_TRUE(p.Cabinets.empty());
  }
}

// The DSP block with hardware type DSP-8 is flagged as refused and its contents are dropped, yet
// it is still stepped over, so the layers read after the blocks stay in step.
TEST(ProjectFile, AForeignDspBlockKeepsTheRestOfTheFileInStep) {
  rProjectFile p = FullProject();
  p.DSPProcess[0].DSPProcess.Header.HardType.SetText("DSP-8");
  p.DSPProcess[0].DSPProcess.Header.NUses.Set(1);
  p.DSPProcess[0].DSPProcess.HasUsesDelay = 1;
  p.DSPProcess[0].DSPProcess.UsesDelay = {5};
  const auto bytes = Encode(p);
  ByteReader in(bytes);
  rProjectFile back;
  ASSERT_TRUE(DecodeProjectFile(in, back, "Lumira3D"));
  EXPECT_TRUE(back.DSPProcess[0].HardTypeRefused);
  EXPECT_TRUE(back.DSPProcess[0].DSPProcess.UsesDelay.empty());
  EXPECT_FALSE(back.DSPProcess[1].HardTypeRefused);
  EXPECT_EQ(back.Layers[1].Name.Text(), "Fly");  // read after the blocks
}

TEST(ProjectFile, SavingRefusesCountsThatDoNotFitAndKeepsTheOldFile) {
  test::TempDir dir;
  const auto path = dir / "show.L3DPrj";
  rProjectFile good = FullProject();
  ASSERT_TRUE(SaveProjectFile(path, good));
  const auto before = test::ReadAll(path);

  rProjectFile tooMany = FullProject();
  tooMany.Overlays.resize(256);
  // 256 overlays do not fit the 8-bit count.
  tooMany.GlobalStaticData.NOverlays = static_cast<uint8_t>(256);  // wrapped to 0
  const FileStatus status = SaveProjectFile(path, tooMany);
  // The save is refused with InvalidData, the file keeps its earlier bytes and no second file is
  // left in the folder.
  EXPECT_EQ(status.Code(), FileStatusCode::InvalidData);
  EXPECT_EQ(test::ReadAll(path), before);
  EXPECT_EQ(dir.Entries().size(), 1u);

  rProjectFile back;
  ASSERT_TRUE(LoadProjectFile(path, back, "Lumira3D"));
  EXPECT_EQ(back.DSPProcess.size(), 2u);
  // Saving does not consume the caller's DSP blocks.
  EXPECT_EQ(good.DSPProcess.size(), 2u);  // the caller's blocks are still there
  EXPECT_EQ(LoadProjectFile(dir / "missing.L3DPrj", back, "Lumira3D").Code(),
            FileStatusCode::IOError);
}

}  // namespace
}  // namespace lumira
