#pragma once
// A small colour box without alpha: a button showing the colour, whose
// drop-down offers a grid of opaque colours. Choosing one signals
// colorChosen; the box shows whatever colour its state gives it.

#include <QToolButton>

class QMenu;

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TColorComboBox : public QToolButton {
  Q_OBJECT

public:
  explicit TColorComboBox(QWidget* parent = nullptr);

signals:
  void colorChosen(lumira::TAlphaColor color);

protected:
  // The box is the colour of its palette's window role (its state's colour).
  void paintEvent(QPaintEvent* event) override;

private:
  void FillPalette(QMenu& menu);
};

}  // namespace lumira
