#pragma once
// The library scan's checks: each reads only a file's header, adds one row
// to the library report and tells whether the file is taken into the
// library (loaded afterwards).

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "library/library_report.h"
#include "library/update_list.h"

namespace lumira {

// What the checks need of the application identity.
struct TLibraryIdentity {
  std::string SoftwareName;  // signature of sound-system files
  std::string AppBrand;      // the brand this build accepts
  std::string DefaultBrand;  // the built-in brand, which accepts every brand
};

struct TCheckContext {
  TLibraryReport& Report;
  TInternetLibFiles& InternetLibFiles;
  std::vector<std::string>& NewUpdateInModels;
  const TLibraryIdentity& Identity;
};

struct TCheckResult {
  bool Accepted = false;
  std::size_t Row = 0;  // the row the check added
};

// A file that fails its signature test keeps an empty row. Cabinets and
// rigging frames of another brand are refused ("Invalid Manufacturer")
// unless the application has the default brand; then the file's major
// version decides the state and whether it is taken.
TCheckResult CheckCabinetFile(const std::filesystem::path& file, TCheckContext& context);
TCheckResult CheckFrameFile(const std::filesystem::path& file, TCheckContext& context);
TCheckResult CheckOrnamentFile(const std::filesystem::path& file, TCheckContext& context);
TCheckResult CheckSoundSystemFile(const std::filesystem::path& file, TCheckContext& context);

}  // namespace lumira
