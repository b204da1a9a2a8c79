#pragma once
// THourGlass: the hour-glass cursor while an operation of the zones runs,
// and the default cursor once it has ended, on every way out.

#include "scene/smart_cursor.h"

namespace lumira {

class THourGlass {
public:
  THourGlass() : cursor_(TSmartCursor::HourGlass()) {}
  ~THourGlass() { TSmartCursor::Default(); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;

private:
  ISmartCursorRef cursor_;
};

}  // namespace lumira
