#pragma once
// The update list: the models the update server offers, with the marks the
// library scan and the update check set on them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

// One downloadable model of the update list.
struct rInternetLibFile {
  std::string ModelName;
  uint8_t ModelUpdateVersion = 0;
  std::string UpdateLink;  // the file's address on the update server
  std::string CompatibleSinceLumiraVer;
  bool IsNewVersion = false;  // set by the library scan
  bool IsNewModel = false;    // set by the update check

  bool operator==(const rInternetLibFile&) const = default;
};

using TInternetLibFiles = std::vector<rInternetLibFile>;

// At the first entry named exactly `modelName`: marks whether it offers a
// newer version than `modelVersion` and returns that mark. No such entry
// (or an empty list): false.
bool IsNewVersionUpdate(TInternetLibFiles& list, std::string_view modelName, int modelVersion);

}  // namespace lumira
