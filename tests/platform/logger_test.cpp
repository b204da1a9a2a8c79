/*
 * Tests that a LogCapture collects each line Logger::Log writes, behind a fixed-width time stamp.
 * While an inner capture lives it takes the lines, and the outer capture gets them again only
 * after the inner one ends.
 */
#include "platform/logger.h"

#include <gtest/gtest.h>

namespace lumira {

TEST(Logger, CaptureReceivesTimeStampedLinesAndRestoresOnExit) {
  {
    LogCapture capture;
    Logger::Log("AllMapsCalculated");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // "hh:mm:ss.mmm " then the text.
    EXPECT_EQ(lines[0].size(), 13u + 17u);
    EXPECT_EQ(lines[0].substr(13), "AllMapsCalculated");
    EXPECT_TRUE(capture.Contains("MapsCalc"));
  }
  LogCapture outer;
  {
    LogCapture inner;
    Logger::Log("inner");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  Logger::Log("outer");
  // "inner" was logged while the inner capture was alive, so it reached only that capture.
  EXPECT_FALSE(outer.Contains("inner"));
  EXPECT_TRUE(outer.Contains("outer"));
}

}  // namespace lumira
