// The rubber band of the flat views: the box rule, live selection of the
// visible objects whose reference point is inside, the start and move
// conditions and the end of a band.
#include "viewport_tools/area_selection.h"

#include <gtest/gtest.h>

#include <numbers>

#include "document/document_fixture.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

constexpr TShiftState kBand = TShift::ssLeft | TShift::ssCtrl | TShift::ssShift;

TEST(AreaBox, ClosedAtTheLowFacesOpenAtTheHighFaces) {
  const TBoundingBox box({0, 0, 0}, {1, 1, 1});
  const struct {
    TPoint3D P;
    bool Inside;
  } cases[] = {{{0, 0, 0}, true},          {{0.5f, 0.5f, 0.9999f}, true}, {{1, 0.5f, 0.5f}, false},
               {{0.5f, 1, 0.5f}, false},   {{0.5f, 0.5f, 1}, false},      {{-0.0001f, 0.5f, 0.5f}, false},
               {{0.5f, 0.5f, 0.5f}, true}};
  for (const auto& c : cases) EXPECT_EQ(IsPointInBox(box, c.P), c.Inside) << c.P.X << " " << c.P.Y << " " << c.P.Z;
}

class AreaSelection : public DocumentFixture {
protected:
  AreaSelection() { selection.SetView(view); }
  TCabinet* CabinetAt(float x, float z) {
    return project->AddCabinet(CabModel(), {x, -1, z}, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  }
  std::vector<TZeControl3D*> Members() { return selection.SelectedObjList().Snapshot(); }
  // A band in the top view from (x0, z0) to (x1, z1) on the floor.
  void TopBand(float x0, float z0, float x1, float z1) {
    ASSERT_TRUE(area.Start(kBand, false, TViewType::zeaTopView, {x0, 0, z0}, top));
    area.Move(kBand, TViewType::zeaTopView, {x1, 0, z1}, top);
  }

  // The window: its repaints and the rows it brought into view.
  struct THost : IAreaSelectionHost {
    void ScrollToCabinetRow(TCabinet& cabinet) override { scrolled.push_back(&cabinet); }
    void Repaint() override { ++repaints; }
    std::vector<TCabinet*> scrolled;
    int repaints = 0;
  };

  const TMatrix3D top = TMatrix3D::CreateRotationX(std::numbers::pi_v<float> / 2);
  test::TRecordingCommands commands;
  test::TRecordingSelectionView view;
  TSelection selection{document, commands};
  THost host;
  TAreaSelection area{document, selection, host};
};

TEST_F(AreaSelection, TopViewBandSelectsWhatItCoversLiveAndEndsInTheDefaultState) {
  TCabinet* a = CabinetAt(1, 1);
  TCabinet* b = CabinetAt(2, 3);
  TCabinet* c = CabinetAt(6, 1);
  selection.Append(*c);
  int listChanges = 0;
  const TSubscription listening =
      document.SubscribeKind(TChangeKind::ListChanged, [&listChanges](const TChange&) { ++listChanges; });
  TopBand(0, 0, 4, 4);
  // Live: the band reaches every height, and the object outside leaves;
  // the views hear the whole band once, when it ends.
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{a, b}));
  EXPECT_EQ(listChanges, 0);
  EXPECT_TRUE(a->IsObjectSelected() && b->IsObjectSelected());
  EXPECT_FALSE(c->IsObjectSelected());
  EXPECT_LE(area.MouseSelectionBox().Bounding.Min.Y, -899.0f);
  EXPECT_GE(area.MouseSelectionBox().Bounding.Max.Y, 899.0f);
  // Shrinking the band lets the far cabinet go again.
  area.Move(kBand, TViewType::zeaTopView, {1.5f, 0, 1.5f}, top);
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{a}));
  EXPECT_FALSE(b->IsObjectSelected());
  area.Move(kBand, TViewType::zeaTopView, {4, 0, 4}, top);
  EXPECT_EQ(view.Status, "1 Objects Selected, 1 Cabinets");
  EXPECT_TRUE(area.End());
  EXPECT_FALSE(area.Active());
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{a, b}));
  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(view.Status, "2 Objects Selected, 2 Cabinets");
  EXPECT_EQ(area.MouseSelectionBox().Bounding, TBoundingBox());
  EXPECT_GE(host.repaints, 4);
  EXPECT_EQ(host.scrolled, (std::vector<TCabinet*>{a, b, b}));
  EXPECT_FALSE(area.End());
}

