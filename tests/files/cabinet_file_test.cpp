// Cabinet model files: a fixture assembled from the documented layout, the
// version-dependent parts, the extension chain, the source paths and
// damaged input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/cabinet_file.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using test::ByteBuilder;

// Parameters of one generated cabinet file. The defaults give the major-4 file that
// ReadsEveryPartInOrder decodes, and each test changes only the fields it exercises.
struct Fixture {
  int32_t major = 4;
  uint8_t bands = 1;
  int32_t fftStart = 100;
  // Sizes of the extension blocks after the body, ending with the 0 that closes the chain. The
  // default is one 12-byte block.
  std::vector<int32_t> chain = {12, 0};
  uint8_t pathsFlag = 0;
  int32_t freqPoints = 3;
  int32_t staticTopAdapters = 0;  // the count restated after the names is 1
};

// Every fixture uses this polar grid of two slices with two measures each, so a polar set holds
// four measures.
constexpr int kSlices = 2, kMeasures = 2;

// Builds the 1328-byte static block that follows the 436-byte header. At() pads to offsets within
// this block, so NFreqPoints lands at file offset 436 + 184 = 620, the spot the huge-count test
// overwrites.
std::vector<uint8_t> StaticBlock(const Fixture& f) {
  ByteBuilder s;
  s.U8(1).At(8).F64(42.0)                      // CabType, CabWeight
      .At(144).I32(1).I32(1).I32(10)           // NSources, NPolarSets, resolution
      .I32(kSlices).I32(kMeasures)             // NPolarSlices, NPolarMeasures
      .At(172).I32(1)                          // NIntDSP
      .At(184).I32(f.freqPoints)               // NFreqPoints
      .At(256).I32(4).I32(2).I32(5).I32(0)     // mesh, image, maker logo, series logo
      .At(436).I32(1).I32(0)                   // NTopAssemblies, NBotAssemblies
      .I32(2)                                  // NAnglesFlown
      .At(476).I32(f.staticTopAdapters).I32(0)  // adapters (restated later)
      .At(492).I32(1).I32(0)                   // NTopRigFrames, NBotRigFrames
      .At(508).Str("90x10", 25)                // DefaultCoverageText
      .At(1089).U8(1)                          // NOriginPoints
      .At(1328);
  return s.Bytes();
}

// Writes one polar set in decoding order. Each equalizer band takes 1 + 1 + 2 + 1 + 2 = 7 bytes,
// and a set with no bands still has 28 zero bytes in their place.
void PolarSet(ByteBuilder& b, const Fixture& f) {
  b.I32(80).I32(18000).Str("Set A", 25).U8(16).I32(0).F32(130.0f).U8(f.bands);
  if (f.bands == 0) b.Zeros(28);
  for (int k = 0; k < f.bands; ++k) b.U8(1).U8(2).I16(1000).U8(14).I16(-30);
  b.F32(98.0f).F32(400.0f).I32(f.fftStart).Zeros(23);
  b.F64(0.5);  // PhaseRef
  // Each measure holds azimuth 10 * m, elevation -5 * s, freqPoints magnitudes, freqPoints phases
  // and 8 zero bytes. Phase i is 0.25 * i, so index 2 holds 0.5.
  for (int s = 0; s < kSlices; ++s) {
    for (int m = 0; m < kMeasures; ++m) {
      b.F32(10.0f * m).F32(-5.0f * s);
      for (int i = 0; i < f.freqPoints; ++i) b.F32(-1.0f * i);
      for (int i = 0; i < f.freqPoints; ++i) b.F32(0.25f * i);
      b.Zeros(8);
    }
  }
  b.Zeros(64);
}

