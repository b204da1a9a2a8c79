// Line arrays: the chain, its numbering, placement, setters and figures.

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "line_array_fixture.h"

namespace lumira {
namespace {

using LineArrayTest = LineArrayFixture;

TEST_F(LineArrayTest, CreationAndResetGiveTheDefaults) {
  TCabArray& a = NewArray();
  EXPECT_EQ(a.NObjects(), 0);
  EXPECT_EQ(a.NCabinets(), 0);
  ASSERT_EQ(a.ArrayList.size(), 1u);
  EXPECT_EQ(a.ArrayList[0], &a);
  EXPECT_TRUE(a.Active);
  EXPECT_EQ(a.Name, "No Name");
  EXPECT_EQ(a.MountingType(), TArrayMounting::zeaFlown);
  EXPECT_EQ(a.OriginType(), TOriginType::zeaFlyOnePoint);
  EXPECT_EQ(a.MapState(), TCalcState::zeaNeedsCalculate);
  EXPECT_EQ(a.MechanicalData.NMotors, 1);
  EXPECT_FALSE(a.MechanicalData.IncludeCableInCalculation);
  EXPECT_EQ(a.MechanicalData.CableWeightPerMeter, 1.0);
  EXPECT_TRUE(project->EventsEnabled());
  // File ordinals.
  EXPECT_EQ(static_cast<int>(TArrayMounting::zeaMatrix), 4);
  EXPECT_EQ(static_cast<int>(TOriginType::zeaFlyOnePoint), 1);
}

TEST_F(LineArrayTest, AppendingBuildsTheChainWithJointsAndNumbers) {
  TCabArray& a = NewArray();
  auto cm = CabModel();
  cm->AllowedAnglesFirstCabFlown = {3, 1};
  cm->AllowedAnglesFlown = {6, 2};
  const int uniqueBefore = project->UniqueID;
  TRiggingFrame* frame = a.AddFrame(FrameModel());
  TCabinet* c1 = a.AddCabinet(cm, false);
  TZeDummy* spacer = a.AddDummy();
  TCabinet* c2 = a.AddCabinet(cm, false);
  TCabinet* c3 = a.AddCabinet(cm, false);
  EXPECT_EQ(project->UniqueID, uniqueBefore + 5);
  EXPECT_TRUE(project->EventsEnabled());  // put back after each append

  EXPECT_EQ(a.NObjects(), 5);
  EXPECT_EQ(a.NCabinets(), 3);
  EXPECT_EQ(a.ArrayList, (std::vector<TControl3D*>{&a, frame, c1, spacer, c2, c3}));
  EXPECT_EQ(a.CabinetList, (std::vector<TCabinet*>{c1, c2, c3}));
  EXPECT_EQ(frame->ArrayElementID, 1);
  EXPECT_EQ(c1->ArrayElementPosID, 2);
  EXPECT_EQ(spacer->ArrayElementID, 3);
  EXPECT_EQ(c3->ArrayElementPosID, 5);
  EXPECT_EQ(c1->ArrayCabinetPosID, 1);
  EXPECT_EQ(c3->ArrayCabinetPosID, 3);
  EXPECT_EQ(c1->MyCabArray, &a);
  EXPECT_EQ(frame->MyCabArray, &a);

  // Every element hangs from the element before it through a joint whose
  // number is that of the element above.
  for (int i = 1; i <= a.NObjects(); ++i) {
    const auto* joint = dynamic_cast<const TZeDummy*>(a.Item(i)->Parent());
    ASSERT_NE(joint, nullptr) << i;
    EXPECT_EQ(joint->ArrayElementID, i - 1);
    EXPECT_EQ(joint->Parent(), a.Item(i - 1));
    EXPECT_EQ(joint->MyCabArray, &a);
  }
  // Initial splays: after a frame or spacer the first-cabinet list, after a
  // cabinet the ordinary one.
  EXPECT_FLOAT_EQ(c1->RotationAngle().Z, 3);
  EXPECT_FLOAT_EQ(c2->RotationAngle().Z, 3);
  EXPECT_FLOAT_EQ(c3->RotationAngle().Z, 6);
  EXPECT_EQ(project->AllCabinets().size(), 3u);
}

TEST_F(LineArrayTest, StackedAndClusterSplaysAreNegated) {
  auto cm = CabModel();
  cm->AllowedAnglesFirstCabStack = {-5, 2, -2};
  cm->AllowedAnglesStack = {4, -1};
  cm->AllowedAnglesFirstCabHCluster = {7};
  cm->AllowedAnglesHCluster = {8};
  struct TCase {
    TArrayMounting mounting;
    float afterFrame, afterCabinet;
  } cases[] = {{TArrayMounting::zeaStacked, -2, 1},
               {TArrayMounting::zeaHorizCluster, -7, -8},
               {TArrayMounting::zeaMatrix, 0, 0}};
  for (const auto& c : cases) {
    TCabArray& a = NewArray();
    a.SetMountingType(c.mounting);
    a.AddFrame(FrameModel());
    EXPECT_FLOAT_EQ(a.AddCabinet(cm, false)->RotationAngle().Z, c.afterFrame);
    EXPECT_FLOAT_EQ(a.AddCabinet(cm, false)->RotationAngle().Z, c.afterCabinet);
  }
}

TEST_F(LineArrayTest, SingleCabinetIsTheHeadAtTheOriginTurningAboutItsTopHinge) {
  TCabArray& a = NewArray();
  auto cm = CabModel();
  cm->SetFrontTopRotPointXm(0.1);
  cm->SetFrontTopRotPointYm(0.2);
  cm->SetFrontBotRotPointYm(-0.4);
  TCabinet* c = a.AddCabinet(cm, false);
  a.SetPositionsInsideArray();
  ExpectPoint(c->Position(), {0, 0, 0});
  ExpectPoint(c->RotationCenter(), {0.1f, -0.2f, 0});
}

TEST_F(LineArrayTest, FlownFrameAndCabinetMeetAtTheirHinges) {
  TCabArray& a = NewArray();
  auto fm = FrameModel();
  fm->SetFrontTopAnchorPointXm(0.1);
  fm->SetFrontTopAnchorPointYm(0.05);
  fm->SetFrontBotAnchorPointXm(0.3);
  fm->SetFrontBotAnchorPointYm(-0.1);
  auto cm = CabModel();
  cm->SetFrontTopRotPointXm(0.05);
  cm->SetFrontBotRotPointYm(-0.3);
  TRiggingFrame* frame = a.AddFrame(fm);
  TCabinet* c1 = a.AddCabinet(cm, false);
  TCabinet* c2 = a.AddCabinet(cm, false);
  a.SetPositionsInsideArray();
  ExpectPoint(frame->RotationCenter(), {0.1f, -0.05f, 0});
  ExpectPoint(frame->Position(), {-0.3f, 0.05f, 0});
  ExpectPoint(c1->Position(), {0.25f, 0.1f, 0});  // P = (0.3, -0.1, 0) from the frame
  ExpectPoint(c1->RotationCenter(), {0.05f, 0, 0});
  // The next cabinet hangs from the first one's bottom hinge (0, -0.3, 0).
  ExpectPoint(c2->Position(), {-0.05f, 0.3f, 0});
}

TEST_F(LineArrayTest, StackedPlacementBuildsUpwards) {
  TCabArray& a = NewArray();
  a.SetMountingType(TArrayMounting::zeaStacked);
  auto fm = FrameModel();
  fm->SetFrontTopAnchorPointXm(0.2);
  fm->SetFrontTopAnchorPointYm(0.1);
  auto cm = CabModel();
  cm->SetFrontTopRotPointYm(0.4);
  cm->SetFrontBotRotPointXm(0.02);
  TRiggingFrame* frame = a.AddFrame(fm);
  TCabinet* c1 = a.AddCabinet(cm, false);
  a.SetPositionsInsideArray();
  ExpectPoint(frame->RotationCenter(), {0, 0, 0});
  ExpectPoint(frame->Position(), {-0.2f, 0, 0});
  // P = F_top = (0.2, 0.1, 0): centre A_bot', position (P.X - A_bot.X, -|P.Y - A_bot.Y|, A_bot.Z - P.Z).
  ExpectPoint(c1->RotationCenter(), {0.02f, 0, 0});
  ExpectPoint(c1->Position(), {0.18f, -0.1f, 0});
}

TEST_F(LineArrayTest, MixedJoinsAndTopHatFlangesChooseTheHinges) {
  TCabArray& a = NewArray();
  auto fm = FrameModel();
  fm->SetBackBotAnchorPointXm(0.2);
  fm->SetBackBotAnchorPointYm(-0.05);
  fm->IsForTopHatDown = true;
  auto back = CabModel();  // joins at the back, continues to a front join
  back->JoinType = TJoinType::zeaBackJoin;
  back->SetFrontTopRotPointXm(0.05);
  back->SetFrontTopRotPointYm(0.5);
  back->SetFrontBotRotPointXm(0.3);
  back->SetFrontBotRotPointYm(-0.4);
  back->SetBackTopRotPointYm(0.5);
  back->SetBackBotRotPointXm(-0.1);
  back->SetBackBotRotPointYm(-0.4);
  back->SetTopFlangePointXm(0.07);
  back->SetTopFlangePointYm(0.02);
  auto front = CabModel();
  front->SetFrontTopRotPointXm(0.01);
  front->SetFrontBotRotPointXm(0.02);
  front->SetFrontBotRotPointYm(-0.3);
  TRiggingFrame* frame = a.AddFrame(fm);
  TCabinet* c1 = a.AddCabinet(back, false);
  TCabinet* c2 = a.AddCabinet(front, false);
  a.SetPositionsInsideArray();
  // Flown: the frame's back pair; c1 takes (back-top, front-bottom), its top
  // replaced by the flange under a top-hat frame.
  ExpectPoint(frame->Position(), {-0.2f, 0, 0});
  ExpectPoint(c1->RotationCenter(), {0.07f, -0.02f, 0});
  ExpectPoint(c1->Position(), {0.13f, 0.07f, 0});
  ExpectPoint(c2->Position(), {0.29f, 0.4f, 0});
  // Stacked (placed again by the setter): c1 takes (front-top, back-bottom).
  a.SetMountingType(TArrayMounting::zeaStacked);
  ExpectPoint(frame->RotationCenter(), {0.2f, 0.05f, 0});
  ExpectPoint(frame->Position(), {0, 0, 0});
  ExpectPoint(c1->RotationCenter(), {-0.1f, 0.4f, 0});
  ExpectPoint(c1->Position(), {0.1f, -0.4f, 0});
  ExpectPoint(c2->RotationCenter(), {0.02f, 0.3f, 0});
  ExpectPoint(c2->Position(), {0.03f, -0.8f, 0});
}

TEST_F(LineArrayTest, MovingTheArrayUpdatesCellPositionsAndPan) {
  space.SetVenueHeightVer(12);
  TCabArray& a = NewArray();
  TCabinet* c1 = a.AddCabinet(CabModel(), false);
  TZeDummy* spacer = a.AddDummy();
  a.SetPosition({2, -3, 4});
  const double px = space.PixelToMeters();
  EXPECT_NEAR(a.Xp(), 2 / px, 1e-9);
  EXPECT_NEAR(a.Yp(), (12 - 3) / px, 1e-9);  // counted down from the venue's top
  EXPECT_NEAR(a.Zp(), 4 / px, 1e-9);
  EXPECT_NEAR(spacer->Yp(), (12 - 3) / px, 1e-9);
  a.SetRotationAngleY(30);
  EXPECT_NEAR(c1->AbsoluteRotationRadY(), 30 * std::acos(-1.0) / 180, 1e-6);
  EXPECT_NEAR(spacer->AbsoluteRotationRadY(), 30 * std::acos(-1.0) / 180, 1e-6);
  a.SetMapState(TCalcState::zeaCalculated);
  EXPECT_EQ(a.MapState(), TCalcState::zeaCalculated);
}

TEST_F(LineArrayTest, TiltIsClampedAndAppliedToTheHead) {
  TCabArray& a = NewArray();
  TRiggingFrame* frame = a.AddFrame(FrameModel());
  a.AddCabinet(CabModel(), false);
  struct TCase {
    double in, stored;
  } cases[] = {{179.5, 180}, {-179.2, -180}, {179, 179}, {-12.5, -12.5}};
  for (const auto& c : cases) {
    a.SetTilt(c.in);
    EXPECT_EQ(a.Tilt(), c.stored) << c.in;
    EXPECT_FLOAT_EQ(frame->RotationAngle().Z, static_cast<float>(-c.stored));
  }
  // The same tilt again does nothing, even when a recalculation is forced.
  frame->SetRotationAngleZ(3);
  project->ForceCalculation = true;
  a.SetTilt(-12.5);
  EXPECT_FLOAT_EQ(frame->RotationAngle().Z, 3);
  project->ForceCalculation = false;
}

TEST_F(LineArrayTest, SwitchingMountingMirrorsTiltAndSplays) {
  TCabArray& a = NewArray();
  TRiggingFrame* frame = a.AddFrame(FrameModel());
  TCabinet* c1 = a.AddCabinet(CabModel(), false);
  TCabinet* c2 = a.AddCabinet(CabModel(), false);
  a.SetTilt(5);
  frame->SetRotationAngleZ(5);
  c1->SetRotationAngleZ(2);
  c2->SetRotationAngleZ(4);
  a.SetMountingType(TArrayMounting::zeaStacked);
  EXPECT_NEAR(frame->RotationAngle().Z, -5, 1e-4);
  EXPECT_NEAR(c1->RotationAngle().Z, -2, 1e-4);
  EXPECT_NEAR(c2->RotationAngle().Z, -4, 1e-4);
  a.SetMountingType(TArrayMounting::zeaFlown);
  EXPECT_NEAR(frame->RotationAngle().Z, 5, 1e-4);
  EXPECT_NEAR(c1->RotationAngle().Z, 2, 1e-4);
  EXPECT_NEAR(c2->RotationAngle().Z, 4, 1e-4);
}

TEST_F(LineArrayTest, SplaysAddUpAlongTheChainAsAbsoluteRotations) {
  TCabArray& a = NewArray();
  TRiggingFrame* frame = a.AddFrame(FrameModel());
  TCabinet* c1 = a.AddCabinet(CabModel(), false);
  TCabinet* c2 = a.AddCabinet(CabModel(), false);
  frame->SetRotationAngleZ(10);
  c1->SetRotationAngleZ(2);
  c2->SetRotationAngleZ(4);
  const double deg = std::acos(-1.0) / 180;
  EXPECT_NEAR(frame->AbsoluteRotationRadZ(), 10 * deg, 1e-6);
  EXPECT_NEAR(c1->AbsoluteRotationRadZ(), 12 * deg, 1e-6);
  EXPECT_NEAR(c2->AbsoluteRotationRadZ(), 16 * deg, 1e-6);
  // A change at the head travels down the chain.
  frame->SetRotationAngleZ(0);
  EXPECT_NEAR(c2->AbsoluteRotationRadZ(), 6 * deg, 1e-6);
  // An inverted cabinet turns the other way under its joint.
  c2->SetCabDirection(TCabDirection::zeaInvertedDir);
  EXPECT_NEAR(c2->AbsoluteRotationRadZ(), -2 * deg, 1e-6);
}

TEST_F(LineArrayTest, SettersPassTheirValueToTheCabinets) {
  TCabArray& a = NewArray();
  TCabinet* c1 = a.AddCabinet(CabModel(), false);
  TCabinet* c2 = a.AddCabinet(CabModel(), false);
  a.SetIsObjectSelected(true);
  EXPECT_TRUE(c1->IsObjectSelected());
  EXPECT_TRUE(c2->IsObjectSelected());
  a.SetIsMovingArrayOBJ3D(true);
  EXPECT_TRUE(c2->IsMovingOBJ3D);
  a.SetOrientation(TCabPlacement::zeaHorizontal);
  EXPECT_FLOAT_EQ(c1->RotationAngle().X, 90);
  a.SetOrientation(TCabPlacement::zeaVertical);
  EXPECT_FLOAT_EQ(c1->RotationAngle().X, 0);
}

TEST_F(LineArrayTest, ClosestPickPointStaysWithinTheSpan) {
  TCabArray& a = NewArray();
  TRiggingFrame* frame = a.AddFrame(FrameModel({0, 0.25f, 0.5f, 0.75f, 1.0f}));
  struct TCase {
    TPoint3D gravity;
    int expected;
  } cases[] = {
      {{1.02f, -3, 0}, 5},    // last point, 2 cm away
      {{1.05f, 0, 0}, -1},    // last point, 5 cm away
      {{0.5f, 0, 2}, 3},      // middle point, at any distance
      {{-0.05f, 0, 0}, -1},   // beyond the first point
      {{0.375f, 0, 0}, 2},    // a tie keeps the earlier point
  };
  for (const auto& c : cases) EXPECT_EQ(frame->GetClosestPickPoint(c.gravity), c.expected) << c.gravity.X;
  EXPECT_EQ(a.AddFrame(FrameModel())->GetClosestPickPoint({}), -1);  // no pick point
}

TEST_F(LineArrayTest, WeightHeightAndBounds) {
  TCabArray& a = NewArray();
  EXPECT_DOUBLE_EQ(a.GetHeight(), 1.0);  // the array's own 3D height
  EXPECT_EQ(a.GlobalBounds(), TBoundingBox{});
  auto cm = CabModel(40.5);
  cm->Height = 0.4;
  auto fm = FrameModel({}, 12.25);
  fm->Height = 0.1;
  a.AddFrame(fm);
  a.AddDummy();
  TCabinet* c = a.AddCabinet(cm, false);
  a.AddCabinet(cm, false);
  EXPECT_FLOAT_EQ(a.GetTotalWeight(), 93.25f);
  EXPECT_DOUBLE_EQ(a.MechanicalData.TotalWeight, 93.25);
  EXPECT_NEAR(a.GetHeight(), 1.0 + 0.1 + 0.8, 1e-12);
  a.SetPositionsInsideArray();
  // The elements' boxes (1 x 1 x 1 by default, spacers empty) make the union.
  const TBoundingBox box = a.GlobalBounds();
  EXPECT_EQ(box.Union(c->GlobalBounds()), box);
  EXPECT_FLOAT_EQ(a.LocalBounds().Width(), box.Width());
}

TEST_F(LineArrayTest, ArrayOriginFollowsTheFlyPoint) {
  TCabArray& a = NewArray();
  EXPECT_FALSE(a.SetArrayOrigin());  // no head frame
  auto fm = FrameModel({0, 0.3f, 0.6f});
  fm->PickPoints[1].Y = 0.1f;
  TRiggingFrame* frame = a.AddFrame(fm);
  a.MechanicalData.RigFrameExists = true;
  a.MechanicalData.FlyingPoint = -1;
  EXPECT_FALSE(a.SetArrayOrigin());  // no valid fly point
  a.MechanicalData.FlyingPoint = 7;
  EXPECT_FALSE(a.SetArrayOrigin());  // beyond the model's pick points
  a.MechanicalData.FlyingPoint = 2;
  EXPECT_TRUE(a.SetArrayOrigin());
  ExpectPoint(frame->RotationCenter(), {0.3f, -0.1f, 0});
  ExpectPoint(frame->Position(), {-0.3f, 0.1f, 0});
  EXPECT_FALSE(a.SetArrayOrigin());  // nothing to move
  a.SetOriginType(TOriginType::zeaFlyTwoPoints);  // the first pick point
  ExpectPoint(frame->Position(), {0, 0, 0});
}

// Placing the chain again (a cabinet appended, the mounting or a direction
// changed) keeps a hung array on its pick point, so a grown array hangs as
// one built whole: the fly point decides where, not how it was built. The
// frame's hinges lie away from its pick points, so an array dropped from
// its pick point shows.
// Counts the walks that reach the end of a chain.
class TChainEnd : public TControl3D {
public:
  void RecalcAbsolute() override {
    ++Walks;
    TControl3D::RecalcAbsolute();
  }
  int Walks = 0;
};

// Placing, tilting or remounting a long array walks its chain once, not
// once per element above each one (the quadratic cost of opening a long
// array), and every cabinet still knows its scene place.
TEST_F(LineArrayTest, PlacingALongChainWalksItOnce) {
  constexpr int n = 40;
  auto model = CabModel(20);
  model->SetFrontTopRotPointYm(0.1);
  model->SetFrontBotRotPointXm(0.05);
  model->SetFrontBotRotPointYm(-0.3);
  TCabArray& a = NewArray();
  a.AddFrame(FrameModel());
  for (int i = 0; i < n; ++i) a.AddCabinet(model, false)->SetRotationAngleZ(static_cast<float>(i % 4));
  auto* end = a.CabinetList.back()->AddObject(std::make_unique<TChainEnd>());
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"placing", [&] { a.SetPositionsInsideArray(); }},
      {"tilting", [&] { a.SetTilt(-7); }},
      {"stacking", [&] { a.SetMountingType(TArrayMounting::zeaStacked); }},
      {"flying", [&] { a.SetMountingType(TArrayMounting::zeaFlown); }}};
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    end->Walks = 0;
    change();
    EXPECT_EQ(end->Walks, 1);
    const TCabinet& last = *a.CabinetList.back();
    const TPoint3D p = last.AbsolutePosition();
    const double px = space.PixelToMeters();
    EXPECT_DOUBLE_EQ(last.XpixAbs(), p.X / px);
    EXPECT_DOUBLE_EQ(last.YpixAbs(), -p.Y / px);
  }
}

