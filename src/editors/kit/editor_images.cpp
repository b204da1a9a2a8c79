#include "editors/kit/editor_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

#include "editing/image_index.h"
#include "editing/lock_display.h"

namespace lumira {
namespace {

// A padlock on a square of `size` pixels: body below, shackle above; an
// open lock has its shackle lifted, its right leg out of the body.
QPixmap Padlock(int size, bool closed) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  const QColor metal = closed ? QColor(0xE8, 0xB0, 0x30) : QColor(0xB8, 0xC4, 0xCC);
  QPen shackle(metal, 1.8 * unit, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(shackle);
  painter.setBrush(Qt::NoBrush);
  const qreal lift = closed ? 0.0 : 1.5 * unit;
  QPainterPath arc;
  arc.moveTo(4.5 * unit, 8 * unit);
  arc.lineTo(4.5 * unit, 5 * unit - lift);
  arc.arcTo(QRectF(4.5 * unit, 1.5 * unit - lift, 7 * unit, 7 * unit), 180, -180);
  arc.lineTo(11.5 * unit, closed ? 8 * unit : 5.5 * unit - lift);
  painter.drawPath(arc);
  painter.setPen(QPen(metal.darker(160), 0.8 * unit));
  painter.setBrush(metal);
  painter.drawRoundedRect(QRectF(2.5 * unit, 7.5 * unit, 11 * unit, 7.5 * unit), 1.2 * unit, 1.2 * unit);
  painter.setPen(Qt::NoPen);
  painter.setBrush(metal.darker(220));
  painter.drawEllipse(QPointF(8 * unit, 10.6 * unit), 1.2 * unit, 1.2 * unit);
  painter.drawRect(QRectF(7.5 * unit, 11 * unit, 1 * unit, 2.3 * unit));
  return picture;
}

// A red cross in a dark disc: removes the row's object.
QPixmap RemoveMark(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x50, 0x20, 0x20));
  painter.drawEllipse(QPointF(8 * unit, 8 * unit), 6.5 * unit, 6.5 * unit);
  painter.setPen(QPen(QColor(0xF0, 0x50, 0x40), 2 * unit, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5 * unit, 5 * unit), QPointF(11 * unit, 11 * unit));
  painter.drawLine(QPointF(11 * unit, 5 * unit), QPointF(5 * unit, 11 * unit));
  return picture;
}

// A dashed selection frame with an arrow pointing into it: selects all.
QPixmap SelectMark(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  painter.setPen(QPen(QColor(0xD8, 0xE0, 0xE8), 1.2 * unit, Qt::DashLine));
  painter.drawRect(QRectF(1.5 * unit, 1.5 * unit, 10 * unit, 10 * unit));
  QPainterPath arrow;
  arrow.moveTo(7 * unit, 7 * unit);
  arrow.lineTo(15 * unit, 11 * unit);
  arrow.lineTo(11.5 * unit, 11.8 * unit);
  arrow.lineTo(10.5 * unit, 15 * unit);
  arrow.closeSubpath();
  painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 0.8 * unit));
  painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
  painter.drawPath(arrow);
  return picture;
}

template <class Draw>
QIcon IconOf(Draw draw) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) icon.addPixmap(draw(size));
  return icon;
}

QIcon PadlockIcon(bool closed) {
  return IconOf([closed](int size) { return Padlock(size, closed); });
}

QIcon DrawEditorImage(int index) {
  if (index == kLockedImage || index == kUnlockedImage) return PadlockIcon(index == kLockedImage);
  if (index == kRemoveImage) return IconOf(&RemoveMark);
  if (index == kSelectAllImage) return IconOf(&SelectMark);
  return {};
}

}  // namespace

// Each picture is drawn once and shared (an icon is a shared value): a
// list of thousands of rows shows one padlock thousands of times.
QIcon EditorImage(int index) {
  static std::map<int, QIcon> drawn;
  const auto [at, first] = drawn.try_emplace(index);
  if (first) at->second = DrawEditorImage(index);
  return at->second;
}

}  // namespace lumira
