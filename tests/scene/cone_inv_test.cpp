/*
 * Checks that the inverted cone builds its mesh as soon as it is made, clamps its three
 * subdivision counts to their minimums, and rebuilds when a setter is given a value other than the
 * stored one. It also checks that resizing scales the unit-size data instead of making new
 * vertices.
 */
#include "scene/cone_inv.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TEST(ConeInvTest, BuiltOnCreationWithTheDefaults) {
  TConeInv cone;
  EXPECT_EQ(cone.SubdivisionsAxes(), 6);
  EXPECT_EQ(cone.SubdivisionsCap(), 1);
  EXPECT_EQ(cone.SubdivisionsHeight(), 1);
  EXPECT_TRUE(cone.JoinPeakNormals());
  EXPECT_EQ(cone.Data().VertexCount(), 22u);
  EXPECT_EQ(cone.Data().IndexCount(), 36u);
  EXPECT_EQ(cone.ClassName(), "TConeInv");
}

TEST(ConeInvTest, SubdivisionsClampAndRebuildOnlyWhenChanged) {
  TConeInv cone;
  cone.SetSubdivisionsAxes(2);
  EXPECT_EQ(cone.SubdivisionsAxes(), 3);
  // Three axes give one cap ring of four vertices, two side rows of four and the peak: 4 + 8 + 1 =
  // 13.
  EXPECT_EQ(cone.Data().VertexCount(), 4u * 1 + 4u * 2 + 1);
  cone.Data().Clear();
  cone.SetSubdivisionsAxes(3);  // the stored value: no rebuild
  EXPECT_TRUE(cone.Data().IsEmpty());
  // A cap of 0 clamps to the stored 1, yet the emptied data comes back, unlike the axes call
  // above.
  cone.SetSubdivisionsCap(0);
  EXPECT_EQ(cone.SubdivisionsCap(), 1);
  EXPECT_FALSE(cone.Data().IsEmpty());
  cone.SetSubdivisionsHeight(-4);
  EXPECT_EQ(cone.SubdivisionsHeight(), 1);
}

TEST(ConeInvTest, ResizingScalesTheUnitDataWithoutRebuilding) {
  TConeInv cone;
  const std::vector<TMeshVertex> before(cone.Data().Vertices().begin(), cone.Data().Vertices().end());
  cone.SetWidth(0.3f);
  cone.SetHeight(0.6f);
  cone.SetDepth(0.3f);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), cone.Data().Vertices().begin()));
  // The unit data spans -0.5 to 0.5, so each bound is half the size set: a height of 0.6 gives
  // -0.3 to 0.3.
  const TBoundingBox box = cone.LocalBounds();
  EXPECT_FLOAT_EQ(box.Min.Y, -0.3f);
  EXPECT_FLOAT_EQ(box.Max.Y, 0.3f);
  EXPECT_FLOAT_EQ(box.Max.X, 0.15f);
  // The wide end is open: a ray down the axis meets the scaled surface
  // just above the tip (y = 0.3).
  TPoint3D hit;
  ASSERT_TRUE(cone.RayCastIntersect({0, -1, 0.01f}, {0, 1, 0}, hit));
  EXPECT_GT(hit.Y, 0.2f);
  EXPECT_LT(hit.Y, 0.3f);
}

}  // namespace
}  // namespace lumira
