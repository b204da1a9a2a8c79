#pragma once
// A temporary home for one test: the program's install files (as the build
// made them) in a folder of their own, the user's folders beside it.

#include <filesystem>
#include <string>
#include <vector>

#include "identity/app_folders.h"
#include "support/temp_folder.h"

namespace lumira::test {

inline const std::vector<std::string> kAllInstallFiles = {"app.dat", "LgSplsh.dat", "Splsh.dat", "LgMn.dat"};

class TempHome {
public:
  // Copies `installFiles` (names from kAllInstallFiles) into ProgramFolder().
  explicit TempHome(const std::vector<std::string>& installFiles);

  std::filesystem::path ProgramFolder() const { return root_ / "program"; }
  TUserBaseFolders Base() const { return {root_ / "data", root_ / "Documents"}; }
  // Points the process's user folders here (for the real start-up path).
  void UseAsProcessHome() const;
  std::filesystem::path PrefIni() const { return root_ / "data" / "Lumira3D" / "Pref.ini"; }

private:
  TempFolder root_;
};

}  // namespace lumira::test
