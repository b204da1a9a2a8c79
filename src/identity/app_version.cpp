/*
 * Splits a dotted version text into four text parts, turns the first three into integers, and
 * formats the label from the text parts.
 */
#include "identity/app_version.h"

#include <array>
#include <charconv>

namespace lumira {
namespace {

// The whole text must be a number: "", "?", "2a" and values outside the int range all give 0.
int WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

TAppVersion ParseAppVersion(std::string_view text) {
  TAppVersion v;
  v.AppVersionStr = std::string(text);
  const std::array<std::string*, 4> parts = {&v.AppMajorVersion, &v.AppMinorVersion,
                                             &v.AppReleaseVersion, &v.AppBuildVersion};
  size_t part = 0;
  // Trace: "2.1.0.15.7" gives "2", "1", "0" and "15", and the fourth dot stops the loop; "2.1"
  // leaves the release and build parts empty, so the release number is 0.
  for (const char c : text) {
    if (c == '.') {
      if (++part == parts.size()) break;
      continue;
    }
    *parts[part] += c;
  }
  v.Major_Version = WholeNumber(v.AppMajorVersion);
  v.Minor_Version = WholeNumber(v.AppMinorVersion);
  v.Release_Version = WholeNumber(v.AppReleaseVersion);
  return v;
}

std::string VersionLabelText(const TAppVersion& v) {
  return "Version " + v.AppMajorVersion + "." + v.AppMinorVersion + "." +
         v.AppReleaseVersion + " Build " + v.AppBuildVersion;
}

}  // namespace lumira
