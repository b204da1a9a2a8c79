/*
 * Builders for the pieces of the response panel's rows. Each creates its widget as a child of the
 * given parent, which then owns it. Each returns a reference so the caller can place and wire it.
 */
#include "dialogs/measure_forms/row_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "editors/kit/color_swatch.h"

namespace lumira {

QBoxLayout& RowLine(QFrame& row, const QString& name, int width, int height) {
  row.setObjectName(name);
  row.setFixedHeight(height);
  row.setMinimumWidth(width);
  auto* outer = new QHBoxLayout(&row);
  outer->setContentsMargins(0, 0, 0, 0);
  // The outer layout has no margins, so this background rectangle fills the whole frame.
  // autoFillBackground makes it paint its palette colour.
  auto* back = new QWidget(&row);
  back->setObjectName("BackRectangle");
  back->setAutoFillBackground(true);
  outer->addWidget(back);
  auto* line = new QHBoxLayout(back);
  // Callers add their pieces to this inner line, inset 2 by 1 pixels inside the rectangle.
  line->setContentsMargins(2, 1, 2, 1);
  line->setSpacing(kRowSpacing);
  return *line;
}

QLineEdit& RowNumberEdit(QWidget& parent, const char* name, int width) {
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  edit->setFixedWidth(width);
  return *edit;
}

QToolButton& RowButton(QWidget& parent, const char* name, const QString& text) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(name);
  button->setText(text);
  button->setAutoRaise(true);
  return *button;
}

QWidget& ColorBox(QWidget& parent, const char* name, int width, int height, QWidget* child) {
  auto* box = new TColorSwatch(&parent);
  box->setObjectName(name);
  box->setFixedSize(width, height);
  // A child is moved onto the swatch and centred in a zero-margin layout. With null, the box only
  // shows its colour.
  if (child != nullptr) {
    child->setParent(box);
    auto* over = new QHBoxLayout(box);
    over->setContentsMargins(0, 0, 0, 0);
    over->addWidget(child, 0, Qt::AlignCenter);
  }
  return *box;
}

}  // namespace lumira
