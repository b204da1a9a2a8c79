// DSP parameter records: byte layouts from their documented offsets, the
// field-by-field records and their stored sizes, and damaged input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "record_round_trip.h"
#include "files/dsp_records.h"

namespace lumira {
namespace {

using test::ByteBuilder;
using test::Decode;
using test::Encode;

TEST(DspRecords, WholeRecordsReadTheirDocumentedOffsets) {
  // The 80-byte rDynRMS layout. Gap bytes are 0xEE rather than zero, so the final comparison fails
  // if Encode writes its own padding in place of the bytes read.
  const auto dyn = ByteBuilder()
                       .U8(1).U8(1).Fill(2, 0xEE).I32(-6)         // 0..7
                       .U8(1).Fill(3, 0xEE).I32(-60).U8(1)       // 8..16
                       .Fill(3, 0xEE).I32(500).F64(28.3)         // 17..31
                       .F64(0.5).F64(10.0).F64(100.0).F64(-3.0)  // 32..63
                       .I32(2).I32(4).U8(2).Fill(7, 0xEE)        // 64..79
                       .Bytes();
  const auto r = Decode<rDynRMS>(dyn);
  EXPECT_EQ(r.DynType, 1);
  EXPECT_EQ(r.PostGain.Get(), -6);
  EXPECT_EQ(r.NoiseGate.Get(), -60);
  EXPECT_EQ(r.Watts.Get(), 500);
  EXPECT_EQ(r.Volts.Get(), 28.3);
  EXPECT_EQ(r.Threshold.Get(), -3.0);
  EXPECT_EQ(r.Ratio.Get(), 4);
  EXPECT_EQ(r.ThresholdType, 2);
  EXPECT_EQ(Encode(r), dyn);  // gap bytes are kept as read

  // A 40-byte rSPKParams with NAmp at 12, GaindB at 24, SPKImpedanceID at 32 and Bridge at 33.
  const auto spk = ByteBuilder().I32(800).I32(1600).U8(1).Zeros(3).I32(2)
                       .F64(2.0).F64(6.02).U8(4).U8(1).Zeros(6).Bytes();
  const auto s = Decode<rSPKParams>(spk);
  EXPECT_EQ(s.NAmp.Get(), 2);
  EXPECT_EQ(s.GaindB.Get(), 6.02);
  EXPECT_EQ(s.SPKImpedanceID, 4);
  EXPECT_EQ(s.Bridge, 1);

  // A 48-byte rDynPeak, the per-way size the multiband test also uses.
  const auto peak = ByteBuilder().U8(1).U8(0).Zeros(2).I32(250).F64(20.0)
                        .F64(1.0).F64(50.0).F64(-1.0).I32(3).U8(1).Zeros(3).Bytes();
  const auto p = Decode<rDynPeak>(peak);
  EXPECT_EQ(p.Watts.Get(), 250);
  EXPECT_EQ(p.Knee.Get(), 3);
  EXPECT_EQ(p.ThresholdType, 1);

  // A 16-byte rXoverIIR with FilterType at 1, fc at 4, order at 8 and hplp at 12; a crossover pair
  // (First and Second) is 32 bytes.
  const auto xo = ByteBuilder().U8(1).U8(2).Zeros(2).I32(120).I32(4).U8(1).Zeros(3).Bytes();
  const auto x = Decode<rXoverIIR>(xo);
  EXPECT_EQ(x.FilterType, 2);
  EXPECT_EQ(x.fc.Get(), 120);
  EXPECT_EQ(x.order.Get(), 4);
  EXPECT_EQ(x.hplp, 1);
}

TEST(DspRecords, ChannelNamesAreSixCharactersPaddedOrCut) {
  struct Case { std::string text, stored, back; };
  // The name is stored as a length byte of 6 and six characters, padded with spaces or cut.
  // Reading trims trailing spaces, so "ab" comes back from "ab    " and six spaces come back
  // empty. The "x" checks that the old text is replaced.
  for (const Case& c : {Case{"ab", "ab    ", "ab"}, Case{"abcdefg", "abcdef", "abcdef"},
                        Case{"", "      ", ""}}) {
    ByteWriter out;
    EXPECT_EQ(WriteShortName(out, c.text), 7);
    EXPECT_EQ(out.Bytes(), ByteBuilder().U8(6).Raw(c.stored).Bytes());
    ByteReader in(out.Bytes());
    std::string back = "x";
    EXPECT_EQ(ReadShortName(in, back), 7);
    EXPECT_EQ(back, c.back);
  }
  // Trailing control characters go too; the length byte is honoured.
  const auto bytes = ByteBuilder().U8(4).Raw("Mid\t").Raw("XY").Bytes();
  ByteReader in(bytes);
  std::string back;
  ReadShortName(in, back);
  EXPECT_EQ(back, "Mid");
}

// A bank is stored as an Int32 count and 24 bytes per band, with no byte for Active; the reader
// sets Active to 1, so the 0 written comes back as 1.
TEST(DspRecords, ParametricBankIsCountThenBandsAndReadsBackActive) {
  rPeqs bank;
  bank.Active = 0;
  bank.NPeqs = 2;
  bank.Peqs.resize(2);
  bank.Peqs[1].Freq.Set(1000);
  bank.Peqs[1].GdB.Set(-4.5);
  const auto bytes = Encode(bank);
  EXPECT_EQ(bytes.size(), 4u + 2 * 24);
  const auto back = Decode<rPeqs>(bytes);
  EXPECT_EQ(back.Active, 1);
  ASSERT_EQ(back.Peqs.size(), 2u);
  EXPECT_EQ(back.Peqs[1].Freq.Get(), 1000);
  EXPECT_EQ(back.Peqs[1].GdB.Get(), -4.5);
}

TEST(DspRecords, FirStoresItsFieldsInWriterOrder) {
  rFir fir;
  fir.Active = 1;
  fir.FirType = 5;
  fir.fc1 = 80;
  fir.fc2 = 8000;
  fir.hplp = 1;
  fir.AutoLatency = 1;
  fir.MaxTaps = 4096;
  fir.UseNTaps = 0;
  fir.NMgPoints = 2;
  fir.MgPoints.resize(2);
  fir.MgXoverLP.fc.Set(200);
  const auto bytes = Encode(fir);
  // A 28-byte head, then two 24-byte magnitude points, then the 16-byte MgXoverHP and MgXoverLP
  // crossovers; no phase points and no taps, since UseNTaps is 0.
  ASSERT_EQ(bytes.size(), 28u + 48 + 32);
  const auto expectedHead = ByteBuilder().U8(1).U8(5).I32(80).I32(8000).I32(1)
                                .U8(1).I32(0).U8(0).I32(2).I32(0).Bytes();
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 28), expectedHead);
  // Only the first byte of fc is checked; it holds 200 when Int32s are stored least significant
  // byte first.
  EXPECT_EQ(bytes[28 + 48 + 16 + 4], 200);  // MgXoverLP.fc after MgXoverHP

