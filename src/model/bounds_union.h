#pragma once
// The scene box around a set of objects.

#include <optional>

#include "platform/scene3d/types3d.h"

namespace lumira {

// The union of boundsOf(item) over the items. With no item the box is
// empty; otherwise only the items count (a zero box as the start would
// stretch every union to the origin).
template <typename Range, typename BoundsOf>
TBoundingBox UnionOfBounds(const Range& items, BoundsOf boundsOf) {
  std::optional<TBoundingBox> box;
  for (const auto& item : items) {
    const TBoundingBox b = boundsOf(item);
    box = box ? box->Union(b) : b;
  }
  return box.value_or(TBoundingBox{});
}

// A box of the same size centred on the origin.
inline TBoundingBox CentredLike(const TBoundingBox& box) {
  const TPoint3D half = box.Size() * 0.5f;
  return {TPoint3D{0, 0, 0} - half, half};
}

}  // namespace lumira