// Lays out the whole file: the header padded to 436, the static block, the origin and source
// points, the polar set, then the variable parts whose counts and sizes the static block declared.
std::vector<uint8_t> CabinetBytes(const Fixture& f) {
  ByteBuilder b;
  b.Str("Tessaro", 27).I32(f.major).I32(0).Str("Acme", 25).Zeros(26)
      .Str("Line 12", 25).At(371).Str("90", 20).U8(3).U8(f.pathsFlag).At(436);
  b.Append(StaticBlock(f));
  b.F64(0.1).F64(0.2).F64(0.3).Str("Top", 25).Zeros(64);      // origin point
  b.F64(12).F64(0).F64(0.1).F64(0).F64(0).F64(0.2).F64(0)     // source point
      .I32(0).Str("LF", 25).Zeros(64);
  PolarSet(b, f);
  // The static block declares sizes of 4, 2, 5 and 0. The mesh follows directly, while the image
  // and each logo are preceded by a byte, and a 0 there means no bytes follow.
  b.Raw("mesh");                                 // SizeModel3D 4
  b.U8(1).Raw("im");                             // model image, 2 bytes
  b.U8(0);                                       // maker logo: size 5 ignored
  b.U8(0);                                       // series logo
  b.F64(1.0).F64(2.0);                           // flown angles
  b.Str("LA-12", 25);                            // top assembly
  b.Str("Grid", 25);                             // top rig frame
  b.I32(1).I32(0).Str("Adapter", 25);            // adapters restated
  b.Str("Flat", 22).Str("info", 200).I32(1);     // preset, one source
  b.F32(94.0f).F32(130.0f).F32(-2.0f).U8(1);
  // Files with a major above 3 store the transfer-function name in 50 characters and older files
  // in 25. The major-3 test still expects the name but reads OffsetSpl as 0.
  if (f.major > 3) b.Str("tf.txt", 50); else b.Str("tf.txt", 25);
  for (int i = 0; i < f.freqPoints; ++i) b.F32(1.0f);
  for (int i = 0; i < f.freqPoints; ++i) b.F32(0.0f);
  b.I32(7).Zeros(4);                             // delay, reserved
  b.I32(3).Zeros(124);                           // TypeIndex, reserved
  b.I32(1).Str("LA-12 90", 25).U8(2);            // variants
  // Only files with a major above 3 carry this count and its rule byte.
  if (f.major > 3) b.I32(1).U8(4);               // parent-size rule
  // A block larger than kHeldBlock claims bytes the file does not hold.
  constexpr int32_t kHeldBlock = 1 << 16;
  // Each block is its size followed by that many zero bytes. A negative or oversized size is
  // written alone, so the decoder must refuse it from the size field itself.
  for (const int32_t size : f.chain) b.I32(size).Zeros(size > 0 && size <= kHeldBlock ? size : 0);
  return b.Bytes();
}

// Decodes as a library file unless told otherwise, and also requires that every byte was consumed.
rCabinetFile Decode(const std::vector<uint8_t>& bytes, bool tool = false) {
  ByteReader in(bytes);
  rCabinetFile rec;
  const FileStatus status = DecodeCabinetFile(in, rec, "Lumira3D", tool);
  EXPECT_TRUE(status) << status.Message();
  EXPECT_EQ(in.Remaining(), 0);
  return rec;
}

