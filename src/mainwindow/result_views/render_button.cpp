/*
 * Renders the render button from a TRenderButtonState. Mirror compares the state's image index and
 * style name with cached copies and rebuilds the icon, caption and style sheet only when they
 * change. The indicator's enabled and shown flags and the label text are applied on every call.
 * PlaceChildren positions the indicator and the label after each Mirror and each resize.
 */
#include "mainwindow/result_views/render_button.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "mainwindow/result_views/busy_indicator.h"
#include "results/render_button.h"

namespace lumira {

namespace {

constexpr int kIconSide = 28;

// The render picture: a map swatch over a disc of the look's colour.
QIcon RenderIcon(QColor disc) {
  QPixmap pixmap(kIconSide, kIconSide);
  // A transparent start, so only the disc and the bands cover the button.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(disc);
  painter.drawEllipse(1, 1, kIconSide - 2, kIconSide - 2);
  const QColor bands[] = {QColor(0xFF, 0x01, 0x00), QColor(0xFF, 0xEA, 0x00), QColor(0x00, 0xBD, 0xE7)};
  // The three bands start at rows 7, 12 and 17; each is 4 high, leaving a one-pixel gap between
  // them.
  for (int i = 0; i < 3; ++i) {
    painter.setBrush(bands[i]);
    painter.drawRect(8, 7 + 5 * i, 12, 4);
  }
  return QIcon(pixmap);
}

// Any other index, such as kNoImage, gives an empty icon, so the button shows no picture.
QIcon IconOfImage(int imageIndex) {
  if (imageIndex == kCalculatedImage) return RenderIcon(QColor(0x2E, 0x9E, 0x48));
  if (imageIndex == kNeedsCalcImage) return RenderIcon(QColor(0xC8, 0x32, 0x2D));
  return {};
}

// The three button styles.
QString StyleSheetOf(const QString& styleName) {
  // A style name other than the two named ones keeps this default background.
  QString background = "#3A3F44";
  if (styleName == "CornerButtonRenderRedStyle") background = "#7A2622";
  if (styleName == "CornerButtonRenderGreenStyle") background = "#23683A";
  // The selector uses the object name RenderB, which the constructor sets, so these rules apply
  // only to this button.
  return QString("QToolButton#RenderB { background-color: %1; color: white; border: 1px solid #202326;"
                 " border-radius: 6px; font-weight: bold; padding: 4px; }"
                 "QToolButton#RenderB:pressed { background-color: #202326; }")
      .arg(background);
}

}  // namespace

TRenderButton::TRenderButton(QWidget* parent)
    : QToolButton(parent), indicator_(new TBusyIndicator(this)), label_(new QLabel(this)) {
  setObjectName("RenderB");
  setToolTip(QStringLiteral("Render SPL Map"));
  setText(QStringLiteral("Render"));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIconSize(QSize(kIconSide, kIconSide));
  setMinimumHeight(44);
  indicator_->setObjectName("RenderingIndicator");
  label_->setObjectName("RenderBLabel");
  label_->setStyleSheet("color: white; font-weight: bold;");
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Mirrors a default state so the icon, style and child geometry are set up at once; imageIndex_
  // starts at -2 and styleName_ empty, so only state fields that differ from these are applied.
  Mirror(TRenderButtonState{});
}

void TRenderButton::Mirror(const TRenderButtonState& state) {
  // The icon and caption are rebuilt only when the index changes.
  if (state.ImageIndex != imageIndex_) {
    imageIndex_ = state.ImageIndex;
    setIcon(IconOfImage(imageIndex_));
    // While the indicator runs the button shows it instead of its caption.
    setText(imageIndex_ == kNoImage ? QString() : QStringLiteral("Render"));
  }
  const QString style = QString::fromStdString(state.Style);
  // The style sheet is rebuilt only when the style name changes.
  if (style != styleName_) {
    styleName_ = style;
    setStyleSheet(StyleSheetOf(styleName_));
  }
  // The indicator and its label stay visible widgets (see TBusyIndicator):
  // hidden, they draw nothing.
  indicator_->setEnabled(state.IndicatorEnabled);
  indicator_->SetShown(state.IndicatorVisible);
  // The label is emptied whenever the indicator is not shown.
  label_->setText(state.IndicatorVisible ? QString::fromStdString(state.Label) : QString());
  PlaceChildren();
}

void TRenderButton::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  PlaceChildren();
}

void TRenderButton::PlaceChildren() {
  // The indicator is a square inset 6 pixels at top and bottom: at height 44 it is 32 wide, at x
  // 8; the label then starts at 46 and ends 2 pixels from the right edge.
  const int side = height() - 12;
  indicator_->setGeometry(8, 6, side, side);
  label_->setGeometry(side + 14, 0, width() - side - 16, height());
}

}  // namespace lumira
