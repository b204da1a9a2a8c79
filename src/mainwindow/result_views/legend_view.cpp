/*
 * Paints the colour-bar legend. TPaletteImage turns a palette bitmap into a QImage and stretches
 * it over its whole rectangle. TPaletteAxisImage draws the tick lines and texts of the marks it is
 * given into an off-screen image of its current size, then copies that image at the origin when
 * painted. TLegend places the bar inset from the top and bottom, with the scale image beside it at
 * full height. Draw must run again after a resize, because the bitmap keeps the size it had when
 * it was drawn.
 */
#include "mainwindow/result_views/legend_view.h"

#include <QPainter>

#include "viewport/image_convert.h"

namespace lumira {

TPaletteImage::TPaletteImage(QWidget* parent) : QWidget(parent) {
  setObjectName("PaletteImage");
  setMinimumWidth(12);
}

void TPaletteImage::SetPalette(const TBitmap& palette) {
  picture_ = BitmapToImage(palette);
  update();
}

void TPaletteImage::paintEvent(QPaintEvent*) {
  // Before the first SetPalette nothing is painted; afterwards the image is scaled to the full
  // widget, so the colour rows stretch to the bar's height.
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(rect(), picture_);
}

TPaletteAxisImage::TPaletteAxisImage(QWidget* parent) : QWidget(parent) { setObjectName("PaletteAxisImage"); }

void TPaletteAxisImage::Draw(const std::vector<TLegendMark>& marks) {
  // A fresh image on every call, so a resized widget gets a bitmap of its new size.
  bitmap_ = QImage(size(), QImage::Format_ARGB32);
  bitmap_.fill(QColor::fromRgba(kLegendBackground));
  QPainter painter(&bitmap_);
  const QColor ink = QColor::fromRgba(kLegendInkColor);
  painter.setPen(QPen(ink, 1));
  QFont font = painter.font();
  font.setPixelSize(kLegendFontSize);
  painter.setFont(font);
  for (const TLegendMark& mark : marks) {
    painter.drawLine(QPointF(mark.TickFrom.X, mark.TickFrom.Y), QPointF(mark.TickTo.X, mark.TickTo.Y));
    // TextRect holds edges, while QRectF wants a width and a height: Left 4 and Right 30 give a
    // width of 26.
    const QRectF box(mark.TextRect.Left, mark.TextRect.Top, mark.TextRect.Right - mark.TextRect.Left,
                     mark.TextRect.Bottom - mark.TextRect.Top);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(mark.Text));
  }
  update();
}

void TPaletteAxisImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Before the first Draw the area is filled with the background so it blends with the panel.
  if (bitmap_.isNull()) {
    painter.fillRect(rect(), QColor::fromRgba(kLegendBackground));
    return;
  }
  painter.drawImage(0, 0, bitmap_);
}

namespace {

constexpr int kBarLeft = 2;
constexpr int kBarWidth = 14;
// 2 + 14 + 2 = 18: the scale starts two pixels right of the bar.
constexpr int kAxisLeft = kBarLeft + kBarWidth + 2;
// The bar's top and bottom within the legend: a mark's text reaches 10
// pixels above its tick and 12 below.
constexpr int kBarTop = 12;
constexpr int kBarBottomRoom = 13;

}  // namespace

TLegend::TLegend(QWidget* parent)
    : QWidget(parent), bar_(new TPaletteImage(this)), axis_(new TPaletteAxisImage(this)) {
  setObjectName("Legend");
  setMinimumHeight(120);
}

void TLegend::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At a legend height of 120 the bar is 120 - 12 - 13 = 95 pixels tall, starting at y 12; qMax
  // keeps at least one pixel at tiny heights.
  bar_->setGeometry(kBarLeft, kBarTop, kBarWidth, qMax(1, height() - kBarTop - kBarBottomRoom));
  axis_->setGeometry(kAxisLeft, 0, qMax(1, width() - kAxisLeft), height());
}

}  // namespace lumira
