// External DSP block: stored sizes, stage order, the input-crossover repair
// and the hardware-type check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/dsp_block.h"

namespace lumira {
namespace {

using test::ByteBuilder;

// Header bytes from their documented offsets.
ByteBuilder Header(std::string_view hardType, int32_t nUses, int32_t nOutputs) {
  // A 364-byte header (offsets 0..363); NUses sits at 332 and NOutputs at 340, the value the
  // corruption test below overwrites.
  ByteBuilder b;
  b.Str(hardType, 23).I32(1).I32(2)                       // 0, 24, 28
      .Str("Brand", 22).Str("Model", 22).Str("Prj", 22)  // 32, 55, 78
      .Str("Eng", 22).Str("c", 200)                      // 101, 124
      .U8(1).U8(4).U8(0).U8(3).Zeros(3)                  // 325..331
      .I32(nUses).I32(5).I32(nOutputs).I32(1).I32(48000)  // 332..351
      .U8(9).U8(8).U8(7).U8(6).Zeros(8);                 // 352..363
  return b;
}

// Appends 147 bytes after the stage section: the test reads ReferenceChannel from the first Int32,
// OpenClosePsw from the six raw characters and EndUserAllowOutputDspControl from the second Int32
// after them, followed by 128 zero bytes.
ByteBuilder& Tail(ByteBuilder& b) {
  return b.I32(2).U8(1).Raw("secret").I32(3).I32(4).Zeros(128);
}

TEST(DspBlock, BlockWithEveryStageOffIs534Bytes) {
  ByteBuilder b = Header("", 2, 3);
  // isEmpty, then 9 input and 13 output presence flags, all zero, so no stage data follows; 364 +
  // 1 + 22 + 147 = 534.
  b.U8(1).Zeros(9 + 13);
  const auto bytes = Tail(b).Bytes();
  ASSERT_EQ(bytes.size(), 534u);

  ByteReader in(bytes);
  TDspCabinet block;
  const DspBlockRead read = ReadDspCabinet(in, block, "");
  ASSERT_TRUE(in.Ok()) << in.Status().Message();
  // The byte count the reader reports must equal the bytes it consumed, and writing the read block
  // must reproduce the input exactly.
  EXPECT_EQ(read.bytes, 534);
  EXPECT_TRUE(read.hardTypeMatches);
  EXPECT_EQ(block.isEmpty, 1);
  EXPECT_EQ(block.Header.NOutputs.Get(), 3);
  EXPECT_EQ(block.Header.SampleRate.Get(), 48000);
  EXPECT_EQ(block.Header.PresetBuildVer, 6);
  EXPECT_EQ(block.ReferenceChannel, 2);
  EXPECT_EQ(std::string(block.OpenClosePsw.begin(), block.OpenClosePsw.end()), "secret");
  EXPECT_EQ(block.EndUserAllowOutputDspControl, 4);

  ByteWriter out;
  EXPECT_EQ(WriteDspCabinet(out, block), 534);
  EXPECT_EQ(out.Bytes(), bytes);
}

// With one output channel: 534 bytes with every stage off, plus 16 for the gain record, 4 for the
// delay and 4 for the band count, gives 558, then 24 bytes per band.
TEST(DspBlock, OurOwnBlockIs558BytesPlus24PerBand) {
  for (const int bands : {0, 1, 5}) {
    TDspCabinet block;
    block.Header.NOutputs.Set(1);
    block.HasOutputGain = block.HasOutputDelay = block.HasOutputPeq = 1;
    block.OutputGain.resize(1);
    block.OutputGain[0].Gain.Set(-6.0);
    block.OutputDelay = {96};
    block.OutputPeq.resize(1);
    block.OutputPeq[0].NPeqs = bands;
    block.OutputPeq[0].Peqs.resize(bands);

    ByteWriter out;
    WriteDspCabinet(out, block);
    ASSERT_TRUE(out.Ok());
    ASSERT_EQ(out.Bytes().size(), 558u + 24 * bands);

    ByteBuilder b = Header("", 0, 1);
    b.Zeros(1 + 9)  // isEmpty, input flags
        .U8(0).U8(1).I32(0).I32(0).F64(-6.0)  // name off, gain on + rGain
        .U8(1).I32(96)                        // delay
        .U8(0)                                // geq
        .U8(1).I32(bands).Zeros(24 * bands)   // peq
        .Zeros(8);                            // xover .. measure system
    // The tail of a default block: password area and numbers all zero.
    b.I32(0).U8(0).Zeros(6).I32(0).I32(0).Zeros(128);
    auto expected = b.Bytes();
    // Header text fields differ from our fixture; compare from the flags on.
    EXPECT_EQ(std::vector<uint8_t>(out.Bytes().begin() + 364, out.Bytes().end()),
              std::vector<uint8_t>(expected.begin() + 364, expected.end()));

    ByteReader in(out.Bytes());
    TDspCabinet back;
    ReadDspCabinet(in, back, "");
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(back.OutputPeq[0].Peqs.size(), static_cast<size_t>(bands));
    EXPECT_EQ(back.OutputDelay, (std::vector<int32_t>{96}));
    ByteWriter again;
    WriteDspCabinet(again, back);
    EXPECT_EQ(again.Bytes(), out.Bytes());
  }
}

// On reading, input crossover type 7 is replaced by 1 and known type 2 is kept, while the output
// crossover keeps 7 unchanged.
TEST(DspBlock, UnknownInputCrossoverTypesBecomeLinkwitzRiley) {
  TDspCabinet block;
  block.Header.NUses.Set(1);
  block.Header.NOutputs.Set(1);
  block.HasUsesXover = block.HasOutputXover = 1;
  block.UsesXover.resize(1);
  block.UsesXover[0].First.FilterType = 7;
  block.UsesXover[0].Second.FilterType = 2;  // XBessel stays
  block.OutputXover.resize(1);
  block.OutputXover[0].First.FilterType = 7;
  ByteWriter out;
  WriteDspCabinet(out, block);
  ByteReader in(out.Bytes());
  TDspCabinet back;
  ReadDspCabinet(in, back, "");
  ASSERT_TRUE(in.Ok());
  EXPECT_EQ(back.UsesXover[0].First.FilterType, 1);
  EXPECT_EQ(back.UsesXover[0].Second.FilterType, 2);
  EXPECT_EQ(back.OutputXover[0].First.FilterType, 7);
}

TEST(DspBlock, NamesAndInfosArePaddedTexts) {
  TDspCabinet block;
  block.Header.NUses.Set(1);
  block.HasUsesName = block.HasUsesInfo = 1;
  block.UsesName = {{"Input A long"}};
  block.UsesInfo = {{"note"}};
  ByteWriter out;
  WriteDspCabinet(out, block);
  // One name takes 7 bytes (a length byte and six characters) and one info text takes 201 bytes.
  EXPECT_EQ(out.Bytes().size(), 534u + 7 + 201);
  ByteReader in(out.Bytes());
  TDspCabinet back;
  ReadDspCabinet(in, back, "");
  EXPECT_EQ(back.UsesName[0].Text, "Input");  // cut to 6, then right-trimmed
  EXPECT_EQ(back.UsesInfo[0].Text, "note");
}

// A block whose hardware type does not match is still consumed in full, so the Int32 after it
// reads correctly. Its header is taken, but its stage data and tail are not: the sentinel
// ReferenceChannel survives and OutputGain stays empty.
TEST(DspBlock, ForeignHardwareTypeIsParsedThroughButNotTaken) {
  TDspCabinet foreign;
  foreign.Header.HardType.SetText(" DSP-8 ");
  foreign.Header.NOutputs.Set(1);
  foreign.HasOutputGain = 1;
  foreign.OutputGain.resize(1);
  ByteWriter out;
  WriteDspCabinet(out, foreign);
  out.WriteInt32(1234);  // what follows in the enclosing file

  ByteReader in(out.Bytes());
  TDspCabinet block;
  block.ReferenceChannel = 77;
  const DspBlockRead read = ReadDspCabinet(in, block, "");
  EXPECT_FALSE(read.hardTypeMatches);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.ReadInt32(), 1234);  // still in step
  EXPECT_EQ(block.Header.HardType.Text(), " DSP-8 ");
  EXPECT_EQ(block.ReferenceChannel, 77);
  EXPECT_TRUE(block.OutputGain.empty());

