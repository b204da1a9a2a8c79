/*
 * Copies the listed install files from the build's data folder into the temporary home's program
 * folder, and can point the process's HOME and XDG folders at the home.
 */
#include "support_qt/temp_home.h"

#include <cstdlib>

namespace lumira::test {

namespace fs = std::filesystem;

TempHome::TempHome(const std::vector<std::string>& installFiles) {
  fs::create_directories(ProgramFolder());
  for (const std::string& name : installFiles) {
    // copy_file throws when a listed file is missing from the build folder.
    fs::copy_file(fs::path(LUMIRA_INSTALL_DATA_DIR) / name, ProgramFolder() / name);
  }
}

// Overwrites the variables for the whole process, not just the calling test.
void TempHome::UseAsProcessHome() const {
  ::setenv("HOME", root_.Path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  ::setenv("XDG_DOCUMENTS_DIR", (root_ / "Documents").c_str(), 1);
}

}  // namespace lumira::test