  rFir prior;
  // MaxTaps has no bytes in the record, so Decode starting from prior keeps 77.
  prior.MaxTaps = 77;  // not stored: survives the read
  const auto back = Decode<rFir>(bytes, prior);
  EXPECT_EQ(back.MaxTaps, 77);
  EXPECT_EQ(back.fc2, 8000);
  EXPECT_EQ(back.MgPoints.size(), 2u);
  EXPECT_TRUE(back.Coefs.empty());
}

TEST(DspRecords, FirTapsAndPhasePointsRoundTrip) {
  rFir fir;
  fir.UseNTaps = 3;
  // Only UseNTaps coefficients are written, 8 bytes each, so 9.0 is dropped and three values come
  // back.
  fir.Coefs = {0.5, -0.25, 0.125, 9.0};  // the 4th is beyond UseNTaps
  fir.NPhPoints = 1;
  fir.PhPoints.resize(1);
  fir.PhPoints[0].Degrees.Set(45.0);
  fir.PhPoints[0].activado = 1;
  const auto bytes = Encode(fir);
  // 28 head + 32 for the two crossovers + 32 for the one phase point + 3 taps of 8 bytes.
  EXPECT_EQ(bytes.size(), 28u + 32 + 32 + 3 * 8);
  const auto back = Decode<rFir>(bytes);
  EXPECT_EQ(back.Coefs, (std::vector<double>{0.5, -0.25, 0.125}));
  EXPECT_EQ(back.PhPoints[0].Degrees.Get(), 45.0);
  EXPECT_EQ(Encode(back), bytes);
}

TEST(DspRecords, MultibandDynamicsStoresCrossoversOnlyBetweenWays) {
  struct Case { int ways; size_t rms, peak; };
  // An Int32 way count, then the crossover pairs (32 bytes each, one per way) only when there are
  // two or more ways, then one dynamics record per way: 80 for RMS, 48 for peak.
  for (const Case c : {Case{1, 4 + 80, 4 + 48}, Case{3, 4 + 3 * 32 + 3 * 80, 4 + 3 * 32 + 3 * 48}}) {
    rMDynRMS rms;
    rms.NWays = c.ways;
    rms.Dyn.resize(c.ways);
    rMDynPeak peak;
    peak.NWays = c.ways;
    peak.Dyn.resize(c.ways);
    if (c.ways > 1) {
      rms.Xover.resize(c.ways);
      peak.Xover.resize(c.ways);
      rms.Xover[2].Second.fc.Set(5000);
    }
    const auto bytes = Encode(rms);
    EXPECT_EQ(bytes.size(), c.rms);
    EXPECT_EQ(Encode(peak).size(), c.peak);
    const auto back = Decode<rMDynRMS>(bytes);
    EXPECT_EQ(back.Xover.size(), c.ways > 1 ? 3u : 0u);
    EXPECT_EQ(back.Dyn.size(), static_cast<size_t>(c.ways));
    if (c.ways > 1) {
      EXPECT_EQ(back.Xover[2].Second.fc.Get(), 5000);
    }
  }
}

