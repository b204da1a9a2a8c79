/*
 * Marks the first exactly named update-list entry newer when its offered version exceeds
 * modelVersion, e.g. 3 against 4, and returns that mark.
 */
#include "library/update_list.h"

#include <algorithm>

namespace lumira {

bool IsNewVersionUpdate(TInternetLibFiles& list, std::string_view modelName, int modelVersion) {
  const auto entry =
      std::find_if(list.begin(), list.end(), [&](const rInternetLibFile& e) { return e.ModelName == modelName; });
  if (entry == list.end()) return false;
  entry->IsNewVersion = modelVersion < entry->ModelUpdateVersion;
  return entry->IsNewVersion;
}

}  // namespace lumira
