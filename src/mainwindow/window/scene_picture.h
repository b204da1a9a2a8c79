#pragma once
// The scene picture of the screenshot button and of the report's scene
// pages: the viewport and the colour-bar legend side by side, the splash's
// logo half seen through in the lower-left corner, the program's icon in
// the upper-left one, a double frame, and a grey caption strip naming the
// view, the band and the centre frequency. The screenshot saves it as JPEG
// under a name the user confirms, with a message when the file cannot be
// written.

#include <QImage>
#include <QString>

namespace lumira {

struct TScenePictureParts {
  QImage Viewport;
  // Stretched to the viewport's height beside it; may be null.
  QImage Legend;
  // Either may be null: nothing is drawn for it.
  QImage Logo;
  QImage Icon;
  QString Caption;
};

QImage ComposeScenePicture(const TScenePictureParts& parts);
// The program's icon at its source size (44 x 44), drawn by the program.
QImage SceneIcon();
// True when written; otherwise the user is told.
bool SaveScenePicture(const QImage& picture, const std::string& fileName);

}  // namespace lumira
