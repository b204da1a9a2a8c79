#include "platform/scene3d/box_tree.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace lumira {

namespace {

constexpr uint32_t kLeafSize = 4;

float Along(const TPoint3D& p, int axis) { return axis == 0 ? p.X : (axis == 1 ? p.Y : p.Z); }

// The axis along which the points spread most.
int WidestAxis(const TBoundingBox& spread) {
  const TPoint3D size = spread.Size();
  if (size.X >= size.Y && size.X >= size.Z) return 0;
  return size.Y >= size.Z ? 1 : 2;
}

struct TSegment {
  std::array<double, 3> Origin, Direction;
  double Reach, Slack;

  // Slabs in double: a component of zero keeps the origin between the
  // faces; NaN comparisons fail, so a segment of NaN meets the box.
  bool Meets(const TBoundingBox& box) const {
    const std::array<double, 3> lo{box.Min.X - Slack, box.Min.Y - Slack, box.Min.Z - Slack};
    const std::array<double, 3> hi{box.Max.X + Slack, box.Max.Y + Slack, box.Max.Z + Slack};
    double enter = 0, exit = Reach;
    for (int k = 0; k < 3; ++k) {
      const double o = Origin[k], d = Direction[k];
      if (d == 0) {
        if (o < lo[k] || o > hi[k]) return false;
        continue;
      }
      const double t1 = (lo[k] - o) / d, t2 = (hi[k] - o) / d;
      enter = std::max(enter, std::min(t1, t2));
      exit = std::min(exit, std::max(t1, t2));
      if (enter > exit) return false;
    }
    return true;
  }
};

}  // namespace

TBoxTree::TBoxTree(std::span<const TBoundingBox> boxes) : boxes_(boxes.begin(), boxes.end()) {
  if (boxes_.empty()) return;
  order_.resize(boxes_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::vector<TPoint3D> centres;
  centres.reserve(boxes_.size());
  for (const TBoundingBox& box : boxes_) centres.push_back(box.CenterPoint());
  nodes_.reserve(2 * boxes_.size() / kLeafSize + 1);
  Build(0, static_cast<uint32_t>(boxes_.size()), centres);
}

// Halves at the median centre along the widest spread: a depth of log n
// whatever the boxes, boxes stacked in one place included.
uint32_t TBoxTree::Build(uint32_t first, uint32_t count, std::span<const TPoint3D> centres) {
  const auto run = std::span(order_).subspan(first, count);
  TBoundingBox box = boxes_[run.front()];
  TBoundingBox spread(centres[run.front()], centres[run.front()]);
  for (const uint32_t i : run) {
    box = box.Union(boxes_[i]);
    spread = spread.Include(centres[i]);
  }
  const auto node = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({box, first, count});
  if (count <= kLeafSize) return node;
  const int axis = WidestAxis(spread);
  const uint32_t half = count / 2;
  std::nth_element(run.begin(), run.begin() + half, run.end(),
                   [&](uint32_t a, uint32_t b) { return Along(centres[a], axis) < Along(centres[b], axis); });
  Build(first, half, centres);
  const uint32_t second = Build(first + half, count - half, centres);
  nodes_[node].First = second;
  nodes_[node].Count = 0;
  return node;
}

void TBoxTree::Meeting(const TPoint3D& origin, const TPoint3D& direction, double tMax, double slack,
                       std::vector<uint32_t>& found) const {
  if (nodes_.empty()) return;
  const TSegment segment{{origin.X, origin.Y, origin.Z}, {direction.X, direction.Y, direction.Z}, tMax, slack};
  // Halving keeps the depth under 64 for any list of 32-bit indices.
  std::array<uint32_t, 64> pending;
  size_t top = 0;
  pending[top++] = 0;
  while (top > 0) {
    const TNode& node = nodes_[pending[--top]];
    if (!segment.Meets(node.Box)) continue;
    if (node.Count == 0) {
      pending[top++] = node.First;
      pending[top++] = static_cast<uint32_t>(&node - nodes_.data()) + 1;
      continue;
    }
    for (const uint32_t i : std::span(order_).subspan(node.First, node.Count)) {
      if (segment.Meets(boxes_[i])) found.push_back(i);
    }
  }
}

}  // namespace lumira
