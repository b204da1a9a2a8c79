// The screenshot's size, caption and file name, and the save flow that asks
// about the final ".jpeg" name.
#include "viewport_tools/screenshot_naming.h"

#include <gtest/gtest.h>

#include "platform/headless_file_dialogs.h"

namespace lumira {
namespace {

TEST(Screenshot, SizeCaptionAndProposedName) {
  // The widths add, 800 + 90 = 890, and the height grows from 600 to 620.
  EXPECT_EQ(ScenePictureSize({800, 600}, {90, 600}), (TPictureSize{890, 620}));
  // The slash in "1/3" turns into a dash in the file name.
  EXPECT_EQ(ScreenshotFileName("New Project", "1000 Hz", "1/3 Octave", TViewType::zeaThreeDView),
            "New Project @ 1000 Hz 1-3 Octave 3D");
  EXPECT_EQ(SceneCaption(TViewType::zeaTopView, "FullBand", "20-20Khz"),
            "View: Top     |  Bandwidth: FullBand  |  Center Frequency: 20-20Khz");
  // Only the first 12 characters are compared: the view name is padded after "Front".
  EXPECT_EQ(SceneCaption(TViewType::zeaFrontView, "1/3 Octave", "1000 Hz").substr(0, 12), "View: Front ");
}

TEST(Screenshot, ATypedExtensionBecomesJpegBeforeTheOverwriteQuestion) {
  THeadlessFileDialogs files;
  const TScopedFileDialogs scope{files};
  // The scripted dialog answers with a ".png" name.
  files.ScriptSave("shot.png");
  const TSaveDialogRequest request = ScreenshotRequest("New Project @ 1000 Hz 1-3 Octave 3D", "");
  EXPECT_TRUE(request.OverwritePrompt);
  const TFileDialogResult result = SaveFileDialog(request);
  ASSERT_TRUE(result.Accepted);
  // The accepted name has become ".jpeg", and the request's overwrite prompt then applies to that
  // final name.
  EXPECT_EQ(result.FileName(), "shot.jpeg");
  EXPECT_EQ(files.SaveCalls().at(0).Filter, "JPEG |*.jpeg");
}

}  // namespace
}  // namespace lumira
