#pragma once
// Pieces the rows of the response panel are made of: the row's frame with
// its background rectangle, a centred number edit, a small button, and a
// colour box that carries a child (a number or a check box) over it.

#include <QString>

class QBoxLayout;
class QFrame;
class QLineEdit;
class QToolButton;
class QWidget;

namespace lumira {

// The room between the pieces of a row.
inline constexpr int kRowSpacing = 3;

// Lays `row` out as one line on its background rectangle ("BackRectangle")
// and returns the line's layout.
QBoxLayout& RowLine(QFrame& row, const QString& name, int width, int height);
QLineEdit& RowNumberEdit(QWidget& parent, const char* name, int width);
QToolButton& RowButton(QWidget& parent, const char* name, const QString& text);
// A box filled with its colour; `child` (may be null) stands over it.
QWidget& ColorBox(QWidget& parent, const char* name, int width, int height, QWidget* child);

}  // namespace lumira
