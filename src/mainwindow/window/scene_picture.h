#pragma once
// The scene picture of the screenshot button: the viewport and the
// colour-bar legend side by side over a grey caption strip naming the
// view, the band and the centre frequency; saved as JPEG under a name the
// user confirms, with a message when the file cannot be written.

#include <QImage>
#include <QString>

namespace lumira {

QImage ComposeScenePicture(const QImage& viewport, const QImage& legend, const QString& caption);
// True when written; otherwise the user is told.
bool SaveScenePicture(const QImage& picture, const std::string& fileName);

}  // namespace lumira
