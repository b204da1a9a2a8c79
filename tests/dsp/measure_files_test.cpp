/*
 * Parses byte images of the MLS, WinMF spectrum and ZETF transfer-function formats, built by
 * measure_images.h, and checks the fields read. Some header fields are set by writing at their
 * offsets after the image is built. Damaged images must make the parser return false: no samples,
 * a truncated file, counts larger than the file, and negative or huge point and preset counts. The
 * last cases cover name trimming, padding of preset arrays to the point count, and opening from
 * disk.
 */
#include "dsp/measure_files.h"

#include <gtest/gtest.h>

#include "measure_fixtures.h"

namespace lumira {
namespace {

using testing::ByteImage;

TEST(MeasureFiles, MlsHeaderFieldsAndSamples) {
  ByteImage img = testing::MlsImage({1.0f, -0.5f, 0.25f}, 48000, 96000, 3, 2);
  // Fields the builder leaves at zero are written at their offsets, so the parser must read them
  // from exactly there.
  img.Put<std::uint8_t>(797, 7);
  img.Put<std::uint32_t>(800, 11);
  img.Put<std::uint8_t>(833, 9);
  rMlsFile f;
  ASSERT_TRUE(ParseMlsFile(img.Bytes(), f));
  EXPECT_EQ(f.TimeW, 7);
  EXPECT_EQ(f.TimeWb, 11u);
  // TimeWe comes from the export-samples field at 804, which was built as 2.
  EXPECT_EQ(f.TimeWe, 2u);
  EXPECT_EQ(f.numberOfSamples, 3u);
  EXPECT_EQ(f.OldSampleRate, 48000);
  EXPECT_EQ(f.ScaleType, 3);
  EXPECT_EQ(f.SampleRate, 96000u);
  EXPECT_EQ(f.MlsStilumi, 9);
  EXPECT_EQ(f.ImpRe, (std::vector<float>{1.0f, -0.5f, 0.25f}));
  // The imaginary part holds the builder's three zeros; MLSXRe is not filled for this image.
  EXPECT_EQ(f.ImpIm.size(), 3u);
  EXPECT_TRUE(f.MLSXRe.empty());
}

TEST(MeasureFiles, DamagedFilesAreRefusedBeforeAllocating) {
  rMlsFile mls;
  ByteImage empty = testing::MlsImage({}, 48000, 48000, 1, 0);
  EXPECT_FALSE(ParseMlsFile(empty.Bytes(), mls));  // no samples
  ByteImage shortFile = testing::MlsImage({1.0f, 2.0f}, 48000, 48000, 1, 0);
  // One byte missing from the last float makes the image too short.
  shortFile.Bytes().pop_back();
  EXPECT_FALSE(ParseMlsFile(shortFile.Bytes(), mls));
  ByteImage huge = testing::MlsImage({1.0f}, 48000, 48000, 1, 0);
  huge.Put<std::uint32_t>(808, 0xFFFFFFFFu);  // a count the file cannot hold
  EXPECT_FALSE(ParseMlsFile(huge.Bytes(), mls));
  EXPECT_FALSE(ParseMlsFile(std::vector<std::uint8_t>(100), mls));  // shorter than the header

  rWinmfSpkFile spk;
  ByteImage spkHuge = testing::SpkImage({1.0f}, {0.0f}, 8000, "");
  // Sets the sample count at offset 0 to 2^30, far more than the single float present.
  spkHuge.Put<std::uint32_t>(0, 0x40000000u);
  EXPECT_FALSE(ParseWinMFspkFile(spkHuge.Bytes(), spk));

  rZETFFile zetf;
  testing::ZetfPresetData p{"P", "C", "S", 0, {100, 200}, {0, 1}, {0, 0}};
  ByteImage tooLong = testing::ZetfImage(48000, 0, 1, 1, {p});  // TFLength 2 > 1 point
  EXPECT_FALSE(ParseZETFFile(tooLong.Bytes(), zetf));
  ByteImage manyPresets = testing::ZetfImage(48000, 0, 2, 1, {p});
  // 100000 sources times 100000 presets per source is refused without building them.
  manyPresets.Put<std::int32_t>(88, 100000);
  manyPresets.Put<std::int32_t>(96, 100000);
  EXPECT_FALSE(ParseZETFFile(manyPresets.Bytes(), zetf));
  ByteImage negative = testing::ZetfImage(48000, 0, 2, 1, {p});
  // A negative point count at offset 92.
  negative.Put<std::int32_t>(92, -1);
  EXPECT_FALSE(ParseZETFFile(negative.Bytes(), zetf));
  ByteImage hugePoints = testing::ZetfImage(48000, 0, 2, 1, {p});
  // A point count of INT_MAX.
  hugePoints.Put<std::int32_t>(92, 0x7FFFFFFF);
  EXPECT_FALSE(ParseZETFFile(hugePoints.Bytes(), zetf));
}

TEST(MeasureFiles, SpkHeaderAndComment) {
  ByteImage img = testing::SpkImage({1.0f, 2.0f}, {3.0f, 4.0f}, 44100.0, "Left woofer");
  img.Put<std::uint8_t>(30, 5);     // fftType
  img.Put<double>(31, 2.5);         // voltageRange
  img.Put<std::uint16_t>(97, 2024);  // yearOrigin
  rWinmfSpkFile f;
  ASSERT_TRUE(ParseWinMFspkFile(img.Bytes(), f));
  EXPECT_EQ(f.numberOfSamples, 2u);
  EXPECT_EQ(f.SampleRate, 44100.0);
  EXPECT_EQ(f.fftType, 5);
  EXPECT_EQ(f.voltageRange, 2.5);
  EXPECT_EQ(f.yearOrigin, 2024);
  // The comment is read using its length byte at 184 and its text from 185.
  EXPECT_EQ(f.commentStr, "Left woofer");
  EXPECT_EQ(f.ImpIm, (std::vector<float>{3.0f, 4.0f}));
}

TEST(MeasureFiles, ZetfPresetsAreTrimmedAndSizedToThePointCount) {
  // The names carry leading and trailing spaces; the point count (4) is larger than each preset's
  // two entries.
  testing::ZetfPresetData p{"Preset A  ", "Some comment", "  Mid", 12, {100, 200}, {1, 2}, {0.1, 0.2}};
  testing::ZetfPresetData q{"Preset B", "", "High", 3, {100, 200, 300}, {1, 2, 3}, {0, 0, 0}};
  // Two presets over two sources gives one preset per source in the header.
  const ByteImage img = testing::ZetfImage(96000, 64, 4, 2, {p, q});
  rZETFFile f;
  ASSERT_TRUE(ParseZETFFile(img.Bytes(), f));
  EXPECT_EQ(f.Header.SampleRate, 96000);
  EXPECT_EQ(f.Header.DSPSamplesLatency, 64);
  EXPECT_EQ(f.Header.HardType, "Hardware");
  ASSERT_EQ(f.Presets.size(), 2u);
  // Trailing spaces are trimmed.
  EXPECT_EQ(f.Presets[0].PresetName, "Preset A");
  // Leading spaces are trimmed too.
  EXPECT_EQ(f.Presets[0].SourceName, "Mid");
  EXPECT_EQ(f.Presets[0].ProcessDelaySamples, 12);
  // Arrays are padded with zeros up to the header's point count.
  EXPECT_EQ(f.Presets[0].Fr, (std::vector<double>{100, 200, 0, 0}));
  EXPECT_EQ(f.Presets[1].TFLength, 3);
  EXPECT_EQ(f.Presets[1].Mg, (std::vector<double>{1, 2, 3, 0}));
}

TEST(MeasureFiles, OpenFromDisk) {
  // Written under the gtest temporary directory.
  const std::string path = testing::WriteTempFile("x.mls", testing::MlsImage({1.0f}, 48000, 48000, 1, 1).Bytes());
  rMlsFile f;
  EXPECT_TRUE(OpenMlsFile(path, f));
  // A path that does not exist makes either opener return false.
  EXPECT_FALSE(OpenMlsFile(path + ".missing", f));
  rZETFFile z;
  EXPECT_FALSE(OpenZETFFile(path + ".missing", z));
}

}  // namespace
}  // namespace lumira
