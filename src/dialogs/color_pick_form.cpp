/*
 * Builds the modal colour picker from two painted widgets: a square whose x picks saturation and y
 * brightness for one hue, and a vertical hue strip beside it. The strip's HueChanged feeds the
 * square's SetHue. Every change of the square, whether from a drag, a new hue or a start colour,
 * emits ColorChanged, which the dialog turns into the swatch's colour and colorPicked_. Pick sets
 * the start colour, runs the dialog modally and returns colorPicked_ only when "Set Color"
 * accepted it.
 */
#include "dialogs/color_pick_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace lumira {

namespace {

// Maps a pixel coordinate to 0..1 over extent-1 steps, so the last pixel gives exactly 1: with
// width 200, x 199 gives 1.0 and x 99 about 0.497, and drags outside the widget clamp to 0 or 1.
// An extent below 2 divides by 1.
double Fraction(double at, int extent) { return std::clamp(at / std::max(extent - 1, 1), 0.0, 1.0); }

}  // namespace

// --- the square ------------------------------------------------------------------------

TColorQuad::TColorQuad(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ColorQuad"));
  setMinimumSize(200, 200);
  setCursor(Qt::CrossCursor);
}

void TColorQuad::SetHue(double hue) {
  hue_ = std::clamp(hue, 0.0, 1.0);
  update();
  Q_EMIT ColorChanged();
}

void TColorQuad::SetColor(const QColor& color) {
  const QColor hsv = color.toHsv();
  // Qt reports hue -1 for achromatic colours such as greys; those become hue 0 so the square still
  // paints a hue.
  hue_ = std::max(hsv.hsvHueF(), 0.0f);
  saturation_ = hsv.hsvSaturationF();
  value_ = hsv.valueF();
  update();
  Q_EMIT ColorChanged();
}

void TColorQuad::Pick(QMouseEvent* event) {
  saturation_ = Fraction(event->position().x(), width());
  // Inverted so the top row is full brightness and the bottom row is black.
  value_ = 1.0 - Fraction(event->position().y(), height());
  update();
  Q_EMIT ColorChanged();
}

void TColorQuad::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient across(0, 0, width(), 0);
  across.setColorAt(0, Qt::white);
  // A white-to-hue gradient across, then a transparent-to-black gradient down over it, lay out
  // saturation horizontally and brightness vertically.
  across.setColorAt(1, QColor::fromHsvF(hue_, 1, 1));
  painter.fillRect(rect(), across);
  QLinearGradient down(0, 0, 0, height());
  down.setColorAt(0, QColor(0, 0, 0, 0));
  down.setColorAt(1, Qt::black);
  painter.fillRect(rect(), down);
  // The marker uses the inverse of Fraction, so a picked point lands back under the cursor; its
  // ring is black on the bright upper half and white below.
  const QPointF at(saturation_ * (width() - 1), (1 - value_) * (height() - 1));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(value_ > 0.5 ? Qt::black : Qt::white, 1.5));
  painter.drawEllipse(at, 5, 5);
}

// --- the hue strip -----------------------------------------------------------------------

THueStrip::THueStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ColorPicker"));
  setFixedWidth(24);
  setMinimumHeight(200);
}

void THueStrip::SetHue(double hue) {
  hue_ = std::clamp(hue, 0.0, 1.0);
  update();
  Q_EMIT HueChanged(hue_);
}

// The top pixel is hue 0 and the bottom pixel hue 1.
void THueStrip::Pick(QMouseEvent* event) { SetHue(Fraction(event->position().y(), height())); }

void THueStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient strip(0, 0, 0, height());
  // Seven stops at sixths of the height; each hue is scaled by 0.9999 so the last stop stays just
  // under 1.0.
  for (int i = 0; i <= 6; ++i) strip.setColorAt(i / 6.0, QColor::fromHsvF(std::min(i / 6.0, 1.0) * 0.9999, 1, 1));
  painter.fillRect(rect(), strip);
  const int y = static_cast<int>(hue_ * (height() - 1));
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(0, y, width(), y);
}

// --- the window ----------------------------------------------------------------------------

TColorPickForm::TColorPickForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ColorPickForm"));
  setWindowTitle(QStringLiteral("Select Color"));
  setFixedSize(366, 325);
  auto* rows = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  quad_ = new TColorQuad(this);
  hue_ = new THueStrip(this);
  top->addWidget(quad_, 1);
  top->addWidget(hue_);
  rows->addLayout(top, 1);
  auto* bottom = new QHBoxLayout;
  colorBox_ = new QFrame(this);
  colorBox_->setObjectName("ColorBox");
  colorBox_->setFixedSize(80, 28);
  colorBox_->setFrameShape(QFrame::Box);
  colorBox_->setAutoFillBackground(true);
  bottom->addWidget(colorBox_);
  bottom->addStretch(1);
  setColor_ = new QPushButton(QStringLiteral("Set Color"), this);
  setColor_->setObjectName("Button1");
  bottom->addWidget(setColor_);
  rows->addLayout(bottom);
  connect(quad_, &TColorQuad::ColorChanged, this, &TColorPickForm::ColorQuadChange);
  connect(hue_, &THueStrip::HueChanged, quad_, &TColorQuad::SetHue);
  connect(setColor_, &QPushButton::clicked, this, &QDialog::accept);
  // Runs the start-colour path once, so the swatch and colorPicked_ agree with the square before
  // any caller sets a colour.
  SetColor(colorPicked_);
}

TColorPickForm::~TColorPickForm() = default;

void TColorPickForm::SetColor(TAlphaColor color) {
  const QColor start = QColor::fromRgba(color);
  {
    // The square takes the start colour whole below.
    const QSignalBlocker quiet(hue_);
    // A grey start colour has hue -1, which becomes 0, putting the strip's line at the top.
    hue_->SetHue(std::max(start.toHsv().hsvHueF(), 0.0f));
  }
  // Emits ColorChanged, so ColorQuadChange already sets the swatch and colorPicked_ to the start
  // colour; accepting without touching anything returns it.
  quad_->SetColor(start);
}

// The swatch shows the square's colour, which is the colour picked.
void TColorPickForm::ColorQuadChange() {
  const QColor shown = quad_->Color();
  QPalette palette = colorBox_->palette();
  palette.setColor(QPalette::Window, shown);
  colorBox_->setPalette(palette);
  // Color() is built from HSV with the default alpha, so the picked value is always opaque
  // whatever the start colour's alpha.
  colorPicked_ = shown.rgba();
}

std::optional<TAlphaColor> TColorPickForm::Pick(TAlphaColor start) {
  SetColor(start);
  // Only the Set Color button accepts; closing the window gives nullopt.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return colorPicked_;
}

}  // namespace lumira
