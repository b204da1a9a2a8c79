#pragma once
// Reading the update list: line 1 the newest program version, line 2 its
// installer's file name, then four-line model records (name, version
// 0..255, the file's path under the base address, the oldest program
// version that can use it). Empty lines and lines beginning with ";" are
// skipped where a record may begin. Lines may end with CR LF, LF or CR.

#include <string>
#include <string_view>

#include "library/update_list.h"

namespace lumira {

enum class TUpdateListState : unsigned char {
  Read,       // version, installer and entries are valid
  HtmlPage,   // the first line is exactly "<HTML>": the answer is ignored
  Malformed,  // too few lines, a record cut short or a bad version
};

struct TUpdateListRead {
  TUpdateListState State = TUpdateListState::Malformed;
  std::string OfferedVersion;
  std::string InstallerName;
  // UpdateLink = base address + the record's path line.
  TInternetLibFiles Entries;
};

// Nothing of a list that is not Read may be used: the entries of a
// malformed list are dropped whole.
TUpdateListRead ReadUpdateList(std::string_view text, std::string_view baseURL);

}  // namespace lumira
