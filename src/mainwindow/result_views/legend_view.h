#pragma once
// The colour-bar legend's two images: the bar (the colour table stretched
// to the image) and its scale, drawn into a bitmap of the image's size
// whenever the level scale changes or the image is resized (the results
// view watches its size).

#include <QImage>
#include <QWidget>

#include <vector>

#include "platform/scene3d/bitmap.h"
#include "results/legend.h"

namespace lumira {

// PaletteImage: the colour bar, row 0 at the top.
class TPaletteImage final : public QWidget {
public:
  explicit TPaletteImage(QWidget* parent = nullptr);
  void SetPalette(const TBitmap& palette);
  const QImage& Picture() const { return picture_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage picture_;
};

// PaletteAxisImage: the scale beside the bar.
class TPaletteAxisImage final : public QWidget {
public:
  explicit TPaletteAxisImage(QWidget* parent = nullptr);

  // The top padding the marks start below.
  int TopPadding() const { return kTopPadding; }
  // Draws the marks into a fresh bitmap of the image's size.
  void Draw(const std::vector<TLegendMark>& marks);
  const QImage& Bitmap() const { return bitmap_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  static constexpr int kTopPadding = 11;
  QImage bitmap_;
};

// The two images side by side: the scale image is as high as the legend,
// the bar lies within it so that the first mark meets the bar's top and
// the last one its bottom, with room for the texts above and below.
class TLegend final : public QWidget {
public:
  explicit TLegend(QWidget* parent = nullptr);
  TPaletteImage& PaletteImage() { return *bar_; }
  TPaletteAxisImage& PaletteAxisImage() { return *axis_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TPaletteImage* bar_;
  TPaletteAxisImage* axis_;
};

// The legend's background: the colour of the panel it stands on.
inline constexpr TAlphaColor kLegendBackground = 0xFF2A2D31;

}  // namespace lumira
