#pragma once
// TColorPickForm: the modal colour picker, "Select Color" (366 x 325): a
// saturation and brightness square (ColorQuad) for the hue of the strip
// beside it (ColorPicker), the swatch of the colour shown (ColorBox) and
// "Set Color", which ends it with OK. Every change of the square, the one
// a caller's start colour makes included, makes the swatch's colour the
// picked one; the close box ends the window with cancel and the caller
// keeps its colour.

#include <QDialog>
#include <optional>

#include "platform/scene3d/alpha_color.h"

class QFrame;
class QPushButton;

namespace lumira {

class TColorQuad;
class THueStrip;

class TColorPickForm final : public QDialog {
public:
  explicit TColorPickForm(QWidget* parent = nullptr);
  ~TColorPickForm() override;

  // The start colour (the caller sets it before showing the window).
  void SetColor(TAlphaColor color);
  TAlphaColor ColorPicked() const { return colorPicked_; }
  // Shows the window modally from `start`: the colour set, or none.
  std::optional<TAlphaColor> Pick(TAlphaColor start);

  TColorQuad& ColorQuad() { return *quad_; }
  THueStrip& ColorPicker() { return *hue_; }
  QPushButton& Button1() { return *setColor_; }

private:
  void ColorQuadChange();

  TColorQuad* quad_ = nullptr;
  THueStrip* hue_ = nullptr;
  QFrame* colorBox_ = nullptr;
  QPushButton* setColor_ = nullptr;
  TAlphaColor colorPicked_ = 0xFF000000u;
};

// The square: saturation left to right, brightness top to bottom.
class TColorQuad final : public QWidget {
  Q_OBJECT

public:
  explicit TColorQuad(QWidget* parent);
  void SetHue(double hue);
  void SetColor(const QColor& color);
  QColor Color() const { return QColor::fromHsvF(hue_, saturation_, value_); }

signals:
  // Every change of the colour shown.
  void ColorChanged();

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override { Pick(event); }
  void mouseMoveEvent(QMouseEvent* event) override { Pick(event); }

private:
  void Pick(QMouseEvent* event);
  double hue_ = 0, saturation_ = 0, value_ = 0;
};

// The hue strip, red at the top.
class THueStrip final : public QWidget {
  Q_OBJECT

public:
  explicit THueStrip(QWidget* parent);
  double Hue() const { return hue_; }
  void SetHue(double hue);

signals:
  void HueChanged(double hue);

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override { Pick(event); }
  void mouseMoveEvent(QMouseEvent* event) override { Pick(event); }

private:
  void Pick(QMouseEvent* event);
  double hue_ = 0;
};

}  // namespace lumira
