/*
 * Builds what a scene screenshot needs: the picture size, the caption line, the proposed file name
 * and the JPEG save-dialog request.
 */
#include "viewport_tools/screenshot_naming.h"

#include <algorithm>

namespace lumira {

TPictureSize ScenePictureSize(TPictureSize viewport, TPictureSize legend) {
  // The legend sits beside the viewport, so it adds only width, and the caption strip adds the
  // only extra height: an 800×600 viewport with a 60×400 legend gives 860×620.
  return {viewport.Width + legend.Width, viewport.Height + kCaptionStripHeight};
}

std::string SceneCaption(TViewType view, std::string_view bandText, std::string_view centreText) {
  std::string label = "View: " + std::string(ViewWord(view));
  // resize pads the label with spaces to 12 characters (or cuts a longer one), so "View: 3D"
  // becomes "View: 3D    " and the bars after it fall in the same column for every view.
  label.resize(12, ' ');  // the labels line up
  return label + "  |  Bandwidth: " + std::string(bandText) + "  |  Center Frequency: " + std::string(centreText);
}

std::string ScreenshotFileName(std::string_view installation, std::string_view centreText, std::string_view bandText,
                               TViewType view) {
  std::string name = std::string(installation) + " @ " + std::string(centreText) + " " + std::string(bandText) + " " +
                     std::string(ViewWord(view));
  // A '/' in the installation or frequency text would read as a directory separator in the
  // proposed path, so each becomes '-'.
  std::ranges::replace(name, '/', '-');
  return name;
}

TSaveDialogRequest ScreenshotRequest(std::string fileName, std::string initialDir) {
  TSaveDialogRequest request;
  request.Filter = "JPEG |*.jpeg";
  request.FileName = std::move(fileName);
  request.InitialDir = std::move(initialDir);
  request.Extension = ".jpeg";
  request.OverwritePrompt = true;
  return request;
}

}  // namespace lumira
