#pragma once
// A bounding-volume hierarchy over a fixed list of boxes: a segment finds
// the boxes it meets by going down only the nodes it meets, so a query
// costs about the depth of the tree and what it finds rather than the
// length of the list. Built once, in O(n log n).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene3d/types3d.h"

namespace lumira {

class TBoxTree {
public:
  TBoxTree() = default;
  explicit TBoxTree(std::span<const TBoundingBox> boxes);

  // Appends to `found`, in no set order, the index of every box that the
  // points origin + t * direction, 0 <= t <= tMax (tMax may be infinite),
  // meet, each box widened on every side by `slack`. A segment with a
  // NaN coordinate meets every box.
  void Meeting(const TPoint3D& origin, const TPoint3D& direction, double tMax, double slack,
               std::vector<uint32_t>& found) const;

private:
  struct TNode {
    TBoundingBox Box;
    uint32_t First = 0;  // a leaf: its first entry of order_; else: its second child
    uint32_t Count = 0;  // a leaf: its boxes; else 0 (the first child follows)
  };
  uint32_t Build(uint32_t first, uint32_t count, std::span<const TPoint3D> centres);

  std::vector<TBoundingBox> boxes_;
  std::vector<uint32_t> order_;  // box indices, each leaf a run of them
  std::vector<TNode> nodes_;
};

}  // namespace lumira