TEST_F(AreaSelection, HiddenObjectsKeepTheirState) {
  TCabinet* hiddenSelected = CabinetAt(9, 9);
  TCabinet* hiddenInside = CabinetAt(1, 1);
  TCabinet* shown = CabinetAt(2, 2);
  selection.Append(*hiddenSelected);
  hiddenSelected->SetVisible(false);
  hiddenInside->SetVisible(false);
  TopBand(0, 0, 4, 4);
  area.End();
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{hiddenSelected, shown}));
  EXPECT_TRUE(hiddenSelected->IsObjectSelected());
  EXPECT_FALSE(hiddenInside->IsObjectSelected());
}

TEST_F(AreaSelection, AZoneIsTestedWithItsHeightTurnedToTheScenes) {
  TMappingZone* zone = Zone();
  zone->SetYBegin(2);
  const TPoint3D p = zone->Position();
  ASSERT_EQ(p.Y, 2.0f);
  const TMatrix3D side = TMatrix3D::Identity();
  // The side view's band reaches along the depth; it spans the scene's
  // heights -3..-1 around the zone's -2.
  ASSERT_TRUE(area.Start(kBand, false, TViewType::zeaSideView, {p.X - 1, -3, 0}, side));
  area.Move(kBand, TViewType::zeaSideView, {p.X + 1, -1, 0}, side);
  EXPECT_TRUE(zone->IsObjectSelected());
  // Its own position (height +2) is not what is tested.
  area.SelectObjectsInArea(TBoundingBox({p.X - 1, 1, -1}, {p.X + 1, 3, 1}));
  EXPECT_FALSE(zone->IsObjectSelected());
}

TEST_F(AreaSelection, StartsOnlyInFlatViewsWithAllThreeHeldAndNotWhilePlacing) {
  EXPECT_FALSE(area.Start(kBand, false, TViewType::zeaThreeDView, {}, top));
  EXPECT_FALSE(area.Start(TShift::ssLeft | TShift::ssCtrl, false, TViewType::zeaTopView, {}, top));
  EXPECT_FALSE(area.Start(TShift::ssCtrl | TShift::ssShift, false, TViewType::zeaTopView, {}, top));
  EXPECT_FALSE(area.Start(kBand, true, TViewType::zeaTopView, {}, top));
  EXPECT_FALSE(area.Active());
  EXPECT_TRUE(area.Start(kBand, false, TViewType::zeaFrontView, {}, TMatrix3D::CreateRotationY(1.5707964f)));
  // The front view's band reaches along the length.
  EXPECT_NEAR(std::abs(area.MouseSelectionBox().FirstPoint().X), 900.0f, 1e-3);
}

TEST_F(AreaSelection, AMoveWithoutAllThreeHeldChangesNothing) {
  TCabinet* a = CabinetAt(1, 1);
  TopBand(0, 0, 0.5f, 0.5f);
  ASSERT_FALSE(a->IsObjectSelected());
  const TBoundingBox before = area.MouseSelectionBox().Bounding;
  for (TShiftState shift : {TShift::ssLeft | TShift::ssCtrl, TShift::ssLeft | TShift::ssShift,
                            TShift::ssCtrl | TShift::ssShift})
    area.Move(shift, TViewType::zeaTopView, {4, 0, 4}, top);
  EXPECT_EQ(area.MouseSelectionBox().Bounding, before);
  EXPECT_FALSE(a->IsObjectSelected());
  EXPECT_TRUE(Members().empty());
}

}  // namespace
}  // namespace lumira
