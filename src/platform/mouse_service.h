#pragma once
// The platform's mouse service: where the mouse is, in screen coordinates.
// The user interface registers its implementation in the service registry;
// a headless program has none unless a test installs the double.

#include "platform/scene3d/types3d.h"

namespace lumira {

class IMouseService {
public:
  virtual ~IMouseService() = default;
  virtual TPointF GetMousePos() = 0;
};

// Headless double: answers a scripted position and counts the queries.
class ScriptedMouseService final : public IMouseService {
public:
  TPointF position;
  int calls = 0;
  TPointF GetMousePos() override {
    ++calls;
    return position;
  }
};

}  // namespace lumira
