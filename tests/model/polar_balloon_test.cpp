/*
 * Tests TPolarBalloon, a four-dimensional store of magnitude, phase, azimuth and elevation per
 * set, slice, measure and frequency. Resize keeps every entry that lies inside both the old and
 * the new sizes and fills the rest with zeros. The entries live in flat arrays indexed through
 * EntryIndex. Sizes that are negative or that overflow are refused and leave the data as it was.
 * Out-of-range accessors throw std::out_of_range.
 */
#include "model/polar_balloon.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumira {
namespace {

TEST(PolarBalloon, ResizeKeepsOverlapAndZeroFillsTheRest) {
  TPolarBalloon b;
  // Arguments follow the storage order: 2 sets, 3 slices, 4 measures, 5 frequencies.
  ASSERT_TRUE(b.Resize(2, 3, 4, 5));
  for (int s = 0; s < 2; ++s)
    for (int e = 0; e < 3; ++e)
      for (int a = 0; a < 4; ++a) {
        auto mag = b.MagnitudePerFreq(s, e, a);
        ASSERT_EQ(mag.size(), 5u);
        // The value 1000s + 100e + 10a + k is unique per cell, so a moved cell shows up; for
        // example (1, 2, 3, k 4) holds 1234.
        for (int k = 0; k < 5; ++k) mag[k] = static_cast<float>(1000 * s + 100 * e + 10 * a + k);
        b.DegElevation(s, e, a) = static_cast<float>(e);
      }
  // Sets grow 2 to 3, slices shrink 3 to 2, measures grow 4 to 6 and frequencies shrink 5 to 4.
  ASSERT_TRUE(b.Resize(3, 2, 6, 4));
  for (int s = 0; s < 3; ++s)
    for (int e = 0; e < 2; ++e)
      for (int a = 0; a < 6; ++a) {
        // All remaining slices and frequencies existed before, so only the set and the measure
        // decide whether a cell was kept.
        const bool kept = s < 2 && a < 4;
        const auto mag = b.MagnitudePerFreq(s, e, a);
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(mag[k], kept ? 1000 * s + 100 * e + 10 * a + k : 0) << s << e << a << k;
        }
        EXPECT_EQ(b.DegElevation(s, e, a), kept ? e : 0);
        // Phase was never written, so it is zero everywhere.
        EXPECT_EQ(b.PhasePerFreq(s, e, a)[3], 0.0f);
      }
  // Storage order is [set][slice][measure][frequency].
  EXPECT_EQ(b.EntryIndex(1, 1, 2), (1u * 2 + 1) * 6 + 2);
  // Entry 20 times 4 frequencies plus 3 gives flat index 83, which holds 1000 + 100 + 20 + 3 =
  // 1123.
  EXPECT_EQ(b.Magnitudes()[b.EntryIndex(1, 1, 2) * 4 + 3], 1000 + 100 + 20 + 3);
}

// A balloon never written is not copied on resize (its new buffers are
// zeros already); a value set through any one writer must still be kept.
TEST(PolarBalloon, AValueFromAnyWriterSurvivesResize) {
  using Write = void (*)(TPolarBalloon&);
  using Read = float (*)(const TPolarBalloon&);
  const struct {
    const char* name;
    Write write;
    Read read;
  } writers[] = {
      {"magnitude", [](TPolarBalloon& b) { b.MagnitudePerFreq(0, 1, 1)[1] = 5; },
       [](const TPolarBalloon& b) { return b.MagnitudePerFreq(0, 1, 1)[1]; }},
      {"phase", [](TPolarBalloon& b) { b.PhasePerFreq(0, 1, 1)[1] = 5; },
       [](const TPolarBalloon& b) { return b.PhasePerFreq(0, 1, 1)[1]; }},
      {"azimuth", [](TPolarBalloon& b) { b.DegAzimuth(0, 1, 1) = 5; },
       [](const TPolarBalloon& b) { return b.DegAzimuth(0, 1, 1); }},
      {"elevation", [](TPolarBalloon& b) { b.DegElevation(0, 1, 1) = 5; },
       [](const TPolarBalloon& b) { return b.DegElevation(0, 1, 1); }},
  };
  for (const auto& w : writers) {
    TPolarBalloon b;
    ASSERT_TRUE(b.Resize(1, 2, 2, 2));
    // Growing a balloon that was never written must still give zeros.
    ASSERT_TRUE(b.Resize(2, 2, 2, 2));  // never written: zeros, nothing to keep
    EXPECT_EQ(b.Magnitudes()[b.EntryIndex(1, 1, 1) * 2 + 1], 0.0f);
    w.write(b);
    ASSERT_TRUE(b.Resize(2, 3, 2, 3));
    // The second resize shrinks sets to 1 and frequencies to 2, but set 0, slice 1, measure 1 and
    // frequency 1 still lie inside.
    ASSERT_TRUE(b.Resize(1, 3, 3, 2));
    EXPECT_EQ(w.read(b), 5.0f) << w.name;
  }
}

TEST(PolarBalloon, ImpossibleSizesAreRefusedAndChangeNothing) {
  TPolarBalloon b;
  ASSERT_TRUE(b.Resize(1, 2, 2, 2));
  b.MagnitudePerFreq(0, 1, 1)[1] = 7;
  const int big = std::numeric_limits<int>::max();
  // The product of four int maxima cannot be stored, so Resize returns false.
  EXPECT_FALSE(b.Resize(big, big, big, big));  // size overflows
  EXPECT_FALSE(b.Resize(1, -1, 2, 2));
  // The slice count is still 2, from the resize at the start of the test.
  EXPECT_EQ(b.NSlices(), 2);
  EXPECT_EQ(b.MagnitudePerFreq(0, 1, 1)[1], 7.0f);
  // With 2 slices, slice 2 is already out of range.
  EXPECT_THROW(b.MagnitudePerFreq(0, 2, 0), std::out_of_range);
  EXPECT_THROW(b.PhasePerFreq(-1, 0, 0), std::out_of_range);
  // All-zero sizes are accepted and empty every array.
  ASSERT_TRUE(b.Resize(0, 0, 0, 0));
  EXPECT_TRUE(b.Magnitudes().empty());
}

}  // namespace
}  // namespace lumira
