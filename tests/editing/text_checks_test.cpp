/*
 * Checks that CheckTextToDouble and CheckTextToInt return the new text when it parses and the old
 * text otherwise. "2,25" passes as a double, but "3.5" and 2147483648, one past the 32-bit
 * maximum, do not pass as ints.
 */
#include "editing/text_checks.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TEST(TextChecks, KeepTheOldTextOnAnyParseFailure) {
  EXPECT_EQ(CheckTextToDouble("1.5", "abc"), "1.5");
  EXPECT_EQ(CheckTextToDouble("1.5", "2,25"), "2,25");
  EXPECT_EQ(CheckTextToDouble("1.5", ""), "1.5");
  EXPECT_EQ(CheckTextToDouble("1.5", "12-"), "1.5");
  EXPECT_EQ(CheckTextToInt("12", "3.5"), "12");
  EXPECT_EQ(CheckTextToInt("12", "2147483648"), "12");
  EXPECT_EQ(CheckTextToInt("12", "-2147483648"), "-2147483648");
  EXPECT_EQ(CheckTextToInt("12", " 40 "), " 40 ");
  EXPECT_EQ(CheckTextToInt("12", "+-4"), "12");
}

}  // namespace
}  // namespace lumira
