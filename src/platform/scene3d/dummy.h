#pragma once
// TDummy: an invisible grouping node. It draws nothing and is never hit
// itself; its children are.

#include "platform/scene3d/control3d.h"

namespace lumira {

class TDummy : public TControl3D {
public:
  explicit TDummy(TObject* owner = nullptr) : TControl3D(owner) {}
  std::string_view ClassName() const override { return "TDummy"; }

protected:
  bool DoRayCastIntersect(const TPoint3D&, const TPoint3D&, TPoint3D&) override { return false; }
};

}  // namespace lumira