TEST(CabinetFile, ReadsEveryPartInOrder) {
  const rCabinetFile c = Decode(CabinetBytes({}));
  EXPECT_EQ(c.GlobalStaticData.CabWeight.Get(), 42.0);
  EXPECT_EQ(c.GlobalStaticData.DefaultCoverageText.Text(), "90x10");
  EXPECT_EQ(c.OriginCenter[0].Name.Text(), "Top");
  EXPECT_EQ(c.SourcePoint[0].SourceCenterY, 0.2);
  EXPECT_EQ(c.SourcePoint[0].SourceName.Text(), "LF");
  const rPolar& p = c.Polar[0];
  EXPECT_EQ(p.PolarProperties.Name.Text(), "Set A");
  EXPECT_EQ(p.PolarProperties.FileType, 16);
  EXPECT_EQ(p.PolarProperties.Bands[0].Freq.Get(), 1000);
  EXPECT_EQ(p.PolarProperties.Bands[0].Gain.Get(), -30);
  EXPECT_EQ(p.PolarProperties.PowerMax, 400.0f);
  EXPECT_EQ(p.PhaseRef, 0.5);
  ASSERT_EQ(p.PolarData.size(), 2u);
  EXPECT_EQ(p.PolarData[1].Measures[1].DegAzimuth, 10.0f);
  EXPECT_EQ(p.PolarData[1].Measures[1].DegElevation, -5.0f);
  EXPECT_EQ(p.PolarData[1].Measures[0].PhasePerFreq[2], 0.5f);
  EXPECT_EQ(std::string(c.Model3D.begin(), c.Model3D.end()), "mesh");
  EXPECT_EQ(std::string(c.ModelImage.begin(), c.ModelImage.end()), "im");
  EXPECT_TRUE(c.ManufacturerLogo.empty());
  EXPECT_EQ(c.CabAllowedAnglesFlown, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(c.CabAllowedTopAssemblies[0].Text(), "LA-12");
  EXPECT_EQ(c.TopRigFrameName[0].Text(), "Grid");
  // NTopAdapters is 0 in the static block but 1 where the adapters are restated, and the record
  // keeps the restated value.
  EXPECT_EQ(c.GlobalStaticData.NTopAdapters.Get(), 1);  // the restated count
  EXPECT_EQ(c.TopAdapters[0].Text(), "Adapter");
  const rTransferFunction& tf = c.IntDSP[0].EQTransferFunction[0];
  EXPECT_EQ(tf.FileName.Text(), "tf.txt");
  EXPECT_EQ(tf.OffsetSpl, -2.0f);
  EXPECT_EQ(tf.DelaySamples, 7);
  EXPECT_EQ(c.IntDSP[0].TypeIndex, 3);
  EXPECT_EQ(c.CabAllowedTopVariant[0].Text(), "LA-12 90");
  EXPECT_EQ(c.MinCabsToUseTopAdapters, (std::vector<uint8_t>{2}));
  EXPECT_EQ(c.AllowedTopIfParentIsLessThan, (std::vector<uint8_t>{4}));
  // The 12-byte extension block is skipped, leaving NewDataSize at 0.
  EXPECT_EQ(c.NewDataSize, 0);
  EXPECT_EQ(c.PolarSourcePath.size(), 1u);
  EXPECT_EQ(c.TransferFSourcePath.size(), 1u);
  EXPECT_EQ(c.TransferFSourcePath[0].size(), 1u);
}

TEST(CabinetFile, WriterReproducesAFileWithAnEmptyChain) {
  Fixture f;
  // A skipped block leaves nothing in the record to write back, so only a bare terminator
  // round-trips. The static adapter count must also equal the restated 1 that decoding keeps.
  f.chain = {0};
  f.staticTopAdapters = 1;
  const auto bytes = CabinetBytes(f);
  ByteWriter out;
  ASSERT_TRUE(EncodeCabinetFile(Decode(bytes), out)) << out.Status().Message();
  ASSERT_EQ(out.Bytes().size(), bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(out.Bytes()[i], bytes[i]) << "at byte " << i;
  }
}

TEST(CabinetFile, PolarSetBandBytes) {
  for (const auto& [bands, bytes] : std::vector<std::pair<uint8_t, size_t>>{
           {0, 28}, {1, 7}, {2, 14}, {4, 28}}) {
    Fixture f;
    f.bands = bands;
    const auto file = CabinetBytes(f);
    Fixture one;
    // Only the band bytes differ from the one-band default; for example, 4 bands give the default
    // size - 7 + 28.
    EXPECT_EQ(file.size(), CabinetBytes(one).size() - 7 + bytes) << int(bands);
    EXPECT_EQ(Decode(file).Polar[0].PolarProperties.NPeqs, bands);
  }
  // Five bands make the decoder report corruption instead of reading the set.
  Fixture five;
  five.bands = 5;
  const auto file = CabinetBytes(five);
  ByteReader in(file);
  rCabinetFile c;
  EXPECT_EQ(DecodeCabinetFile(in, c, "Lumira3D", false).Code(),
            FileStatusCode::CorruptAtOffset);
}

TEST(CabinetFile, StoredZeroFftStartReadsAsTwenty) {
  Fixture f;
  f.fftStart = 0;
  EXPECT_EQ(Decode(CabinetBytes(f)).Polar[0].PolarProperties.FFTStartFreq, 20);
}

TEST(CabinetFile, FormatThreeFilesUseTheirOlderParts) {
  Fixture f;
  f.major = 3;
  const rCabinetFile c = Decode(CabinetBytes(f));
  const rTransferFunction& tf = c.IntDSP[0].EQTransferFunction[0];
  EXPECT_EQ(tf.FileName.Text(), "tf.txt");
  EXPECT_EQ(tf.OffsetSpl, 0.0f);
  EXPECT_EQ(c.TotalSizeCabAllowedIfParentIsLessThan, 0);
  EXPECT_TRUE(c.AllowedTopIfParentIsLessThan.empty());
  EXPECT_EQ(c.GlobalStaticData.IsNormalizedPresetReference, 1);
}

TEST(CabinetFile, ExtensionChainIsSkippedAndBoundsChecked) {
  Fixture twoBlocks;
  twoBlocks.chain = {12, 5, 0};
  EXPECT_EQ(Decode(CabinetBytes(twoBlocks)).NewDataSize, 0);

  // A negative size and a size of 2^30, far beyond the data, must both be refused.
  for (const std::vector<int32_t>& chain : {std::vector<int32_t>{-4},
                                            std::vector<int32_t>{1 << 30}}) {
    Fixture bad;
    bad.chain = chain;
    const auto bytes = CabinetBytes(bad);
    ByteReader in(bytes);
    rCabinetFile c;
    EXPECT_EQ(DecodeCabinetFile(in, c, "Lumira3D", false).Code(),
              FileStatusCode::CorruptAtOffset);
  }
}

TEST(CabinetFile, SourcePathsOnlyInFlaggedToolFiles) {
  test::TempDir dir;
  Fixture f;
  f.pathsFlag = 1;
  auto bytes = CabinetBytes(f);
  // Bytes after the chain: a space-padded Windows-1252 path ending in a zero, then the
  // transfer-function path "b".
  const std::vector<uint8_t> paths = {' ', 'C', ':', '\\', 'a', 0xE9, ' ', 0, 'b', 0};
  rCabinetFile c;
  // A library file ignores the flag (and anything after the chain).
  const auto plain = dir.Write("m.cabinet", bytes);
  ASSERT_TRUE(ReadCabinetFile(plain, c, "Lumira3D"));
  EXPECT_EQ(c.PolarSourcePath, std::vector<std::string>{""});

  bytes.insert(bytes.end(), paths.begin(), paths.end());
  const auto tool = dir.Write("m.tessaro", bytes);
  ASSERT_TRUE(ReadCabinetFile(tool, c, "Lumira3D"));
  // The surrounding spaces are dropped, and byte 0xE9 becomes its two-byte UTF-8 form.
  EXPECT_EQ(c.PolarSourcePath[0], "C:\\a\xC3\xA9");
  EXPECT_EQ(c.TransferFSourcePath[0][0], "b");

  // Removing the zero that ends "b" leaves the last path running off the end of the file.
  bytes.pop_back();  // unterminated path
  const auto cut = dir.Write("cut.tessaro", bytes);
  EXPECT_EQ(ReadCabinetFile(cut, c, "Lumira3D").Code(), FileStatusCode::CorruptAtOffset);
}

TEST(CabinetFile, EveryPrefixGivesAStatusAndHugeCountsAllocateNothing) {
  const auto bytes = CabinetBytes({});
  // Every cut short of the full file must give a corruption status, with no polar set left
  // half-filled in the record.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
    ByteReader in(prefix);
    rCabinetFile c;
    ASSERT_EQ(DecodeCabinetFile(in, c, "Lumira3D", false).Code(),
              FileStatusCode::CorruptAtOffset) << cut;
    EXPECT_TRUE(c.Polar.empty());
  }
  Fixture huge;
  huge.freqPoints = 3;
  auto big = CabinetBytes(huge);
  // Two billion frequency points would need far more bytes than the file holds, so the count must
  // be refused before anything is allocated.
  const auto value = ByteBuilder().I32(2'000'000'000).Bytes();
  std::copy(value.begin(), value.end(), big.begin() + 436 + 184);  // NFreqPoints
  ByteReader in(big);
  rCabinetFile c;
  EXPECT_EQ(DecodeCabinetFile(in, c, "Lumira3D", false).Code(),
            FileStatusCode::CorruptAtOffset);
}

TEST(CabinetFile, VersionGateRefusesBeforeTheBody) {
  Fixture f;
  f.major = 5;
  const auto bytes = CabinetBytes(f);
  ByteReader in(bytes);
  rCabinetFile c;
  // Major 5 is refused with NewerVersion for soft "Tessaro" after the header is read, so no body
  // part is decoded.
  EXPECT_EQ(DecodeCabinetFile(in, c, "Tessaro", false).Code(), FileStatusCode::NewerVersion);
  EXPECT_EQ(c.Header.FileMajorVer.Get(), 5);
  EXPECT_TRUE(c.Polar.empty());
  ByteReader again(bytes);
  // The same bytes are accepted for soft "Lumira3D", reusing the record left by the refused read.
  EXPECT_TRUE(DecodeCabinetFile(again, c, "Lumira3D", false));  // read like 4.0
}

}  // namespace
}  // namespace lumira
