// The hierarchy of boxes finds exactly the boxes a segment meets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/scene3d/box_tree.h"

namespace lumira {
namespace {

// An infinite reach makes the segment an endless ray.
constexpr double kForever = std::numeric_limits<double>::infinity();

// Meeting appends the indices of the boxes it finds; sorting them lets the result be compared with
// a list built in index order.
std::vector<uint32_t> Met(const TBoxTree& tree, const TPoint3D& origin, const TPoint3D& direction, double reach,
                          double slack = 0) {
  std::vector<uint32_t> found;
  tree.Meeting(origin, direction, reach, slack, found);
  std::sort(found.begin(), found.end());
  return found;
}

// One box, as a leaf alone tests it.
TEST(Scene3dBoxTree, SegmentMeetsABoxWithinItsReach) {
  // The box spans x 4 to 6 and y and z from -1 to 1.
  const TBoundingBox box({4, -1, -1}, {6, 1, 1});
  const TBoxTree tree(std::vector{box});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct TCase {
    const char* what;
    TPoint3D origin, direction;
    double reach, slack;
    bool meets;
  } cases[] = {
      {"through", {0, 0, 0}, {1, 0, 0}, 10, 0, true},
      {"stops short", {0, 0, 0}, {1, 0, 0}, 3.9, 0, false},
      {"stops inside", {0, 0, 0}, {2, 0, 0}, 2.5, 0, true},
      {"starts inside", {5, 0, 0}, {0, 0, 1}, 0, 0, true},
      {"points away", {0, 0, 0}, {-1, 0, 0}, kForever, 0, false},
      {"beside, along an axis", {0, 2, 0}, {1, 0, 0}, kForever, 0, false},
      {"beside, within the slack", {0, 1.5f, 0}, {1, 0, 0}, kForever, 0.6, true},
      {"slanted past a corner", {0, 0, 0}, {1, 0.5f, 0}, kForever, 0, false},
      {"slanted through", {0, 0, 0}, {1, 0.2f, 0.2f}, kForever, 0, true},
      {"unending reach", {-1000, 0, 0}, {1, 0, 0}, kForever, 0, true},
      {"no way along", {0, 0, 0}, {0, 0, 0}, kForever, 0, false},
      {"NaN", {nan, 0, 0}, {1, 0, 0}, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reach scales the direction: "stops inside" runs to 2 * 2.5 = 5, inside the box, while "stops
    // short" ends at 3.9. "beside, within the slack" passes 0.5 above the box, under the 0.6
    // slack. "slanted past a corner" is already at y = 2 when x reaches 4. A NaN origin is
    // reported as meeting.
    EXPECT_EQ(Met(tree, c.origin, c.direction, c.reach, c.slack).size(), c.meets ? 1u : 0u);
  }
  // A tree built from no boxes meets nothing.
  EXPECT_TRUE(Met(TBoxTree(), {0, 0, 0}, {1, 0, 0}, kForever).empty());
}

// Many boxes, some stacked in one place and some nested, against the
// same test box by box: the tree keeps every box its leaves would.
TEST(Scene3dBoxTree, FindsWhatTryingEveryBoxFinds) {
  // The fixed seed keeps the boxes and rays the same on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-50, 50), size(0.01f, 8), unit(-1, 1);
  const auto point = [&](auto& d) { return TPoint3D(d(random), d(random), d(random)); };
  std::vector<TBoundingBox> boxes;
  for (int i = 0; i < 600; ++i) {
    const TPoint3D min = point(place);
    boxes.emplace_back(min, min + point(size));
  }
  // The first 40 boxes are added a second time, at the same place.
  for (int i = 0; i < 40; ++i) boxes.push_back(boxes[static_cast<size_t>(i)]);  // stacked
  // Cubes centred on the origin with half-side i, each nested in the next; i = 0 gives a box of
  // zero size.
  for (int i = 0; i < 40; ++i) boxes.emplace_back(TPoint3D(-1, -1, -1) * float(i), TPoint3D(1, 1, 1) * float(i));
  const TBoxTree tree(boxes);
  std::vector<TBoxTree> alone;
  // One single-box tree per box is the reference: the big tree must find exactly the boxes these
  // find.
  for (const TBoundingBox& box : boxes) alone.emplace_back(std::vector{box});

  size_t met = 0;
  for (int ray = 0; ray < 300; ++ray) {
    const TPoint3D origin = point(place);
    TPoint3D direction = point(unit);
    // With Y zero the ray runs parallel to the boxes' top and bottom faces.
    if (ray % 5 == 0) direction.Y = 0;  // along the boxes' faces
    // Every third ray is endless; the rest reach at most 40 times their direction.
    const double reach = ray % 3 == 0 ? kForever : 2.0 * std::fabs(unit(random)) * 20;
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < alone.size(); ++i) {
      if (!Met(alone[i], origin, direction, reach, 0.01).empty()) expected.push_back(i);
    }
    // Both sides are sorted index lists, so this checks that the tree finds exactly the boxes the
    // reference finds.
    ASSERT_EQ(Met(tree, origin, direction, reach, 0.01), expected) << "ray " << ray;
    met += expected.size();
  }
  // Makes sure the comparison is not passing only because rays miss everything.
  EXPECT_GT(met, 300u);  // the rays do meet boxes
}

}  // namespace
}  // namespace lumira
