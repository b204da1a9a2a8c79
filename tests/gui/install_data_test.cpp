// The install data files the build makes decode with the program's own
// loader into the identity and pictures the program expects.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "files/base64_loader.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "settings/ini_file.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// The build must define this macro; every data file below is read from the folder it names.
const fs::path kFolder(LUMIRA_INSTALL_DATA_DIR);

// Reads the file whole as text to check its form, then decodes it with the program's own loader.
// The checks are EXPECTs, so a bad file is reported but the bytes are still returned, possibly
// empty, and the caller's own checks then fail too.
std::vector<uint8_t> Decoded(const std::string& name) {
  const fs::path file = kFolder / name;
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_FALSE(text.empty()) << name;
  // Any carriage return or line feed fails this, even a single one at the very end.
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << name << " is not one line";
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(LoadBase64DataFile(file, bytes)) << name;
  return bytes;
}

TEST(InstallData, AppDatHoldsOurIdentity) {
  const std::vector<uint8_t> bytes = Decoded("app.dat");
  TMemIniFile ini;
  // The text is built from the pointer and the size, so the decoded bytes need no terminating
  // zero.
  ini.SetText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  const TAppIdentity id = ReadApplicationInfo(ini);
  EXPECT_EQ(id.SoftwareName, "Lumira3D");
  EXPECT_EQ(id.AppCaption, "Lumira 3D");
  EXPECT_EQ(id.AppBrand, "Lumira Audio Lab");
  EXPECT_EQ(id.NewProjectName, "NewProject");
  EXPECT_EQ(id.ProjectFileExt, ".L3DPrj");
  EXPECT_EQ(id.UpdateVersionFileName, "Lumira3DupdateVersion.txt");
  EXPECT_EQ(id.UpdateBaseURL, "");
  EXPECT_EQ(FolderFromIdentity(id.AppFolder), fs::path("Lumira3D"));
  EXPECT_EQ(FolderFromIdentity(id.AppProjectsFolder), fs::path("Lumira3D Projects"));
}

TEST(InstallData, PicturesDecodeToImagesOfTheirSizes) {
  const struct {
    const char* name;
    QSize size;
  } pictures[] = {{"LgSplsh.dat", {360, 96}}, {"Splsh.dat", {640, 360}}, {"LgMn.dat", {240, 64}}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const std::vector<uint8_t> bytes = Decoded(picture.name);
    QImage image;
    // An ASSERT inside the loop ends the whole test, so a picture that fails to load leaves the
    // ones after it unchecked. The cast assumes each file fits in an int.
    ASSERT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(image.size(), picture.size);
  }
}

}  // namespace
}  // namespace lumira
