// Line-array mechanics: weight, centre of gravity, fly point, pick-up
// loads, adapter and the two warnings.

#include <cmath>

#include "line_array_fixture.h"

namespace lumira {
namespace {

// Each helper call appends a new array to the project, so tests that call FrameAndCabinet twice
// get two independent arrays.
class MechanicsTest : public LineArrayFixture {
protected:
  // A flown array: a frame with pick points along X, then one cabinet of
  // the given weight whose centre of gravity lies at scene X = gravityX.
  TCabArray& FrameAndCabinet(const std::vector<float>& picks, double cabWeight, double gravityX,
                             double frameWeight = 0, double maxSupport = 1000, const std::string& name = "Bar") {
    TCabArray& a = NewArray();
    auto fm = FrameModel(picks, frameWeight, maxSupport);
    fm->SetModelName(name);
    auto cm = CabModel(cabWeight);
    cm->SetGravityCenterXm(gravityX);
    // The model's Y of -0.2 shows as +0.2 in the array's gravity centre, as the first test
    // expects.
    cm->SetGravityCenterYm(-0.2);
    a.AddFrame(fm);
    a.AddCabinet(cm, false);
    // Places the frame and cabinet before any RecalcMechanics call, which reads their positions.
    a.SetPositionsInsideArray();
    return a;
  }
};

TEST_F(MechanicsTest, LoadsSplitByTheLeverOfTheFlyPoint) {
  TCabArray& a = FrameAndCabinet({0, 0.3f, 0.6f, 0.9f}, 300, 0.3);
  a.RecalcMechanics();
  const TMechanicalData& md = a.MechanicalData;
  EXPECT_TRUE(md.RigFrameExists);
  EXPECT_EQ(md.RigFrame, a.Item(1));
  EXPECT_DOUBLE_EQ(md.TotalWeight, 300);
  ExpectPoint(md.GravityCenter, {0.3f, 0.2f, 0});
  // FlyingPoint counts pick points from 1: the gravity centre at X 0.3 lies on the second point
  // (0.3), hence 2.
  EXPECT_EQ(md.FlyingPoint, 2);
  // The 300 is split 100 to the rear and 200 to the front, and the two loads sum to the total
  // weight.
  EXPECT_NEAR(md.RearPickupLoad, 100, 1e-3);
  EXPECT_NEAR(md.FrontPickupLoad, 200, 1e-3);
  // A frame named "Bar" needs no adapter, so both adapter rig points stay at -1.
  EXPECT_EQ(md.AdapterPosition, "No Adapter");
  EXPECT_EQ(md.AdapterRigPoint1, -1);
  EXPECT_EQ(md.AdapterRigPoint2, -1);
  EXPECT_FALSE(md.GravityCenterOutOfRange);
  EXPECT_FALSE(md.WeightExceded);
  EXPECT_DOUBLE_EQ(md.MaxSupportWeightOnRigging, 1000);
  // Extents of the default 1 m boxes: frame and cabinet both at the origin.
  EXPECT_FLOAT_EQ(static_cast<float>(md.ClusterHeight), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(md.MostTopPoint), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(md.MostBottomPoint), -0.5f);
}

TEST_F(MechanicsTest, AdapterRigPointsFollowTheFlyPoint) {
  struct TCase {
    double gravityX;
    int fly, rig1, rig2;
  } cases[] = {{1.2, 5, 2, 3}, {0.9, 4, 2, 4}};
  for (const auto& c : cases) {
    TCabArray& a = FrameAndCabinet({0, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f}, 100, c.gravityX, 0, 1000, "AF-ADAPT-20");
    a.RecalcMechanics();
    EXPECT_EQ(a.MechanicalData.FlyingPoint, c.fly);
    EXPECT_EQ(a.MechanicalData.AdapterPosition, "hole on right");
    EXPECT_EQ(a.MechanicalData.AdapterRigPoint1, c.rig1);
    EXPECT_EQ(a.MechanicalData.AdapterRigPoint2, c.rig2);
  }
}

TEST_F(MechanicsTest, OverloadedFrameIsReportedWithOrWithoutTheCable) {
  // 300 hangs below a frame of 50 that supports 200.
  TCabArray& a = FrameAndCabinet({0, 0.6f}, 300, 0.3, 50, 200);
  a.RecalcMechanics();
  // 300 exceeds the 200 the frame supports, whether or not the cable is counted.
  EXPECT_TRUE(a.MechanicalData.WeightExceded);  // the cable is not included
  // With a cable weight of zero per metre the outcome matches leaving the cable out.
  a.MechanicalData.IncludeCableInCalculation = true;
  a.MechanicalData.CableWeightPerMeter = 0;
  a.RecalcMechanics();
  EXPECT_TRUE(a.MechanicalData.WeightExceded);

  TCabArray& light = FrameAndCabinet({0, 0.6f}, 150, 0.3, 50, 200);
  light.RecalcMechanics();
  // 150 against a support of 200 passes, because the frame's 50 is not added to the load.
  EXPECT_FALSE(light.MechanicalData.WeightExceded);  // the frame's own weight is not a load
}

TEST_F(MechanicsTest, CableHangsFromTheLastPickPointWithThePreviousTop) {
  TCabArray& a = FrameAndCabinet({0, 0.3f, 0.6f, 0.9f}, 300, 0.3);
  a.MechanicalData.IncludeCableInCalculation = true;
  a.MechanicalData.CableWeightPerMeter = 2;
  a.MechanicalData.MostTopPoint = 8;  // from a previous computation
  a.RecalcMechanics();
  // The cable length comes from the stale top of 8: 8 m at 2 per metre gives 16, and 300 + 16 =
  // 316.
  EXPECT_DOUBLE_EQ(a.MechanicalData.TotalWeight, 316);
  // The cable's 16 acts at the last pick point, X 0.9, and adds nothing to Y.
  EXPECT_NEAR(a.MechanicalData.GravityCenter.X, (300 * 0.3 + 16 * 0.9) / 316, 1e-6);
  EXPECT_NEAR(a.MechanicalData.GravityCenter.Y, 300 * 0.2 / 316, 1e-6);
  // The settled figure: the top is now the array's own.
  a.RecalcMechanics();
  // The first run reset the top to 0.5, so the cable is now 0.5 m at 2 per metre, which gives 1,
  // and 300 + 1 = 301.
  EXPECT_DOUBLE_EQ(a.MechanicalData.TotalWeight, 301);
}

TEST_F(MechanicsTest, WeightlessArrayAndSinglePickPointGiveDefinedResults) {
  TCabArray& weightless = FrameAndCabinet({0, 0.3f}, 0, 0.3);
  weightless.RecalcMechanics();
  const TMechanicalData& w = weightless.MechanicalData;
  EXPECT_EQ(w.TotalWeight, 0);
  // With zero total weight the gravity centre falls back to the array's origin, and the fly point
  // becomes 1.
  ExpectPoint(w.GravityCenter, {0, 0, 0});  // the array's origin
  EXPECT_EQ(w.FlyingPoint, 1);
  EXPECT_EQ(w.RearPickupLoad, 0);
  EXPECT_EQ(w.FrontPickupLoad, 0);

  TCabArray& single = FrameAndCabinet({0.3f}, 120, 0.3);
  single.RecalcMechanics();
  const TMechanicalData& s = single.MechanicalData;
  EXPECT_EQ(s.FlyingPoint, 1);
  // With only one pick point, that point carries all 120 as the front load.
  EXPECT_DOUBLE_EQ(s.FrontPickupLoad, 120);  // the one pick point carries it all
  EXPECT_DOUBLE_EQ(s.RearPickupLoad, 0);
  EXPECT_FALSE(s.GravityCenterOutOfRange);
}

TEST_F(MechanicsTest, GravityBeyondThePickPointsCannotBeFlown) {
  TCabArray& a = FrameAndCabinet({0, 0.3f}, 100, 0.3);
  a.RecalcMechanics();
  EXPECT_EQ(a.MechanicalData.FlyingPoint, 2);
  EXPECT_NEAR(a.MechanicalData.RearPickupLoad, 100, 1e-4);
  auto cm = CabModel(100);
  cm->SetGravityCenterXm(2.0);
  a.AddCabinet(cm, false);
  // The combined centre is (100·0.3 + 100·2.0)/200 = 1.15, far beyond the last pick point at 0.3.
  a.RecalcMechanics();
  EXPECT_EQ(a.MechanicalData.FlyingPoint, -1);
  EXPECT_TRUE(a.MechanicalData.GravityCenterOutOfRange);
  // When no point can carry the array, the earlier loads are left unchanged.
  EXPECT_NEAR(a.MechanicalData.RearPickupLoad, 100, 1e-4);  // the previous loads stay
}

TEST_F(MechanicsTest, HeadCabinetHasNoFrameButStillWeighs) {
  TCabArray& a = NewArray();
  a.AddCabinet(CabModel(70), false);
  // These preset values survive the recalculation because an array without a frame skips the
  // pick-point step.
  a.MechanicalData.FrontPickupLoad = 11;
  a.MechanicalData.FlyingPoint = 3;
  a.RecalcMechanics();
  const TMechanicalData& md = a.MechanicalData;
  EXPECT_FALSE(md.RigFrameExists);
  EXPECT_EQ(md.RigFrame, nullptr);
  EXPECT_DOUBLE_EQ(md.TotalWeight, 70);
  EXPECT_EQ(md.FlyingPoint, 3);
  EXPECT_EQ(md.FrontPickupLoad, 11);
  EXPECT_FALSE(md.WeightExceded);
  EXPECT_FLOAT_EQ(static_cast<float>(md.ClusterWidth), 1);
}

TEST_F(MechanicsTest, StackedArrayMustStandOnItsBase) {
  struct TCase {
    double gravityX;
    bool outOfRange;
  } cases[] = {{0.4, false}, {0.41, true}, {-0.4, true}, {0, false}};
  for (const auto& c : cases) {
    TCabArray& a = NewArray();
    a.SetMountingType(TArrayMounting::zeaStacked);
    a.AddDummy();
    auto cm = CabModel(50);
    cm->SetGravityCenterXm(c.gravityX);
    TCabinet* cab = a.AddCabinet(cm, false);
    cab->SetWidth(0.8f);  // X range -0.4 .. 0.4
    a.SetPositionsInsideArray();
    a.RecalcMechanics();
    // The spacer fills item 1 as RigFrame, but RigFrameExists stays false because it is not a
    // frame.
    EXPECT_EQ(a.MechanicalData.RigFrame, a.Item(1));
    EXPECT_FALSE(a.MechanicalData.RigFrameExists);
    EXPECT_EQ(a.MechanicalData.GravityCenterOutOfRange, c.outOfRange) << c.gravityX;
  }
}

}  // namespace
}  // namespace lumira
