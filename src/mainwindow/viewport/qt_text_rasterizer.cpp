/*
 * Draws a text string centred in a transparent ARGB image of the requested pixel size, using the
 * style's font family, pixel size and colour, then converts the image into the scene's bitmap;
 * zero or negative sizes, or an image that cannot be allocated, give false.
 */
#include "mainwindow/viewport/qt_text_rasterizer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "mainwindow/viewport/image_convert.h"

namespace lumira {

bool TQtTextRasterizer::RenderText(const std::string& text, const TTextStyle& style, int width, int height,
                                   TBitmap& target) {
  if (width <= 0 || height <= 0) return false;
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return false;
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QString::fromStdString(style.FontFamily));
    // A NaN or infinite size falls back to 12 pixels; other sizes are held to 1..4096, so 0.4
    // becomes 1.
    const float size = std::isfinite(style.FontSize) ? std::clamp(style.FontSize, 1.0f, 4096.0f) : 12.0f;
    font.setPixelSize(static_cast<int>(std::lround(size)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(style.Color));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromStdString(text));
  }
  return ImageToBitmap(image, target);
}

}  // namespace lumira
