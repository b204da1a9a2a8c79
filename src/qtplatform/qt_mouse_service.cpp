/*
 * Reads the global cursor position and turns its integer screen coordinates into floats.
 */
#include "qtplatform/qt_mouse_service.h"

#include <QCursor>

namespace lumira {

TPointF TQtMouseService::GetMousePos() {
  const QPoint p = QCursor::pos();
  return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

}  // namespace lumira
