// Saves of a project whose zones show pictures, through the project
// commands: a save whose pictures cannot all be written fails and leaves
// the old file and picture folder as they were; a picture that is a link
// or no picture is not copied, and the user is told; a read-only project
// file is not replaced.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <map>

#include "fake_commands_host.h"
#include "files/file_io.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/project_commands.h"
#include "projectio/project_opener.h"
#include "projectio/project_saver.h"
#include "projectio/saved_pictures.h"
#include "projectio/zone_records.h"
#include "zones/zones_world.h"

namespace lumira::test {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its bytes, names relative to it.
std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? ReadAll(entry.path()) : std::vector<uint8_t>{};
  }
  return files;
}

class PictureSaves : public ZonesTest {
protected:
  PictureSaves() {
    host.identity = BuiltInIdentity();
    commands = std::make_unique<TProjectCommands>(document, host, "(1.4)", saving);
    fs::create_directories(dir / "pics");
  }

  TMappingZone& PictureZone(const std::string& name, const fs::path& picture) {
    TMappingZone& zone = *Zone();
    zone.Name = name;
    zone.ImageTextureType = TTextureType::zeaLoadedImage;
    zone.ImageTexturePath = picture.string();
    return zone;
  }

  // Saves under `file` and expects the save refused with its message, the
  // project still modified under its old name.
  std::string ExpectRefused(const fs::path& file) {
    document.SetIsProjectModified(true);
    const std::string name = document.ActiveProjectFileName();
    const std::size_t before = dialogs.CallCount();
    EXPECT_FALSE(commands->SaveTo(file));
    EXPECT_TRUE(document.IsProjectModified());
    EXPECT_EQ(document.ActiveProjectFileName(), name);
    if (dialogs.CallCount() != before + 1) return {};
    const std::string text = dialogs.Calls().back().text;
    EXPECT_TRUE(text.starts_with(kNotSavedPrefix)) << text;
    return text;
  }

  // Writes the project for real.
  struct TSavingHost final : TFakeCommandsHost {
    explicit TSavingHost(PictureSaves& test) : test_(test) {}
    FileStatus WriteProject(const fs::path& file) override {
      TSaveRequest request;
      request.File = file;
      request.SoftwareName = "Lumira3D";
      request.Version = {1, 4, 0, 0};
      return SaveProject(*test_.project, test_.document.Layers(), request);
    }
    PictureSaves& test_;
  };

  TSavingHost saving{*this};
  std::unique_ptr<TProjectCommands> commands;
};

TEST_F(PictureSaves, APictureFolderThatCannotBeMadeFailsTheSave) {
  PictureZone("Floor", dir.Write("pics/floor.png", PlainPicture(2, 2, 0xFF00FF00u)));
  const fs::path file = dir / "Hall.L3DPrj";
  dir.Write("Hall.L3DPrj", {'o', 'l', 'd'});
  dir.Write("Hall", {'a', ' ', 'f', 'i', 'l', 'e'});  // where the picture folder would go
  const auto before = Contents(dir.Path());
  const std::string message = ExpectRefused(file);
  EXPECT_NE(message.find("cannot create the picture folder"), std::string::npos) << message;
  EXPECT_EQ(Contents(dir.Path()), before);
}

// A disk that fills up while the second picture is written: the first
// copy is taken back, nothing half-written stays, the old file stays.
TEST_F(PictureSaves, APictureThatCannotBeWrittenTakesTheSaveBack) {
  const auto small = PlainPicture(2, 2, 0xFF00FF00u);
  PictureZone("Floor", dir.Write("pics/floor.png", small));
  const fs::path file = dir / "Hall.L3DPrj";
  ASSERT_TRUE(commands->SaveTo(file));
  PictureZone("Stage", dir.Write("pics/stage.png", PlainPicture(2, 1, 0xFF0000FFu)));
  PictureZone("Wall", dir.Write("pics/wall.png", PlainPicture(64, 64, 0xFFFF0000u)));  // 16 KB
  const auto before = Contents(dir.Path());

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit full = saved;
  full.rlim_cur = 8 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  const std::string message = ExpectRefused(file);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

  EXPECT_NE(message.find("wall.png"), std::string::npos) << message;
  EXPECT_EQ(Contents(dir.Path()), before);
  EXPECT_TRUE(commands->SaveTo(file));
  EXPECT_EQ(ReadAll(dir / "Hall" / "wall.png").size(), 6u + 64 * 64 * 4);
}

// Save as copies pictures that are regular picture files only: a link,
// even to a picture, and a file that is no picture stay out of the new
// folder and of the saved file, and the user hears which.
TEST_F(PictureSaves, SaveAsCopiesNoLinkAndNoFileThatIsNoPicture) {
  const fs::path secret = dir.Write("secret.png", PlainPicture(1, 1, 0xFF123456u));
  fs::create_symlink(secret, dir / "pics" / "link.png");
  PictureZone("Linked", dir / "pics" / "link.png");
  PictureZone("Notes", dir.Write("pics/notes.png", {'t', 'e', 'x', 't'}));
  PictureZone("Floor", dir.Write("pics/floor.png", PlainPicture(2, 2, 0xFF00FF00u)));
  fileDialogs.ScriptSave((dir / "Copy").string());
  ASSERT_TRUE(commands->SaveAs());

  EXPECT_EQ(Contents(dir / "Copy"), (std::map<std::string, std::vector<uint8_t>>{
                                        {"floor.png", PlainPicture(2, 2, 0xFF00FF00u)}}));
  rProjectFile record;
  ASSERT_TRUE(LoadProjectFile(dir / "Copy.L3DPrj", record, "Lumira3D"));
  ASSERT_EQ(record.MappingZones.size(), 3u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(record.MappingZones[i].ImageFileName.Text(), "");
    EXPECT_EQ(record.MappingZones[i].ImageTextureType, static_cast<uint8_t>(TTextureType::zeaColor));
  }
  EXPECT_EQ(record.MappingZones[2].ImageFileName.Text(), "floor.png");
  ASSERT_GE(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls().back().text, std::string(kPicturesKeptOut) +
                                             "\nzone \"Linked\": link.png (it is not a regular file)"
                                             "\nzone \"Notes\": notes.png (it is not a picture this program reads)");
  EXPECT_FALSE(document.IsProjectModified());
}

TEST_F(PictureSaves, AReadOnlyProjectFileIsNotReplaced) {
  const fs::path file = dir / "Hall.L3DPrj";
  ASSERT_TRUE(commands->SaveTo(file));
  const auto bytes = ReadAll(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Zone();
  const std::string message = ExpectRefused(file);
  EXPECT_NE(message.find("read-only"), std::string::npos) << message;
  EXPECT_EQ(ReadAll(file), bytes);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace lumira::test
