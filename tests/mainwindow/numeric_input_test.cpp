/*
 * Tests the key filter and text checks used by number fields, and the choice of an interface
 * language from a locale name. Keys are passed by reference and rewritten in place, with 0 meaning
 * refused. The validators return the new text when it parses and the old text otherwise.
 */
#include "mainwindow/settings/numeric_input.h"

#include <gtest/gtest.h>

#include "mainwindow/settings/language_choice.h"

namespace lumira {
namespace {

// Both '.' and ',' are rewritten to '.', and any other key is left as it is.
TEST(NumericInput, CheckDecimalTurnsEitherMarkIntoTheProgramsMark) {
  for (char16_t key : {u'.', u','}) {
    CheckDecimal(key);
    EXPECT_EQ(key, u'.');
  }
  char16_t other = u'7';
  CheckDecimal(other);
  EXPECT_EQ(other, u'7');
}

// Worked: a text that already holds a mark refuses a second one of either kind. A sign is refused
// when the text has one or when only positive values are allowed. Enter (13) becomes 0, while
// backspace (8) passes even with both limits on.
TEST(NumericInput, KeyFilterOfNumberFields) {
  struct Case {
    const char* text;
    char16_t key;
    bool onlyPositive;
    bool onlyIntegers;
    char16_t expected;
  };
  const std::vector<Case> cases = {
      {"12", u'a', false, false, 0},
      {"12", u'5', false, false, u'5'},
      {"12", u',', false, false, u'.'},
      {"12", u'.', false, true, 0},
      {"12", u',', false, true, 0},
      {"1.2", u',', false, false, 0},  // second mark, whichever key
      {"1,2", u'.', false, false, 0},
      {"12", u'-', false, false, u'-'},  // a sign after digits passes
      {"-12", u'-', false, false, 0},
      {"12", u'-', true, false, 0},
      {"12", 13, false, false, 0},  // Enter is swallowed
      {"12", 8, true, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
    const TTextEdit edit(c.text);
    char16_t key = c.key;
    CompruebaKeyPress(edit, key, c.onlyPositive, c.onlyIntegers);
    EXPECT_EQ(key, c.expected);
  }
}

// "2,25" is accepted as a decimal with a comma. 2147483648 is one past the int32 maximum, so the
// old text stays, while -2147483648 fits. Surrounding spaces are accepted and kept in the returned
// text.
TEST(NumericInput, ValidatorsKeepTheOldTextOnAnyParseFailure) {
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

// The code is the locale's first letters in lower case. "C", "POSIX", an empty name and "fil_PH"
// fall back to "en". A code such as "de" can be returned yet still have no entry in the box.
TEST(LanguageChoice, CodesFromTheLocaleAndTheirEntries) {
  EXPECT_EQ(LanguageFromLocaleName("de_DE.UTF-8"), "de");
  EXPECT_EQ(LanguageFromLocaleName("ES"), "es");
  EXPECT_EQ(LanguageFromLocaleName("C"), "en");
  EXPECT_EQ(LanguageFromLocaleName("POSIX"), "en");
  EXPECT_EQ(LanguageFromLocaleName(""), "en");
  EXPECT_EQ(LanguageFromLocaleName("fil_PH"), "en");
  EXPECT_EQ(LanguageIndex("en"), 0);
  EXPECT_EQ(LanguageIndex("cn"), 2);
  EXPECT_EQ(LanguageIndex("de"), std::nullopt);  // the box shows no selection
}

}  // namespace
}  // namespace lumira
