/*
 * Checks the number-field helpers. NormalizeAngle180 folds any angle into (-180, 180].
 * ValidateNumberEdit reads an edit's text with either decimal mark, clamps it to a range, writes
 * it back in a format and returns the shown value. ValidateAngleEdit does the same after folding
 * the angle.
 */
#include "editing/number_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumira {

TEST(NormalizeAngle180, FoldsIntoHalfOpenRange) {
  // Worked folds: 190 gives -170 (190 - 360), and -190 gives 170. -180 maps to 180 because the
  // range excludes -180 and includes 180.
  const std::pair<double, double> cases[] = {
      {180, 180},  {-180, 180}, {540, 180},  {190, -170}, {0, 0},
      {360, 0},    {-190, 170}, {270, -90},  {-540, 180}, {720.5, 0.5},
      {-0.25, -0.25}, {179.99, 179.99},
  };
  for (const auto& [angle, folded] : cases) {
    EXPECT_NEAR(NormalizeAngle180(angle), folded, 1e-9) << angle;
  }
  // Magnitudes up to 1e300 must still land inside the half-open range, and NaN must come back as
  // NaN.
  for (double huge : {1e12, -1e12, 3.6e10 + 200.0, 1e300}) {
    const double r = NormalizeAngle180(huge);
    EXPECT_TRUE(r > -180.0 && r <= 180.0) << huge << " gave " << r;
  }
  EXPECT_TRUE(std::isnan(NormalizeAngle180(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ValidateNumberEdit, ParsesEitherMarkClampsFormatsAndRestores) {
  struct Case {
    const char* text;
    double min, max;
    const char* format;
    double fallback;
    const char* shown;
    double result;
  };
  // An unreadable text, whether empty, out of range like 1e400, or holding two marks, gives the
  // fallback unclamped: 7 is kept above a maximum of 5. A readable text is clamped, so 12 becomes
  // 10 and -1 becomes 0. It is then rounded by the format, and the result is the rounded value, as
  // -3,25 giving -3.3 and 19999.6 giving 20000 show.
  const Case cases[] = {
      {"1.5", 0, 10, "0.00", 0, "1.50", 1.5},
      {"1,5", 0, 10, "0.00", 0, "1.50", 1.5},
      {" 2,5 ", 0, 10, "0.000", 0, "2.500", 2.5},
      {"abc", 0, 5, "0", 7, "7", 7},          // the default is not clamped
      {"abc", 0, 5, "0.00", 7, "7.00", 7},
      {"", 0, 5, "0.0", 3, "3.0", 3},
      {"1e400", 0, 5, "0.0", 3, "3.0", 3},
      {"1,5,0", 0, 5, "0.0", 3, "3.0", 3},
      {"12", 0, 10, "0.00", 0, "10.00", 10},
      {"-1", 0, 10, "0.00", 5, "0.00", 0},
      {"-3,25", -5, 5, "0.0", 0, "-3.3", -3.3},
      {"0,00015", 0, 1, "0.0000", 0, "0.0002", 0.0002},
      {"0.00025", 0, 1, "0.0000", 0, "0.0002", 0.0002},
      {"1.23456", 0, 10, "0.000", 0, "1.235", 1.235},
      {"19999.6", 20, 20000, "0", 0, "20000", 20000},
  };
  for (const Case& c : cases) {
    TTextEdit edit(c.text);
    const double result = ValidateNumberEdit(edit, c.min, c.max, c.format, c.fallback);
    EXPECT_EQ(edit.Text(), c.shown) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(result, c.result) << '"' << c.text << '"';
  }
  // The text is first rewritten with the program's mark, then formatted.
  TTextEdit edit("1,5");
  ValidateNumberEdit(edit, 0, 10, "0.00", 0);
  EXPECT_EQ(edit.Writes(), (std::vector<std::string>{"1.5", "1.50"}));
}

TEST(ValidateAngleEdit, FoldsBeforeClampingButNotTheDefault) {
  struct Case {
    const char* text;
    double min, max, fallback;
    const char* shown;
    double result;
  };
  // Folding comes before clamping. 270 becomes -90 inside [-180, 180]. 190 becomes -170 and is
  // then clamped to -90 in [-90, 90]. The fallback 270 is shown as it is, neither folded nor
  // clamped.
  const Case cases[] = {
      {"270", -180, 180, 0, "-90.00", -90},
      {"540", -180, 180, 0, "180.00", 180},
      {"-180", -180, 180, 0, "180.00", 180},
      {"190", -90, 90, 0, "-90.00", -90},
      {"-190,5", -180, 180, 0, "169.50", 169.5},
      {"x", -180, 180, 270, "270.00", 270},
  };
  for (const Case& c : cases) {
    TTextEdit edit(c.text);
    const double result = ValidateAngleEdit(edit, c.min, c.max, "0.00", c.fallback);
    EXPECT_EQ(edit.Text(), c.shown) << c.text;
    EXPECT_DOUBLE_EQ(result, c.result) << c.text;
  }
}

}  // namespace lumira
