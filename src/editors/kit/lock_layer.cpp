/*
 * Makes a hidden child of the editor, filled with translucent red, that lets mouse events through.
 */
#include "editors/kit/lock_layer.h"

#include <QPalette>
#include <QWidget>

namespace lumira {

QWidget* MakeLockLayer(QWidget& editor) {
  auto* layer = new QWidget(&editor);
  layer->setObjectName("Rectangle1");
  QPalette red = layer->palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0, 51));
  layer->setPalette(red);
  // A plain QWidget paints its Window colour only with auto fill on.
  layer->setAutoFillBackground(true);
  layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  layer->hide();
  return layer;
}

}  // namespace lumira