TEST(DspRecords, GraphicEqualiserBandCountFollowsItsBandSet) {
  // A 3-byte header whose third byte is the band set; 0, 1, 2 and 3 select 31, 20, 15 and 10 gains
  // of 8 bytes each.
  for (const auto& [bands, count] : std::vector<std::pair<uint8_t, int>>{
           {0, 31}, {1, 20}, {2, 15}, {3, 10}}) {
    const auto bytes = ByteBuilder().U8(1).U8(1).U8(bands)
                           .Append(std::vector<uint8_t>(8 * count, 0)).Bytes();
    const auto geq = Decode<rGeq>(bytes);
    EXPECT_EQ(geq.Gains.size(), static_cast<size_t>(count));
    EXPECT_EQ(Encode(geq), bytes);
  }
}

TEST(DspRecords, UserBandGraphicEqualiserIsRefusedBothWays) {
  // Band set 4 is refused: the reader reports corruption at offset 3, just past the band-set byte.
  const auto bytes = ByteBuilder().U8(1).U8(0).U8(4).F64(1.0).Bytes();
  ByteReader in(bytes);
  rGeq geq;
  ReadGeq(in, geq);
  EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset);
  EXPECT_EQ(in.Status().Offset(), 3);

  ByteWriter out;
  geq.Bands = 4;
  WriteGeq(out, geq);
  EXPECT_EQ(out.Status().Code(), FileStatusCode::InvalidData);

  // The writer also refuses when the number of gains differs from what the band set requires.
  rGeq mismatch;
  mismatch.Bands = 3;
  mismatch.Gains.resize(2);  // fewer than the band set's 10
  ByteWriter refused;
  WriteGeq(refused, mismatch);
  EXPECT_FALSE(refused.Ok());
}

// A 13-byte head (MeaSystem byte, Int32 NPoints, F64 ReferenceSpl) and 28 bytes per point: an
// Int32 frequency and three F64 values.
TEST(DspRecords, MeasuredResponseIsThirteenBytesPlusTwentyEightPerPoint) {
  rMeasureSystem m;
  m.MeaSystem = 16;
  m.NPoints = 2;
  m.ReferenceSpl = 94.0;
  m.Frequencies = {20, 20000};
  m.ResponseMgdB = {-1.0, 1.0};
  m.ResponsePhRad = {0.1, 0.2};
  m.ResponsePhUnWrappedRad = {0.3, 0.4};
  const auto bytes = Encode(m);
  EXPECT_EQ(bytes.size(), 13u + 2 * 28);
  // Values are stored array by array: both frequencies follow the head directly, not interleaved
  // with their responses.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 21),
            ByteBuilder().U8(16).I32(2).F64(94.0).I32(20).I32(20000).Bytes());
  const auto back = Decode<rMeasureSystem>(bytes);
  EXPECT_EQ(back.ResponsePhUnWrappedRad, m.ResponsePhUnWrappedRad);
}

// The record has every variable part present, so each cut lands in some field; the reported offset
// must never lie beyond the bytes actually supplied.
TEST(DspRecords, EveryPrefixOfARecordIsReportedCorrupt) {
  rFir fir;
  fir.NMgPoints = 1;
  fir.MgPoints.resize(1);
  fir.NPhPoints = 1;
  fir.PhPoints.resize(1);
  fir.UseNTaps = 2;
  fir.Coefs = {1.0, 2.0};
  const auto bytes = Encode(fir);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
    ByteReader in(prefix);
    rFir back;
    ReadFir(in, back);
    EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset) << cut;
    EXPECT_LE(in.Status().Offset(), static_cast<int64_t>(cut));
  }
}

// rGain is 16 bytes, an Int32 Pol, an Int32 that stays 0 here and an F64 Gain; a delay is a single
// Int32.
TEST(DspRecords, DelayAndGainCodecsHandleTheirFixedSizes) {
  ByteWriter out;
  rGain gain;
  gain.Pol.Set(-1);
  gain.Gain.Set(-3.5);
  EXPECT_EQ(WriteGain(out, gain), 16);
  EXPECT_EQ(WriteDelay(out, 480), 4);
  EXPECT_EQ(out.Bytes(), ByteBuilder().I32(-1).I32(0).F64(-3.5).I32(480).Bytes());
  ByteReader in(out.Bytes());
  rGain g;
  int32_t delay = 0;
  EXPECT_EQ(ReadGain(in, g), 16);
  EXPECT_EQ(ReadDelay(in, delay), 4);
  EXPECT_EQ(g.Pol.Get(), -1);
  EXPECT_EQ(delay, 480);
}

}  // namespace
}  // namespace lumira
