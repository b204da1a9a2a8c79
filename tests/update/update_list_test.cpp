// The update list as text: the version comparison, the list's lines and
// records, and the names of downloaded files.

#include <gtest/gtest.h>

#include "update/download_names.h"
#include "update/update_list_reader.h"
#include "update/version_compare.h"

namespace lumira {
namespace {

// Up to three parts are compared as numbers, separated by dots or blanks. The result is nullopt
// when a part that must be compared is not a number.
TEST(CompareVersionStrings, ComparesUpToThreePartsAsNumbers) {
  struct Case {
    const char* offered;
    const char* own;
    std::optional<bool> newer;
  };
  // "1.x.0" vs "1.2.0" ties on 1, then fails on "x". "1..2" has an empty part. "2.x" is settled by
  // 2 > 1 before "x" is reached.
  const Case cases[] = {
      {"1.8", "1.8.5", false},       // two parts compared, equal
      {"1.10.0", "1.9.9", true},     // numbers, not text
      {"2.0.0", "1.9.9", true},
      {"1.9.9", "1.9.9", false},
      {"1.9.8", "1.9.9", false},
      {"1.9.9.7", "1.9.9", false},   // a fourth part never counts
      {"2 0 1", "2.0.0", true},      // a blank separates too
      {"", "1.0.0", false},          // no pair at all
      {"1.x.0", "1.2.0", std::nullopt},
      {"v2", "1.0.0", std::nullopt},
      {"1..2", "1.0.2", std::nullopt},
      {"2.x", "1.0.0", true},        // decided before the bad part
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersionStrings(c.offered, c.own), c.newer) << c.offered << " vs " << c.own;
  }
}

// Line one is the offered version and line two the installer. Then come four-line records: name,
// update version (0 to 255), link relative to the base, and compatible version.
TEST(ReadUpdateList, TakesVersionInstallerAndFourLineRecords) {
  const auto read = ReadUpdateList(
      "2.0.0\nSetup.exe\nPointSource\n3\nmodels/X.cabinet\n1.4.0\nDemo Frame\n255\nframe.rigging\n1.0\n",
      "https://h/u/");
  ASSERT_EQ(read.State, TUpdateListState::Read);
  EXPECT_EQ(read.OfferedVersion, "2.0.0");
  EXPECT_EQ(read.InstallerName, "Setup.exe");
  ASSERT_EQ(read.Entries.size(), 2u);
  EXPECT_EQ(read.Entries[0].ModelName, "PointSource");
  EXPECT_EQ(read.Entries[0].ModelUpdateVersion, 3);
  EXPECT_EQ(read.Entries[0].UpdateLink, "https://h/u/models/X.cabinet");
  EXPECT_EQ(read.Entries[0].CompatibleSinceLumiraVer, "1.4.0");
  // The file name is the text after the last slash of the link.
  EXPECT_EQ(ExtractFileNameURL(read.Entries[0].UpdateLink), "X.cabinet");
  EXPECT_EQ(read.Entries[1].ModelUpdateVersion, 255);
  EXPECT_FALSE(read.Entries[0].IsNewModel || read.Entries[0].IsNewVersion);
}

TEST(ReadUpdateList, SkipsEmptyAndCommentLinesOnlyWhereARecordBegins) {
  // Blank and ";" lines are skipped only before a record's first line. Inside a record, an empty
  // link line gives the bare base, and ";kept as it is" becomes the compatible version.
  const auto read = ReadUpdateList("2.0.0\nSetup.exe\n\n;comment\n\n;\nA\n1\n\n;kept as it is\n", "b/");
  ASSERT_EQ(read.State, TUpdateListState::Read);
  ASSERT_EQ(read.Entries.size(), 1u);
  EXPECT_EQ(read.Entries[0].ModelName, "A");
  EXPECT_EQ(read.Entries[0].UpdateLink, "b/");
  EXPECT_EQ(read.Entries[0].CompatibleSinceLumiraVer, ";kept as it is");
}

TEST(ReadUpdateList, TwoLinesGiveNoEntriesAndCrLfReadsAlike) {
  // Exactly two lines is a valid list with no records.
  const auto plain = ReadUpdateList("2.0.0\nSetup.exe", "b/");
  ASSERT_EQ(plain.State, TUpdateListState::Read);
  EXPECT_TRUE(plain.Entries.empty());
  // CR before each LF is dropped, so values carry no trailing CR.
  const auto crlf = ReadUpdateList("2.0.0\r\nSetup.exe\r\nA\r\n7\r\na.cabinet\r\n1.0\r\n", "b/");
  ASSERT_EQ(crlf.State, TUpdateListState::Read);
  EXPECT_EQ(crlf.OfferedVersion, "2.0.0");
  EXPECT_EQ(crlf.InstallerName, "Setup.exe");
  ASSERT_EQ(crlf.Entries.size(), 1u);
  EXPECT_EQ(crlf.Entries[0].UpdateLink, "b/a.cabinet");
  EXPECT_EQ(crlf.Entries[0].ModelUpdateVersion, 7);
}

TEST(ReadUpdateList, RefusesPagesAndMalformedListsWhole) {
  struct Case {
    const char* text;
    TUpdateListState state;
  };
  // Any refusal leaves no entries. "<HTML>" at the start marks a page. Fewer than two lines, a
  // record cut short, a version outside 0 to 255 or not a number, and a trailing partial record
  // are all malformed.
  const Case cases[] = {
      {"<HTML>\n<body>\n", TUpdateListState::HtmlPage},
      {"<HTML>", TUpdateListState::HtmlPage},
      {"", TUpdateListState::Malformed},
      {"2.0.0", TUpdateListState::Malformed},
      {"2.0.0\nSetup\nA\n1\na.cabinet", TUpdateListState::Malformed},   // record cut short
      {"2.0.0\nSetup\nA\n256\na.cabinet\n1", TUpdateListState::Malformed},
      {"2.0.0\nSetup\nA\n-1\na.cabinet\n1", TUpdateListState::Malformed},
      {"2.0.0\nSetup\nA\nnew\na.cabinet\n1", TUpdateListState::Malformed},
      {"2.0.0\nSetup\nA\n1\na.cabinet\n1\nB\n", TUpdateListState::Malformed},
  };
  for (const Case& c : cases) {
    const auto read = ReadUpdateList(c.text, "b/");
    EXPECT_EQ(read.State, c.state) << c.text;
    EXPECT_TRUE(read.Entries.empty()) << c.text;
  }
  // The tag in lower case is no page: the text is read as a list.
  EXPECT_EQ(ReadUpdateList("<html>\nSetup", "b/").State, TUpdateListState::Read);
}

TEST(DownloadNames, FileNameOfAnAddress) {
  // The result is empty when there is no slash or nothing follows the last one. Backslashes are
  // kept as part of the name.
  EXPECT_EQ(ExtractFileNameURL("http://h/m/x.cabinet"), "x.cabinet");
  EXPECT_EQ(ExtractFileNameURL("x.cabinet"), "");
  EXPECT_EQ(ExtractFileNameURL("a/b/"), "");
  EXPECT_EQ(ExtractFileNameURL("http://h/..\\..\\x.cabinet"), "..\\..\\x.cabinet");
}

TEST(DownloadNames, OnlyBareNamesWithALibraryEndingAreTaken) {
  // Refused: anything with a path part, "." or "..", a colon (drive or stream), or a line break.
  for (const char* bad : {"", ".", "..", "../evil", "a/b.cabinet", "..\\x.cabinet", "c:x.cabinet", "x.cabinet:s",
                          "a\nb.cabinet"}) {
    EXPECT_FALSE(IsLibraryFileName(bad)) << bad;
  }
  // Pictures take all-lower or all-upper endings, as the mixed-case "p.Png" is refused below.
  for (const char* good : {"x.cabinet", "y.rigging", "z.system", "o.ornament", "p.png", "P.PNG", "j.jpeg", "J.JPG"}) {
    EXPECT_TRUE(IsLibraryFileName(good)) << good;
  }
  // Endings are case-sensitive; other extensions are not taken.
  for (const char* other : {"x.Cabinet", "p.Png", "b.bmp", "readme.txt", "Setup.exe"}) {
    EXPECT_FALSE(IsLibraryFileName(other)) << other;
  }
  // IsBareFileName checks only for path parts, not the ending.
  EXPECT_TRUE(IsBareFileName("Setup.exe"));
  EXPECT_FALSE(IsBareFileName("../evil"));
  // The folder is chosen by the file's ending.
  EXPECT_EQ(LibraryFolderOf("a.jpg"), TLibraryFolderKind::Textures);
  EXPECT_EQ(LibraryFolderOf("a.rigging"), TLibraryFolderKind::Riggings);
}

}  // namespace
}  // namespace lumira
