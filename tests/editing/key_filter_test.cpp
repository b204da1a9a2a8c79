/*
 * Checks the key filters for number fields. CheckDecimal rewrites a key in place.
 * CompruebaKeyPress judges a key against the text already in the edit and the positive-only and
 * integer-only options, setting a rejected key to 0. FilterFieldKey chooses its behaviour from a
 * TKeyFilter kind and returns the key to use.
 */
#include "editing/key_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace lumira {
namespace {

TEST(KeyFilter, CheckDecimalTurnsEitherMarkIntoTheProgramsMark) {
  // The loop variable is a copy, so CheckDecimal must change it through a reference, and both '.'
  // and ',' must come out as '.'.
  for (char16_t key : {u'.', u','}) {
    CheckDecimal(key);
    EXPECT_EQ(key, u'.');
  }
  char16_t other = u'7';
  CheckDecimal(other);
  EXPECT_EQ(other, u'7');
}

TEST(KeyFilter, CompruebaKeyPressKeepsOnlyUsefulKeys) {
  struct Case {
    const char* text;
    char16_t key;
    bool onlyPositive, onlyIntegers;
    char16_t expected;
  };
  // Each row gives the edit's text, the key, the two options and the key expected back, where 0
  // means the key is dropped. For example, "1.2" with ',' gives 0 because the text already holds a
  // mark. Enter (13) is dropped while Backspace (8) passes.
  const Case cases[] = {
      {"12", u'a', false, false, 0},     {"", u' ', false, false, 0},
      {"", u'\u00e9', false, false, 0},  {"12", u'5', false, false, u'5'},
      {"", u'0', true, true, u'0'},      {"", u'9', false, false, u'9'},
      {"12", u',', false, false, u'.'},  {"12", u'.', false, false, u'.'},
      {"12", u'.', false, true, 0},      {"12", u',', false, true, 0},
      {"1.2", u',', false, false, 0},    {"1,2", u'.', false, false, 0},  // second mark
      {"12", u'-', false, false, u'-'},  // a sign after digits passes
      {"-12", u'-', false, false, 0},    {"12", u'-', true, false, 0},
      {"12", 13, false, false, 0},       {"1", 13, true, true, 0},  // Enter is swallowed
      {"1.5", 8, true, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
    const TTextEdit edit(c.text);
    char16_t key = c.key;
    CompruebaKeyPress(edit, key, c.onlyPositive, c.onlyIntegers);
    EXPECT_EQ(key, c.expected);
  }
}

TEST(KeyFilter, FieldFilters) {
  struct Case {
    TKeyFilter filter;
    const char* text;
    char16_t key;
    char16_t expected;
  };
  // Unlike CompruebaKeyPress, DecimalNoMinus turns a refused minus into a space rather than 0.
  // PositiveInteger drops everything but digits, and None passes the comma unchanged.
  const Case cases[] = {
      {TKeyFilter::Decimal, "1", u',', u'.'},
      {TKeyFilter::Decimal, "1.5", u',', u'.'},  // only the mark is turned
      {TKeyFilter::Decimal, "1", u'-', u'-'},
      {TKeyFilter::Decimal, "1", u'x', u'x'},
      {TKeyFilter::DecimalNoMinus, "1", u'-', u' '},
      {TKeyFilter::DecimalNoMinus, "1", u',', u'.'},
      {TKeyFilter::PositiveInteger, "10", u'5', u'5'},
      {TKeyFilter::PositiveInteger, "10", u'-', 0},
      {TKeyFilter::PositiveInteger, "10", u',', 0},
      {TKeyFilter::PositiveInteger, "10", u'x', 0},
      {TKeyFilter::None, "1", u',', u','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
    EXPECT_EQ(FilterFieldKey(c.filter, c.text, c.key), c.expected);
  }
}

}  // namespace
}  // namespace lumira
