#pragma once
// The scene picture a screenshot saves: its size (the viewport and the
// colour-bar legend side by side over a caption strip), the caption naming
// the view, the band and the centre frequency, and the file name the save
// dialog proposes. The picture is always saved as JPEG: the dialog applies
// the extension before the overwrite question, so the file asked about is
// the one written.

#include <string>
#include <string_view>

#include "model/acoustic_project.h"
#include "model/view_words.h"
#include "platform/file_dialogs.h"

namespace lumira {

inline constexpr int kCaptionStripHeight = 20;

struct TPictureSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TPictureSize&) const = default;
};
TPictureSize ScenePictureSize(TPictureSize viewport, TPictureSize legend);

// "View: 3D    " + "  |  Bandwidth: " + band + "  |  Center Frequency: " + centre.
std::string SceneCaption(TViewType view, std::string_view bandText, std::string_view centreText);
// "<installation> @ <centre> <band> <view word>", every '/' made '-'.
std::string ScreenshotFileName(std::string_view installation, std::string_view centreText, std::string_view bandText,
                               TViewType view);
TSaveDialogRequest ScreenshotRequest(std::string fileName, std::string initialDir);

}  // namespace lumira