TEST_F(LineArrayTest, AGrownArrayHangsFromItsPickPointAsOneBuiltWhole) {
  auto frame = FrameModel({0, 0.3f, 0.6f, 0.9f});
  frame->PickPoints[2].Y = 0.05f;
  frame->SetFrontTopAnchorPointXm(0.1);
  frame->SetFrontTopAnchorPointYm(0.05);
  frame->SetFrontBotAnchorPointXm(0.3);
  frame->SetFrontBotAnchorPointYm(-0.1);
  const auto light = CabModel(10);  // its centre under the second pick point
  const auto heavy = CabModel(100);
  heavy->SetGravityCenterXm(0.25);  // draws the centre under the third
  const auto hang = [](TCabArray& a) {
    a.SetPositionsInsideArray();
    a.RecalcMechanics();
    const bool moved = a.SetArrayOrigin();
    a.RecalcMechanics();
    return moved;
  };
  const auto build = [&](TOriginType origin, const std::vector<std::shared_ptr<TCabModel>>& cabinets) -> TCabArray& {
    TCabArray& a = NewArray();
    a.SetOriginType(origin);
    a.AddFrame(frame);
    for (const auto& model : cabinets) a.AddCabinet(model, false);
    EXPECT_TRUE(hang(a));
    return a;
  };
  struct TCase {
    const char* name;
    TOriginType origin;
    std::shared_ptr<TCabModel> added;
    bool moves;
    int pick;  // the pick point hung from, from 0
  } cases[] = {{"same fly point", TOriginType::zeaFlyOnePoint, light, false, 1},
               {"fly point moves", TOriginType::zeaFlyOnePoint, heavy, true, 2},
               {"two points: the first, at the frame's origin", TOriginType::zeaFlyTwoPoints, light, false, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCabArray& grown = build(c.origin, {light});
    grown.AddCabinet(c.added, false);
    EXPECT_EQ(hang(grown), c.moves);
    TCabArray& whole = build(c.origin, {light, c.added});
    for (const TCabArray* a : {&grown, &whole}) {
      const auto& q = frame->PickPoints[static_cast<std::size_t>(c.pick)];
      ExpectPoint(a->Item(1)->RotationCenter(), {q.X, -q.Y, q.Z});
      ExpectPoint(a->Item(1)->Position(), {-q.X, q.Y, 0});
    }
    const TMechanicalData& g = grown.MechanicalData;
    const TMechanicalData& w = whole.MechanicalData;
    ExpectPoint(g.GravityCenter, w.GravityCenter);
    EXPECT_FLOAT_EQ(static_cast<float>(g.MostTopPoint), static_cast<float>(w.MostTopPoint));
    EXPECT_FLOAT_EQ(static_cast<float>(g.MostBottomPoint), static_cast<float>(w.MostBottomPoint));
  }
}

}  // namespace
}  // namespace lumira
