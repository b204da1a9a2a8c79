/*
 * Makes a tool button that paints itself as a filled colour box and, the first time its menu
 * opens, fills the menu with a grid of 48 swatch buttons. A click on a swatch hides the menu and
 * emits colorChosen. The box's own colour comes only from its palette, so the owner sets it.
 */
#include "dialogs/layer/color_combo_box.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

#include "model/auto_color.h"

namespace lumira {
namespace {

constexpr int kHues = 12;
constexpr float kLuminances[] = {0.25f, 0.5f, 0.75f};

QString SwatchStyle(TAlphaColor color) {
  // HexRgb drops alpha, so each swatch is drawn opaque.
  return QStringLiteral("background-color: %1; border: 1px solid #202020;")
      .arg(QColor::fromRgba(color).name(QColor::HexRgb));
}

}  // namespace

// The grid is made when the drop-down first opens: a box in every layer's
// row would otherwise carry 48 styled buttons from the start.
TColorComboBox::TColorComboBox(QWidget* parent) : QToolButton(parent) {
  setPopupMode(QToolButton::InstantPopup);
  setAutoRaise(true);
  auto* menu = new QMenu(this);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    // Adding the grid's action makes the list non-empty, so later openings reuse the same grid.
    if (menu->actions().isEmpty()) FillPalette(*menu);
  });
  setMenu(menu);
}

void TColorComboBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box = rect().adjusted(2, 3, -2, -3);
  // Inset 2 pixels sideways and 3 vertically; only the palette's Window colour and a dark border
  // are drawn, with no arrow or text.
  painter.fillRect(box, palette().color(QPalette::Window));
  painter.setPen(QColor(0x20, 0x20, 0x20));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
}

// Twelve hues at three luminances, then a row of greys.
void TColorComboBox::FillPalette(QMenu& palette) {
  QMenu* menu = &palette;
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  const auto add = [&](TAlphaColor color, int row, int column) {
    auto* swatch = new QToolButton(grid);
    swatch->setFixedSize(16, 16);
    swatch->setStyleSheet(SwatchStyle(color));
    connect(swatch, &QToolButton::clicked, this, [this, menu, color] {
      menu->hide();
      emit colorChosen(color);
    });
    layout->addWidget(swatch, row, column);
  };
  for (int row = 0; row < 3; ++row) {
    for (int hue = 0; hue < kHues; ++hue) {
      add(HSLtoRGB(static_cast<float>(hue) / kHues, 1.0f, kLuminances[row]), row, hue);
    }
  }
  for (int i = 0; i < kHues; ++i) {
    // Twelve evenly spread greys from 0 to 255: i = 5 gives 1275 / 11 = 115.
    const auto level = static_cast<TAlphaColor>(i * 255 / (kHues - 1));
    add(0xFF000000u | (level << 16) | (level << 8) | level, 3, i);
  }
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(grid);
  menu->addAction(action);
}

}  // namespace lumira
