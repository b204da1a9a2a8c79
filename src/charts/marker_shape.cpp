/*
 * Turns a marker style, a centre-to-edge size and a colour into a scatter style that is outlined
 * and filled in that colour. Left and right triangles are drawn from a custom path, and every
 * other style maps onto one of the library's built-in shapes.
 */
#include "charts/marker_shape.h"

#include <QPainterPath>
#include <qcustomplot.h>

namespace lumira {
namespace {

// A triangle in the 6 x 6 box that custom scatter shapes are drawn in,
// pointing left (-1) or right (+1).
QPainterPath SideTriangle(int direction) {
  QPainterPath path;
  // The tip lies at x = 3·direction and the base at the opposite edge; for direction -1 the tip is
  // at (-3, 0) and the base at x = 3, so it points left.
  path.moveTo(3.0 * direction, 0);
  path.lineTo(-3.0 * direction, -3);
  path.lineTo(-3.0 * direction, 3);
  path.closeSubpath();
  return path;
}

QCPScatterStyle::ScatterShape ShapeOf(TMarkerStyle style) {
  switch (style) {
    case TMarkerStyle::msCircle: return QCPScatterStyle::ssDisc;
    case TMarkerStyle::msRectangle: return QCPScatterStyle::ssSquare;
    case TMarkerStyle::msDiamond: return QCPScatterStyle::ssDiamond;
    case TMarkerStyle::msTriangle: return QCPScatterStyle::ssTriangle;
    case TMarkerStyle::msDownTriangle: return QCPScatterStyle::ssTriangleInverted;
    case TMarkerStyle::msCross: return QCPScatterStyle::ssCross;
    case TMarkerStyle::msLeftTriangle:
    // MarkerScatterStyle returns before calling ShapeOf for these two styles, so this case is
    // reached by no caller in this file.
    case TMarkerStyle::msRightTriangle: return QCPScatterStyle::ssCustom;
    case TMarkerStyle::msNone: break;
  }
  return QCPScatterStyle::ssNone;
}

}  // namespace

QCPScatterStyle MarkerScatterStyle(TMarkerStyle style, int size, const QColor& color) {
  // Size is a radius and the scatter size a diameter: a size of 4 gives an 8-pixel marker.
  const double diameter = 2.0 * size;
  if (style == TMarkerStyle::msLeftTriangle || style == TMarkerStyle::msRightTriangle) {
    const int direction = style == TMarkerStyle::msLeftTriangle ? -1 : 1;
    return QCPScatterStyle(SideTriangle(direction), QPen(color), QBrush(color), diameter);
  }
  QCPScatterStyle marker(ShapeOf(style), color, color, diameter);
  marker.setBrush(QBrush(color));
  return marker;
}

}  // namespace lumira
