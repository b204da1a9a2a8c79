// Names from files shown in messages: what a dialog would draw as boxes,
// break lines on or turn around is left out, words kept apart.

#include <gtest/gtest.h>

#include <string>

#include "platform/printable_text.h"

namespace lumira {
namespace {

TEST(PrintableName, LeavesOutWhatADialogCannotShow) {
  const std::string nuls(34, '\0');
  const struct {
    std::string name;
    const char* shown;
  } cases[] = {
      {"LD-P12", "LD-P12"},
      {"LD-P12" + nuls, "LD-P12"},  // a name padded with NUL bytes
      {nuls + "LD-P12", "LD-P12"},
      {"LD" + nuls + "P12", "LD P12"},
      {"Main\r\nHall", "Main Hall"},
      {"Main\rHall\r", "Main Hall"},
      {"Tab\tand\x7F" "DEL", "Tab and DEL"},
      {" spaced  name ", " spaced  name "},  // spaces are the name's own
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},       // é €
      {"C1\xC2\x81" "control", "C1 control"},                           // U+0081
      {"abc\xE2\x80\xAE" "fed", "abc fed"},                             // a right-to-left override
      {"zero\xE2\x80\x8Bwidth", "zero width"},                          // U+200B
      {"bad\xFF" "byte", "bad\xEF\xBF\xBD" "byte"},                     // malformed UTF-8
      {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},                   // a sequence cut short
      {std::string(5, '\0'), ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintableName(c.name), c.shown) << c.shown;
  }
  EXPECT_EQ(QuotedName("LD-P12" + nuls), "\"LD-P12\"");
}

}  // namespace
}  // namespace lumira
