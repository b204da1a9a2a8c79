// Where the saves of the user's work start: a folder of the user's, or the
// projects folder in place of none, a folder that is gone, or one inside
// the program's data.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "identity/app_folders.h"
#include "projectio/save_folders.h"
#include "temp_dir.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

TEST(SaveFolders, ASaveStartsInAFolderOfTheUsersOrElseInTheProjectsFolder) {
  const test::TempDir dir;
  const fs::path user = dir / "shows";
  const fs::path data = dir / "share";
  for (const fs::path& folder : {user, data / "Templates", dir / "projects"}) fs::create_directories(folder);
  struct Case {
    fs::path dataFolder;  // the program's, as the identity gives it
    fs::path asked;
    fs::path start;
  };
  const Case cases[] = {
      {data, user, user},
      {data, user / ".." / "shows", user / ".." / "shows"},
      {data, "", dir / "projects"},
      {data, dir / "gone", dir / "projects"},
      {data, data, dir / "projects"},
      {data, data / "Templates", dir / "projects"},
      {data, data / "Templates" / "..", dir / "projects"},
      // An identity without a folder name leaves a trailing separator.
      {data / "", data / "Templates", dir / "projects"},
      {data / "", user, user},
  };
  for (const Case& c : cases) {
    TAppFolders folders;
    folders.AppDataPath = c.dataFolder;
    folders.ProjectFolder = dir / "projects";
    EXPECT_EQ(UserSaveFolder(folders, c.asked), c.start.string()) << c.dataFolder << " " << c.asked;
  }
}

}  // namespace
}  // namespace lumira
