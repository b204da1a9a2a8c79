#pragma once
// The program's version as the splash and the file writers use it: the
// text "major.minor.release.build", its four parts and the first three as
// numbers.

#include <string>
#include <string_view>

namespace lumira {

struct TAppVersion {
  std::string AppVersionStr;
  std::string AppMajorVersion;
  std::string AppMinorVersion;
  std::string AppReleaseVersion;
  std::string AppBuildVersion;
  int Major_Version = 0;
  int Minor_Version = 0;
  int Release_Version = 0;
};

// Splits the text at its first three dots (the build part ends at a
// fourth dot or the end). A part that is not a whole number, such as the
// "?" of an unreadable version, counts as 0.
TAppVersion ParseAppVersion(std::string_view text);

// "Version 2.1.0 Build 15".
std::string VersionLabelText(const TAppVersion& version);

}  // namespace lumira
