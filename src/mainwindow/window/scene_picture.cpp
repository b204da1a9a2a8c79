#include "mainwindow/window/scene_picture.h"

#include <QPainter>

#include "platform/dialogs.h"
#include "viewport_tools/screenshot_naming.h"

namespace lumira {

QImage ComposeScenePicture(const QImage& viewport, const QImage& legend, const QString& caption) {
  const TPictureSize size =
      ScenePictureSize({viewport.width(), viewport.height()}, {legend.width(), legend.height()});
  QImage picture(size.Width, size.Height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.drawImage(0, 0, viewport);
  painter.drawImage(viewport.width(), 0, legend);
  const QRect strip(0, viewport.height(), size.Width, kCaptionStripHeight);
  painter.fillRect(strip, QColor(0x80, 0x80, 0x80));
  painter.setPen(Qt::black);
  painter.drawRect(strip.adjusted(0, 0, -1, -1));
  painter.setOpacity(0.8);
  painter.setPen(Qt::white);
  painter.drawText(QRect(20, viewport.height() + 1, viewport.width() - 20, kCaptionStripHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  return picture;
}

bool SaveScenePicture(const QImage& picture, const std::string& fileName) {
  if (picture.save(QString::fromStdString(fileName), "JPEG")) return true;
  MessageDlg("The picture could not be saved as " + fileName, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
  return false;
}

}  // namespace lumira
