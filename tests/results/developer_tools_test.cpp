/*
 * Tests the developer-tool helpers: parsing an image slot from a file name, a cell size and a
 * light colour from text; loading numbered icon files into an image list through a fake picture
 * decoder registered as a service; and the read-out lines for mapping flags, memory use, camera
 * angle and light rotation.
 */
#include "results/developer_tools.h"

#include <gtest/gtest.h>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/headless_ui_queue.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"
#include "scene/image_list.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>

namespace lumira {
namespace {

// The leading characters, up to three, must all be digits and give a slot below the limit of 50:
// "012abc" gives 12, "12" without an extension still gives 12, "050" is refused.
TEST(DeveloperTools, ImageSlotComesFromTheFirstThreeCharacters) {
  EXPECT_EQ(ImageSlotOfFileName("012abc.png", 50), 12);
  EXPECT_EQ(ImageSlotOfFileName("000.png", 50), 0);
  EXPECT_EQ(ImageSlotOfFileName("abc.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("1a2.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("12", 50), 12);
  // A negative number must not index the image list.
  EXPECT_EQ(ImageSlotOfFileName("-12x.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("050.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("", 50), std::nullopt);
}

TEST(DeveloperTools, CellSizeMustBePositive) {
  // A comma is taken as the decimal separator, so "0,5" gives 0.5; zero, negative and non-numeric
  // text is refused.
  EXPECT_EQ(CellSizeFromText("0.2"), 0.2);
  EXPECT_EQ(CellSizeFromText("0,5"), 0.5);
  EXPECT_EQ(CellSizeFromText("0"), std::nullopt);
  EXPECT_EQ(CellSizeFromText("-1"), std::nullopt);
  EXPECT_EQ(CellSizeFromText("x"), std::nullopt);
}

TEST(DeveloperTools, LightColourIsHexadecimalArgb) {
  // An optional "$" prefix and either letter case are accepted; empty text, non-hex digits and
  // more than eight digits are refused.
  EXPECT_EQ(LightColorFromText("FFFF8000"), 0xFFFF8000u);
  EXPECT_EQ(LightColorFromText("$ff102030"), 0xFF102030u);
  EXPECT_EQ(LightColorFromText(""), std::nullopt);
  EXPECT_EQ(LightColorFromText("FFG0"), std::nullopt);
  EXPECT_EQ(LightColorFromText("1FFFFFFFF"), std::nullopt);
}

// Decodes any file that starts with "PIC" into a 2 x 3 picture.
class TFakeDecoder final : public IPictureDecoder {
public:
  // Only bytes starting with "PIC" decode; anything shorter or different fails without touching
  // the picture.
  bool Decode(std::span<const uint8_t> bytes, TBitmap& picture) override {
    if (bytes.size() < 3 || std::string(bytes.begin(), bytes.begin() + 3) != "PIC") return false;
    return picture.SetSize(2, 3);
  }
};

TEST(DeveloperTools, LoadIconsReplacesTheNumberedItemsOnly) {
  namespace fs = std::filesystem;
  // The fake decoder is registered only while this object lives.
  ScopedService<IPictureDecoder> decoder(std::make_shared<TFakeDecoder>());
  const fs::path dir = fs::temp_directory_path() / ("lumira_icons_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::string> files;
  // Of these, only "001red.png" names a slot below 3: "red.png" has no digits, "-01" is negative
  // and "009" lies past the list.
  for (const char* name : {"001red.png", "red.png", "-01red.png", "009red.png"}) {
    std::ofstream(dir / name) << "PIC";
    files.push_back((dir / name).string());
  }
  // "000broken" names slot 0 but fails to decode, so item 0 keeps its width of 0.
  std::ofstream(dir / "000broken.png") << "not a picture";
  files.push_back((dir / "000broken.png").string());
  TImageList list;
  for (const char* name : {"zero", "one", "two"}) list.Add(name);
  // Only item 1 is replaced and takes the decoded 2-pixel width.
  EXPECT_EQ(LoadImageListFromFiles(list, 3, files), 1);
  EXPECT_EQ(list.SourceItem(1)->Width, 2);
  EXPECT_EQ(list.SourceItem(0)->Width, 0);
  fs::remove_all(dir);
}

TEST(DeveloperTools, ReadOutsNameTheirFlagsAndFigures) {
  THeadlessUi ui;
  TPhysicalSpace space;
  TAcousticProject project(space);
  project.SetContinuousRender(false);
  project.ForceCalculation = true;
  // Each flag is written as "Name: True" or "Name: False" in a fixed order.
  const std::vector<std::string> flags = MappingFlagsLines(project);
  const std::vector<std::string> expected = {"ContinuousRender: False", "EventsEnabled: True",
                                             "DontSumAllMaps: False", "ForceCalculation: True",
                                             "FAllMapsThread.Active: False"};
  EXPECT_EQ(flags, expected);
  // Eight memory lines; the fourth echoes the 0.5 pixel-to-metre factor, and only the prefix of
  // the last is checked because its figure depends on the machine.
  const std::vector<std::string> memory = CalcMemUsedLines(project, 0.5);
  ASSERT_EQ(memory.size(), 8u);
  EXPECT_EQ(memory[0], "Calculo de maps: 0 MB");
  EXPECT_EQ(memory[3], "PixelToMeters : 0.5");
  EXPECT_EQ(memory[7].rfind("Available to Use: ", 0), 0u);
  EXPECT_EQ(AngleOfViewLines(45, -2.5, 0)[1], "Camera Z : -2.5");
  EXPECT_EQ(LightRotationLines(10, 20, 30)[2], "RotationAngle.Z : 30");
  project.FreeClass();
}

}  // namespace
}  // namespace lumira
