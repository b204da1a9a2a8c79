#include "model/polar_balloon.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumira {
namespace {

TEST(PolarBalloon, ResizeKeepsOverlapAndZeroFillsTheRest) {
  TPolarBalloon b;
  ASSERT_TRUE(b.Resize(2, 3, 4, 5));
  for (int s = 0; s < 2; ++s)
    for (int e = 0; e < 3; ++e)
      for (int a = 0; a < 4; ++a) {
        auto mag = b.MagnitudePerFreq(s, e, a);
        ASSERT_EQ(mag.size(), 5u);
        for (int k = 0; k < 5; ++k) mag[k] = static_cast<float>(1000 * s + 100 * e + 10 * a + k);
        b.DegElevation(s, e, a) = static_cast<float>(e);
      }
  ASSERT_TRUE(b.Resize(3, 2, 6, 4));
  for (int s = 0; s < 3; ++s)
    for (int e = 0; e < 2; ++e)
      for (int a = 0; a < 6; ++a) {
        const bool kept = s < 2 && a < 4;
        const auto mag = b.MagnitudePerFreq(s, e, a);
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(mag[k], kept ? 1000 * s + 100 * e + 10 * a + k : 0) << s << e << a << k;
        }
        EXPECT_EQ(b.DegElevation(s, e, a), kept ? e : 0);
        EXPECT_EQ(b.PhasePerFreq(s, e, a)[3], 0.0f);
      }
  // Storage order is [set][slice][measure][frequency].
  EXPECT_EQ(b.EntryIndex(1, 1, 2), (1u * 2 + 1) * 6 + 2);
  EXPECT_EQ(b.Magnitudes()[b.EntryIndex(1, 1, 2) * 4 + 3], 1000 + 100 + 20 + 3);
}

TEST(PolarBalloon, ImpossibleSizesAreRefusedAndChangeNothing) {
  TPolarBalloon b;
  ASSERT_TRUE(b.Resize(1, 2, 2, 2));
  b.MagnitudePerFreq(0, 1, 1)[1] = 7;
  const int big = std::numeric_limits<int>::max();
  EXPECT_FALSE(b.Resize(big, big, big, big));  // size overflows
  EXPECT_FALSE(b.Resize(1, -1, 2, 2));
  EXPECT_EQ(b.NSlices(), 2);
  EXPECT_EQ(b.MagnitudePerFreq(0, 1, 1)[1], 7.0f);
  EXPECT_THROW(b.MagnitudePerFreq(0, 2, 0), std::out_of_range);
  EXPECT_THROW(b.PhasePerFreq(-1, 0, 0), std::out_of_range);
  ASSERT_TRUE(b.Resize(0, 0, 0, 0));
  EXPECT_TRUE(b.Magnitudes().empty());
}

}  // namespace
}  // namespace lumira