  // Matching trims surrounding whitespace, so " DSP-8 " matches "DSP-8" and a type of only spaces
  // and a tab matches the empty string.
  EXPECT_TRUE(HardTypeMatches(foreign.Header, "DSP-8"));
  rDSPHeaderFile spaces{};
  spaces.HardType.SetText("   \t");
  EXPECT_TRUE(HardTypeMatches(spaces, ""));
}

TEST(DspBlock, DamagedBlocksGiveAStatus) {
  TDspCabinet block;
  block.Header.NOutputs.Set(2);
  block.HasOutputPeq = block.HasOutputFir = 1;
  block.OutputPeq.resize(2);
  block.OutputPeq[1].NPeqs = 1;
  block.OutputPeq[1].Peqs.resize(1);
  block.OutputFir.resize(2);
  ByteWriter out;
  WriteDspCabinet(out, block);
  const auto bytes = out.Bytes();
  // Every strict prefix, the empty one included, must be reported as corrupt rather than read
  // quietly.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
    ByteReader in(prefix);
    TDspCabinet back;
    ReadDspCabinet(in, back, "");
    EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset) << cut;
  }
  // A negative channel count behind a set flag.
  auto negative = bytes;
  // Bytes 340..343 are NOutputs; all 0xFF makes the count -1.
  negative[340] = 0xFF, negative[341] = 0xFF, negative[342] = 0xFF, negative[343] = 0xFF;
  ByteReader in(negative);
  TDspCabinet back;
  ReadDspCabinet(in, back, "");
  EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset);

  // A writer given fewer entries than channels refuses.
  block.OutputFir.resize(1);
  ByteWriter refused;
  WriteDspCabinet(refused, block);
  EXPECT_EQ(refused.Status().Code(), FileStatusCode::InvalidData);
}

}  // namespace
}  // namespace lumira
