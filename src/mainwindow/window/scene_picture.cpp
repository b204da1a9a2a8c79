/*
 * Composes, draws and saves the viewport picture. ComposeScenePicture sizes a black canvas with
 * ScenePictureSize and draws the viewport at its top left, the legend to its right at the
 * viewport's height, a half-opaque logo bottom left and the icon top left. It then adds the frames
 * and a caption strip below the viewport. SceneIcon paints the icon in code, and SaveScenePicture
 * writes JPEG and reports a failure in a dialog.
 */
#include "mainwindow/window/scene_picture.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/dialogs.h"
#include "viewport_tools/screenshot_naming.h"

namespace lumira {
namespace {

constexpr int kCornerMargin = 20;
// The icon is painted at this size and drawn scaled down to kIconShown, using the painter's smooth
// scaling.
constexpr int kIconSource = 44;
constexpr int kIconShown = 33;
constexpr qreal kLogoOpacity = 0.5;
constexpr qreal kCaptionOpacity = 0.8;
const QColor kStripColor(0x80, 0x80, 0x80);
const QColor kFrameColor(0x20, 0x20, 0x20);

// A frame on the picture's edge and a second one a pixel inside it.
void DrawFrames(QPainter& painter, const QRect& whole) {
  painter.setPen(kFrameColor);
  painter.setBrush(Qt::NoBrush);
  // Shrinking by one on the right and bottom keeps the outline inside the image, since a one-pixel
  // outline spans one pixel more than the rectangle's width.
  painter.drawRect(whole.adjusted(0, 0, -1, -1));
  painter.drawRect(whole.adjusted(1, 1, -2, -2));
}

void DrawCaptionStrip(QPainter& painter, const QRect& strip, int viewportWidth, const QString& caption) {
  painter.fillRect(strip, kStripColor);
  painter.setPen(kFrameColor);
  painter.drawRect(strip.adjusted(0, 0, -1, -1));
  painter.setOpacity(kCaptionOpacity);
  painter.setPen(Qt::white);
  // The caption is a single left-aligned line, starting kCornerMargin from the left and one pixel
  // below the strip's top.
  painter.drawText(QRect(kCornerMargin, strip.top() + 1, viewportWidth - kCornerMargin, kCaptionStripHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  // Opacity is reset so that drawing after the caption is opaque.
  painter.setOpacity(1);
}

}  // namespace

QImage ComposeScenePicture(const TScenePictureParts& parts) {
  const QImage& viewport = parts.Viewport;
  const TPictureSize size =
      ScenePictureSize({viewport.width(), viewport.height()}, {parts.Legend.width(), parts.Legend.height()});
  QImage picture(size.Width, size.Height, QImage::Format_RGB32);
  // The black fill shows wherever the viewport and legend leave the canvas uncovered.
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(0, 0, viewport);
  if (!parts.Legend.isNull()) {
    // The legend keeps its width but is stretched or squeezed to the viewport's height.
    painter.drawImage(QRect(viewport.width(), 0, parts.Legend.width(), viewport.height()), parts.Legend);
  }
  if (!parts.Logo.isNull()) {
    painter.setOpacity(kLogoOpacity);
    // The logo's bottom edge sits kCornerMargin above the viewport's bottom; with a viewport 600
    // high and a logo 50 high, its top is at 530.
    painter.drawImage(kCornerMargin, viewport.height() - parts.Logo.height() - kCornerMargin, parts.Logo);
    painter.setOpacity(1);
  }
  if (!parts.Icon.isNull()) {
    painter.drawImage(QRect(kCornerMargin, kCornerMargin, kIconShown, kIconShown), parts.Icon);
  }
  // The frames are drawn after the images so they are not painted over, and the strip then draws
  // its own border.
  DrawFrames(painter, picture.rect());
  // The strip spans the whole picture width, directly under the viewport.
  DrawCaptionStrip(painter, QRect(0, viewport.height(), size.Width, kCaptionStripHeight), viewport.width(),
                   parts.Caption);
  return picture;
}

// A loudspeaker seen from the side sending out two arcs of sound.
QImage SceneIcon() {
  // Premultiplied ARGB with a transparent fill leaves the corners outside the rounded square
  // see-through.
  QImage icon(kIconSource, kIconSource, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x2A, 0x2E, 0x33));
  painter.drawRoundedRect(QRectF(1, 1, 42, 42), 8, 8);
  QPainterPath speaker;
  speaker.addRect(QRectF(8, 17, 7, 10));
  speaker.moveTo(15, 17);
  speaker.lineTo(23, 10);
  speaker.lineTo(23, 34);
  speaker.lineTo(15, 27);
  speaker.closeSubpath();
  painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
  painter.drawPath(speaker);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0x55, 0xAA, 0xFF), 2.5, Qt::SolidLine, Qt::RoundCap));
  // Qt arcs take angles in sixteenths of a degree, so this draws from -50 to +50 degrees, opening
  // to the right of the speaker.
  painter.drawArc(QRectF(17, 14, 12, 16), -50 * 16, 100 * 16);
  painter.setPen(QPen(QColor(0x55, 0xFF, 0x55), 2.5, Qt::SolidLine, Qt::RoundCap));
  // The larger box puts this arc outside the first one.
  painter.drawArc(QRectF(17, 8, 20, 28), -50 * 16, 100 * 16);
  return icon;
}

bool SaveScenePicture(const QImage& picture, const std::string& fileName) {
  // The format is forced to JPEG whatever the file name's extension.
  if (picture.save(QString::fromStdString(fileName), "JPEG")) return true;
  // On failure an error dialog names the file before false is returned.
  MessageDlg("The picture could not be saved as " + fileName, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
  return false;
}

}  // namespace lumira
