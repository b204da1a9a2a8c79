#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace lumira {

TEST(NumberText, FormatsWithFixedPatternsAfterFourDecimalTiesToEven) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {1.5, "0.00", "1.50"},
      {0.0, "0.000", "0.000"},
      {12.0, "0", "12"},
      {-3.25, "0.0", "-3.3"},       // a pattern half goes away from zero
      {2.25, "0.0", "2.3"},
      {1.23456, "0.0000", "1.2346"},
      // Ties at the fifth decimal go to the even fourth decimal first.
      {0.00005, "0.0000", "0.0000"},
      {0.00015, "0.0000", "0.0002"},
      {0.00025, "0.0000", "0.0002"},
      {-0.00025, "0.0000", "-0.0002"},
      // Four-decimal rounding can decide the pattern's rounding: 2.00045
      // keeps 2.0004 (even), so "0.000" shows 2.000, not 2.001.
      {2.00045, "0.000", "2.000"},
      {2.00055, "0.000", "2.001"},
      // 1.005 is stored a hair below 1.005; it still shows as typed.
      {1.005, "0.00", "1.01"},
      {12.3456, "0.00", "12.35"},
      {-0.0001, "0.00", "0.00"},    // rounds to zero: no sign
      {0.0004, "0", "0"},
      {19999.5, "0", "20000"},
      {123456.789, "0.00", "123456.79"},
      {1.5, "0.000000", "1.500000"},
      {1.5, "#,##0", "1.5000"},     // unknown shape: four decimals
      // At most so many decimals, no trailing zeros.
      {10.0, "0.####", "10"},
      {7.14790010452, "0.####", "7.1479"},
      {-2.5, "0.####", "-2.5"},
      {1.23456, "0.####", "1.2346"},
      {-0.00001, "0.####", "0"},
      {0.96, "0.#", "1"},
      {100.0, "0.##", "100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
        << c.value << " with " << c.pattern;
  }
}

TEST(NumberText, RoundToFourDecimalsAndEdgeValues) {
  EXPECT_DOUBLE_EQ(RoundToFourDecimals(0.00015), 0.0002);
  EXPECT_DOUBLE_EQ(RoundToFourDecimals(0.00025), 0.0002);
  EXPECT_DOUBLE_EQ(RoundToFourDecimals(-1.23456), -1.2346);
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "INF");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 0), "-INF");
  EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
  EXPECT_EQ(PatternDecimals("0.00"), 2);
  EXPECT_EQ(PatternDecimals("0."), std::nullopt);
  EXPECT_EQ(PatternDecimals("0.0#"), std::nullopt);
}

TEST(NumberText, ParsesEitherDecimalMarkAndRejectsTheRest) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"1.5", 1.5},      {"1,5", 1.5},      {"-0,25", -0.25},
      {"  7 ", 7.0},     {"+3.5", 3.5},     {"1e3", 1000.0},
      {",5", 0.5},       {"12", 12.0},      {"abc", std::nullopt},
      {"", std::nullopt},  {"   ", std::nullopt}, {"1.5x", std::nullopt},
      {"1.5.2", std::nullopt}, {"1,5.2", std::nullopt},
      {"1 000", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt},   {"1e400", std::nullopt},
      {"+-1", std::nullopt},   {"--1", std::nullopt},
      {"0x10", std::nullopt},  {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(NumberText, GeneralFormIsTheShortestOfFifteenDigits) {
  EXPECT_EQ(FormatGeneral(0.2), "0.2");
  EXPECT_EQ(FormatGeneral(108.5), "108.5");
  EXPECT_EQ(FormatGeneral(110.0), "110");
  EXPECT_EQ(FormatGeneral(-0.0), "0");
  EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatGeneral(103.456), "103.456");
  EXPECT_EQ(FormatGeneral(std::nan("")), "NaN");
}

// A single's value in the shortest text that reads back as the same
// single: every digit it needs, none it does not, written out unless that
// passes fourteen characters (the widest a vertex box shows).
TEST(NumberText, SinglePatternIsTheShortestTextOfTheSingle) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {8.123456, "8.123456"},   {14.0, "14"},         {0.1, "0.1"},           {-2.5, "-2.5"},
      {1.23456f, "1.23456"},    {-0.0, "0"},          {0.001, "0.001"},       {0.0001, "0.0001"},
      {-999.9999, "-999.9999"}, {1.6155446e-14, "1.6155446e-14"}, {-0.0012345678, "-0.0012345678"},
      {16777217.0, "16777216"}, {8.1234567891, "8.123457"}, {0.0005, "0.0005"},
      {-0.000012345678, "-1.2345678e-05"}, {100000.0, "100000"},
      {std::numeric_limits<double>::infinity(), "INF"}, {1e300, "INF"},
  };
  for (const Case& c : cases) {
    const std::string text = FormatNumber(c.value, kSinglePattern);
    EXPECT_EQ(text, c.expected) << c.value;
    if (std::isfinite(static_cast<float>(c.value))) {
      EXPECT_EQ(static_cast<float>(*ParseNumber(text)), static_cast<float>(c.value)) << c.value;
    }
  }
}

TEST(NumberText, IgnoresTheProcessLocale) {
  // A locale with ',' as its mark must change neither direction.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // When the machine lacks the locale the checks still run in "C".
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(FormatNumber(1.5, "0.00"), "1.50");
  EXPECT_EQ(ParseNumber("1.5"), 1.5);
  EXPECT_EQ(ParseNumber("1,5"), 1.5);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace lumira
