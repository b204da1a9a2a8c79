// What the library picker lists in each mode, from a scanned fixture
// library.

#include <gtest/gtest.h>

#include "demo_pictures.h"
#include "library/library_picker.h"
#include "library_fixture.h"
#include "model/models_detected.h"

namespace lumira::test {
namespace {

class PickerTest : public LibraryTest {
protected:
  // Builds the picker content from the scanned library, the project's detected models, the
  // textures folder and an optional ornament thumbnail callback.
  TPickerContent Fill(TPickerMode mode, TOrnamentThumbnail thumbnail = {}) {
    return FillLibraryPicker(mode, {library, *project, dir.Path() / "Textures", std::move(thumbnail)});
  }
};

// The fixture decoder reads PNG size from the header, so a.png decodes and b.txt does not. Only
// a.png becomes an item. The OK button stays disabled until an item is clicked.
TEST_F(PickerTest, TexturesShowTheirPixelSizeAndWaitForAClick) {
  Write("Textures", "a.png", demo::CheckerTexture(16, 4));
  WriteText("Textures", "b.txt");
  Scan();
  const TPickerContent c = Fill(TPickerMode::Textures);
  EXPECT_EQ(c.Caption, "Select Texture from Library");
  EXPECT_EQ(c.ButtonText, "OK");
  EXPECT_FALSE(c.ButtonEnabled);
  ASSERT_EQ(c.Items.size(), 1u);
  EXPECT_EQ(c.Items[0].Title, "a.png");
  EXPECT_EQ(c.Items[0].Detail, "Width: 16 px\r\nHeight: 16 px");
  EXPECT_EQ(c.Items[0].Height, 220);
}

TEST_F(PickerTest, OrnamentsShowTheirSizeAndThumbnail) {
  WriteDemoLibrary();
  Scan();
  std::vector<int> drawn;
  // The callback records which ornament indices it is asked to draw, and returns a 50-wide bitmap
  // to show that the item's picture comes from it.
  const TPickerContent c = Fill(TPickerMode::Ornaments, [&](int index) {
    drawn.push_back(index);
    return TBitmap(50, 13);
  });
  EXPECT_EQ(c.Caption, "Select Ornament from Library");
  EXPECT_EQ(c.ButtonText, "Close");
  EXPECT_TRUE(c.ButtonEnabled);
  ASSERT_EQ(c.Items.size(), 2u);
  EXPECT_EQ(c.Items[1].Title, "Demo Stage");
  EXPECT_EQ(c.Items[1].Tag, 1);
  EXPECT_EQ(c.Items[1].Detail, "Width: 8.00 meters\r\nHeight: 1.00 meters\r\nDepth: 5.00 meters");
  EXPECT_EQ(c.Items[1].Height, 120);
  EXPECT_EQ(c.Items[1].Picture.Width(), 50);
  // The thumbnail is requested once per ornament, in slot order.
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
  // Sizes are formatted with two decimals, so 1.2 prints as 1.20 and 2 as 2.00.
  EXPECT_EQ(SizeDetail(1.2, 0.8, 2), "Width: 1.20 meters\r\nHeight: 0.80 meters\r\nDepth: 2.00 meters");
}

// Only models whose AllowsBeamSteering is set are listed. Each item's tag is the model's slot.
TEST_F(PickerTest, BeamSteeringListsOnlyCapableModelsByModelID) {
  WriteDemoLibrary();
  Scan();
  // The demo column, fourth in the scan, is the one steerable model.
  TPickerContent c = Fill(TPickerMode::BeamSteering);
  EXPECT_EQ(c.Caption, "Select a Model to apply Beam Steering");
  EXPECT_EQ(c.ButtonText, "Insert");
  ASSERT_EQ(c.Items.size(), 1u);
  EXPECT_EQ(c.Items[0].Title, "LD-V8");
  EXPECT_EQ(c.Items[0].Tag, 3);
  EXPECT_FALSE(c.Items[0].Picture.IsEmpty());
  // Marking slot 1 steerable adds it ahead of slot 3, so items follow slot order.
  project->ModelsDetected->CabModel(1)->AllowsBeamSteering = true;
  c = Fill(TPickerMode::BeamSteering);
  ASSERT_EQ(c.Items.size(), 2u);
  EXPECT_EQ(c.Items[0].Tag, 1);
  EXPECT_EQ(c.Items[1].Tag, 3);
}

TEST_F(PickerTest, SoundSystemsShowTheirDescription) {
  WriteDemoLibrary();
  auto plain = demo::DemoSoundSystem().Record;
  plain.Header.Name.SetText("Plain");
  // Clearing both the flag and the image bytes makes this system an item without a picture.
  plain.GlobalStaticData.HasSystemImage = 0;
  plain.SystemImage.clear();
  Write("SoundSystems", "z.system", Encoded(plain));
  Scan();
  const TPickerContent c = Fill(TPickerMode::SoundSystems);
  EXPECT_EQ(c.Caption, "Select Sound System from Library");
  ASSERT_EQ(c.Items.size(), 2u);
  EXPECT_EQ(c.Items[1].Title, "Plain");
  EXPECT_EQ(c.Items[1].Detail, "Description: " + plain.Header.Description.Text());
  EXPECT_TRUE(c.Items[1].Picture.IsEmpty());  // a text-only item
  EXPECT_FALSE(c.Items[0].Picture.IsEmpty());
}

TEST(PickerPlace, OpensLeftOfTheMainWindowButNotOffTheScreen) {
  // The palette width is subtracted from the main window's left edge: 500 − 361 = 139. In the
  // second call, 100 − 300 would be negative, so the result is held at 0.
  EXPECT_EQ(PaletteLeft(500, 361), 139);
  EXPECT_EQ(PaletteLeft(100, 300), 0);
}

}  // namespace
}  // namespace lumira::test
