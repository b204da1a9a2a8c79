/*
 * Checks how a locale name maps to a language code, with "en" for C, POSIX, empty and unrecognised
 * names such as "fil_PH", and which codes have a list entry.
 */
#include "settings/language_choice.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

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
