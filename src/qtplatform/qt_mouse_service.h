#pragma once
// The mouse position on QCursor::pos(), in screen coordinates.

#include "platform/mouse_service.h"

namespace lumira {

class TQtMouseService final : public IMouseService {
public:
  TPointF GetMousePos() override;
};

}  // namespace lumira
