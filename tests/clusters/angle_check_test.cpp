// The cluster editor's angle check: the worked values of the step raised
// until neighbouring cabinets fit, alone and through the editor.

#include <gtest/gtest.h>

#include "clusters/angle_check.h"
#include "cluster_world.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

struct TAngleCase {
  double radius;
  double start;
  const char* shown;
};

// A model 0.5 m deep and 1.2 m high in its default placement.
TEST(AngleCheck, RaisesTheStepUntilTheChordReachesTheSize) {
  // Radius 2 gives H = 0.47, and 13.50 is where the chord 2 × 2 × sin(13.5°/2) ≈ 0.470 reaches it,
  // so starts of 5 and -3 both end there while 20 already fits and stays; at radius 0.1 the chord
  // is at most 0.2, shorter than H, and the expected text is 90.01.
  for (const TAngleCase& c : {TAngleCase{2, 5, "13.50"}, TAngleCase{2, -3, "13.50"}, TAngleCase{2, 20, "20.00"},
                              TAngleCase{0.1, 90, "90.01"}}) {
    // The sizes are worked out for each radius, since the margin taken off the depth shrinks as
    // the radius grows.
    const TAngleCheckSizes sizes = AngleCheckSizes(0.5, 1.2, true, c.radius);
    EXPECT_EQ(FormatNumber(FittingAngleStep(c.start, static_cast<float>(c.radius), sizes.H), "0.00"), c.shown)
        << "radius " << c.radius << ", from " << c.start;
  }
}

TEST(AngleCheck, TheSmallerSizeLosesTheMarginAndTurningSwapsTheSizes) {
  const TAngleCheckSizes standing = AngleCheckSizes(0.5, 1.2, true, 2);
  EXPECT_NEAR(standing.H, 0.47, 1e-12);  // 0.04 - 0.005 x 2 off the depth
  EXPECT_DOUBLE_EQ(standing.V, 1.2);
  // Passing false turns the cabinet: the full height goes to H and the reduced depth to V.
  const TAngleCheckSizes turned = AngleCheckSizes(0.5, 1.2, false, 2);
  EXPECT_DOUBLE_EQ(turned.H, 1.2);
  EXPECT_NEAR(turned.V, 0.47, 1e-12);
}

class AngleCheckEditor : public ClusterFixture {};

TEST_F(AngleCheckEditor, AnAngularClusterShowsAndStoresTheRaisedStep) {
  TCluster* cluster = clusters.NewCluster(0);
  ASSERT_NE(cluster, nullptr);
  TClusterFramePresenter& editor = EditorOf(cluster);
  editor.IndexChosen("DistributionCB", static_cast<int>(TClusterDistribution::zeaAngular));
  Type(editor, "RadiusNB", "2");
  Type(editor, "HAngleNB", "5");
  // The editor raises the typed 5 to the same 13.50 the bare check gives at radius 2, and stores
  // the raised value, not the typed one.
  EXPECT_EQ(editor.State().Text("HAngleNB"), "13.50");
  EXPECT_FLOAT_EQ(cluster->AngularHAngle(), 13.5f);
  Type(editor, "HAngleNB", "20");
  EXPECT_EQ(editor.State().Text("HAngleNB"), "20.00");
  EXPECT_FLOAT_EQ(cluster->AngularHAngle(), 20.0f);
}

TEST_F(AngleCheckEditor, ALinearClusterKeepsItsSteps) {
  TCluster* cluster = clusters.NewCluster(0);
  TClusterFramePresenter& editor = EditorOf(cluster);
  ASSERT_EQ(cluster->ClusterDistribution(), TClusterDistribution::zeaLinear);
  Type(editor, "HAngleNB", "5");
  EXPECT_EQ(editor.State().Text("HAngleNB"), "5.00");
  // In a linear cluster the field keeps the typed 5.00, while the stored angular step stays at 10.
  EXPECT_FLOAT_EQ(cluster->AngularHAngle(), 10.0f);
}

}  // namespace
}  // namespace lumira
