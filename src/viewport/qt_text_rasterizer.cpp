#include "viewport/qt_text_rasterizer.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "viewport/image_convert.h"

namespace lumira {
namespace {

// Share of the layer a fitted line fills, leaving a margin for filtering.
constexpr double kFitShare = 0.9;

double ClampedSize(float size) { return std::isfinite(size) ? std::clamp(size, 1.0f, 4096.0f) : 12.0f; }

// The font's pixel size at which `text` fills a width x height layer.
double FittedPixelSize(const QFont& font, const QString& text, int width, int height) {
  QFont probe(font);
  probe.setPixelSize(100);
  const QRectF ink = QFontMetricsF(probe).tightBoundingRect(text);
  if (ink.width() <= 0.0 || ink.height() <= 0.0) return height * kFitShare;
  return 100.0 * kFitShare * std::min(width / ink.width(), height / ink.height());
}

}  // namespace

bool TQtTextRasterizer::RenderText(const std::string& text, const TTextStyle& style, int width, int height,
                                   TBitmap& target) {
  if (width <= 0 || height <= 0) return false;
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return false;
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString line = QString::fromStdString(text);
    QFont font(QString::fromStdString(style.FontFamily));
    const double size = style.FitToLayer ? FittedPixelSize(font, line, width, height) : ClampedSize(style.FontSize);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(style.Color));
    if (style.FitToLayer) {
      // Centred on its ink, not on the font's line box.
      const QRectF ink = QFontMetricsF(font).tightBoundingRect(line);
      painter.drawText(QPointF((width - ink.width()) / 2.0 - ink.left(), (height - ink.height()) / 2.0 - ink.top()),
                       line);
    } else {
      painter.drawText(image.rect(), Qt::AlignCenter, line);
    }
  }
  return ImageToBitmap(image, target);
}

}  // namespace lumira
