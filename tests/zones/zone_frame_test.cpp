// The zone editor frame: the refresher, commits of size, position,
// rotation, trapezium and corners with the hit points held, the name, the
// surface type's panels and the mapping controls.

#include <gtest/gtest.h>

#include <cmath>

#include "document/commit.h"
#include "platform/number_text.h"
#include "model/zone_object.h"
#include "platform/scene3d/render_context.h"
#include "scene/ze_extruded_shape3d.h"
#include "scene/ze_rectangle3d.h"
#include "viewport_tools/arrow_move.h"
#include "viewport_tools/key_commands.h"
#include "zones/vertex_row_presenter.h"
#include "zones/vertex_rows.h"
#include "venue/venue_list.h"
#include "zones_world.h"

namespace lumira::test {
namespace {

// Fixture that can record, at each Changed notification, whether hit-point calculation was on.
class ZoneFrameTest : public ZonesTest {
protected:
  // Records the hit-point switch at every change published.
  void WatchHitPoints() {
    // Stored in a member so recording goes on for the rest of the test.
    watching_ = document.Subscribe([this](const TChange& c) {
      if (c.Kind == TChangeKind::Changed) hitPointsDuringChanges.push_back(project->CalcHitPointEnabled);
    });
  }
  std::vector<bool> hitPointsDuringChanges;

private:
  TSubscription watching_;
};

TEST_F(ZoneFrameTest, SizesAreClampedAndAFailedNumberKeepsTheValue) {
  TMappingZone* zone = Zone();
  TZoneFramePresenter& frame = Frame(*zone);
  // Rows run in order on one zone, so "abc" is judged against the 0.1 left by the row before it.
  const struct {
    const char* Typed;
    const char* Shown;
    float Width;
  } cases[] = {{"300", "250.00", 250}, {"0", "0.10", 0.1f}, {"abc", "0.10", 0.1f}, {"12,5", "12.50", 12.5f}};
  for (const auto& c : cases) {
    Type(frame, "LengthEdit", c.Typed);
    EXPECT_EQ(frame.State().Text("LengthEdit"), c.Shown) << c.Typed;
    EXPECT_FLOAT_EQ(zone->Width(), c.Width) << c.Typed;
  }
}

TEST_F(ZoneFrameTest, GeometryCommitsHoldTheHitPointsAndAnUnchangedTextWritesNothing) {
  TMappingZone* zone = Zone();
  TZoneFramePresenter& frame = Frame(*zone);
  WatchHitPoints();
  // The default length is 10, so "10.00" matches the shown text and publishes nothing.
  Type(frame, "LengthEdit", "10.00");
  EXPECT_TRUE(hitPointsDuringChanges.empty());
  for (const char* control : {"LengthEdit", "DepthEdit", "HeightEdit", "PosXBegin", "RotAngleXEdit"}) {
    // Each of the five commits publishes one change, made while hit points are off.
    Type(frame, control, "2");
  }
  EXPECT_EQ(hitPointsDuringChanges, std::vector<bool>(5, false));
  // Hit points are on again once each commit ends.
  EXPECT_TRUE(project->CalcHitPointEnabled);
  EXPECT_FLOAT_EQ(zone->RotationAngle().X, 2);
  EXPECT_DOUBLE_EQ(zone->XBegin(), 2);
}

TEST_F(ZoneFrameTest, CommitsWaitForTheProjectsEvents) {
  TMappingZone* zone = Zone();
  project->SetEventsEnabled(false);
  // With events off, the typed 20 is dropped and the zone keeps its 10 m.
  Type(Frame(*zone), "LengthEdit", "20");
  EXPECT_FLOAT_EQ(zone->Width(), 10);
  project->SetEventsEnabled(true);
}

TEST_F(ZoneFrameTest, ShowsTheZRotationFolded) {
  TMappingZone* zone = Zone();
  // Committed outside the frame; the frame takes the new angles from the notification.
  lumira::Commit(document, zone, FieldBit::Rotation, [&] { zone->SetRotationAngle({0, 270, 270}); });
  // Z 270 is shown folded as 270 - 360 = -90, while Y keeps 270.
  EXPECT_EQ(Frame(*zone).State().Text("RotAngleZEdit"), "-90.00");
  EXPECT_EQ(Frame(*zone).State().Text("RotAngleYEdit"), "270.00");
}

TEST_F(ZoneFrameTest, StepKeysUseThePositionOrRotationStepAndTwoDecimals) {
  host.posSteps = 0.25f;
  host.rotSteps = 15.0f;
  TMappingZone* zone = Zone();
  TZoneFramePresenter& frame = Frame(*zone);
  // Up adds the position step, 0 + 0.25, shown with three decimals.
  frame.KeyDown("PosXBegin", TFieldKey::Up);
  EXPECT_EQ(frame.State().Text("PosXBegin"), "0.250");
  EXPECT_DOUBLE_EQ(zone->XBegin(), 0.25);
  // Rotation edits step by the rotation step: 0 + 15.
  frame.KeyDown("RotAngleYEdit", TFieldKey::Up);
  EXPECT_EQ(frame.State().Text("RotAngleYEdit"), "15.00");
  EXPECT_FLOAT_EQ(zone->RotationAngle().Y, 15);
  // The length edit steps by the position step too: 10 - 0.25 = 9.75.
  frame.KeyDown("LengthEdit", TFieldKey::Down);
  EXPECT_FLOAT_EQ(zone->Width(), 9.75f);
}

// A rotation edit with the focus shows, through the zone's pivot, the
// axis it turns about: the length (red), the vertical (blue), the depth
// (green).
TEST_F(ZoneFrameTest, RotationEditWithTheFocusShowsItsAxisThroughThePivot) {
  TMappingZone* zone = Zone();
  TZoneFramePresenter& frame = Frame(*zone);
  Type(frame, "PosXBegin", "3");
  // Typed Y 2 lands at scene Y -2, so the pivot is (3, -2, 0).
  Type(frame, "PosYBegin", "2");
  TZeExtrudedShape3D& shape = *ZoneShape(*zone);
  const TPoint3D pivot(3, -2, 0);  // the begin point in the scene: minus the height in Y
  const struct {
    const char* Edit;
    TAlphaColor Color;
    TPoint3D Axis;
  } cases[] = {{"RotAngleXEdit", 0xFFFF0000u, {1, 0, 0}},
               {"RotAngleYEdit", 0xFF0000FFu, {0, 1, 0}},
               {"RotAngleZEdit", 0xFF008000u, {0, 0, 1}}};
  for (const auto& c : cases) {
    // Focusing an edit picks the guide the shape draws on its next render.
    frame.ZoneEnter(c.Edit);
    TRecordingContext context;
    shape.OnRender(shape, context);
    ASSERT_EQ(context.Calls.size(), 1u) << c.Edit;
    const auto& line = context.Calls.front();
    EXPECT_EQ(line.Color, c.Color) << c.Edit;
    // The endpoints are moved into scene space by the line's own matrix before comparing.
    const TPoint3D a = line.Start * line.Matrix, b = line.End * line.Matrix;
    const TPoint3D along = (b - a).Normalize();
    // The unit direction dotted with the expected axis has magnitude 1; abs lets the line run
    // either way.
    EXPECT_NEAR(std::abs(along.X * c.Axis.X + along.Y * c.Axis.Y + along.Z * c.Axis.Z), 1, 1e-4) << c.Edit;
    // The pivot lies on the line (within the guides' small offsets).
    const TPoint3D toPivot = pivot - a;
    // t projects the pivot onto the line; a + along*t is the nearest point on it, which must lie
    // within 0.02 of the pivot.
    const float t = toPivot.X * along.X + toPivot.Y * along.Y + toPivot.Z * along.Z;
    EXPECT_LT((a + along * t - pivot).Length(), 0.02f) << c.Edit;
  }
  // With no edit focused, no guide is drawn.
  frame.ZoneEnter("");
  TRecordingContext none;
  shape.OnRender(shape, none);
  EXPECT_TRUE(none.Calls.empty());
}

TEST_F(ZoneFrameTest, TrapeziumRiseAndTiltFollowEachOtherOnce) {
  // A trapezium 20 long and 10 high.
  TMappingZone* zone = Zone(TSurfaceType::zeaTrapezium, 20, 10);
  TZoneFramePresenter& frame = Frame(*zone);
  // Tilt and rise follow each other: 20 x sin 30 = 10.
  Type(frame, "RotAngleZEdit", "30");
  EXPECT_EQ(frame.State().Text("TrapezHeightEdit"), "10.00");
  EXPECT_NEAR(zone->TrapezHeight(), 10, 1e-4);
  EXPECT_FLOAT_EQ(zone->RotationAngle().Z, 30);
  // A rise below minus the length stays within it; the tilt is defined.
  Type(frame, "TrapezHeightEdit", "-30");
  // -30 clamps to -20, the negative length; asin(-20/20) gives a tilt of -90.
  EXPECT_DOUBLE_EQ(zone->TrapezHeight(), -20);
  EXPECT_EQ(frame.State().Text("TrapezHeightEdit"), "-20.00");
  EXPECT_FLOAT_EQ(zone->RotationAngle().Z, -90);
  EXPECT_EQ(frame.State().Text("RotAngleZEdit"), "-90.00");
}

// The trapezium's height edit with the focus shows the rise: a vertical
// red line as long as the rise, where the tilted length ends over the
// floor, from the listening height of the begin point towards the far end.
TEST_F(ZoneFrameTest, TrapeziumHeightEditWithTheFocusShowsTheRiseWhereTheLengthEnds) {
  TMappingZone* zone = Zone(TSurfaceType::zeaTrapezium, 20, 10);
  TZoneFramePresenter& frame = Frame(*zone);
  Type(frame, "PosYBegin", "2");
  // A rise of 10 over a length of 20 gives the 30-degree tilt asserted next.
  Type(frame, "TrapezHeightEdit", "10");
  ASSERT_FLOAT_EQ(zone->RotationAngle().Z, 30);
  TZeExtrudedShape3D& shape = *ZoneShape(*zone);
  frame.ZoneEnter("TrapezHeightEdit");
  TRecordingContext context;
  shape.OnRender(shape, context);
  ASSERT_EQ(context.Calls.size(), 1u);
  const auto& line = context.Calls.front();
  EXPECT_EQ(line.Color, 0xFFFF0000u);
  const TPoint3D a = line.Start * line.Matrix, b = line.End * line.Matrix;
  // The line stands at the horizontal run of the tilted length: sqrt(20² - 10²) = sqrt(300), about
  // 17.32.
  EXPECT_NEAR(a.X, std::sqrt(400.0 - 100.0), 1e-3);
  // Same X and Z at both ends, so the line is vertical.
  EXPECT_NEAR(b.X, a.X, 1e-4);
  EXPECT_NEAR(b.Z, a.Z, 1e-4);
  // It starts at the begin point's height 2 plus the listening level, negated as scene Y is.
  EXPECT_NEAR(a.Y, -(2 + zone->ListenLevel()), 1e-4);
  // As high as the far end of the tilted length rises over its start.
  const TPoint3D start = TPoint3D(-10, 0, 0) * shape.AbsoluteMatrix();
  const TPoint3D end = TPoint3D(10, 0, 0) * shape.AbsoluteMatrix();
  EXPECT_NEAR(b.Y - a.Y, end.Y - start.Y, 1e-3);
  EXPECT_NEAR(std::abs(b.Y - a.Y), 10, 1e-3);
  // Another zone kind shows nothing for it.
  TMappingZone* rectangle = Zone();
  Frame(*rectangle).ZoneEnter("TrapezHeightEdit");
  TRecordingContext none;
  ZoneShape(*rectangle)->OnRender(*ZoneShape(*rectangle), none);
  EXPECT_TRUE(none.Calls.empty());
}

TEST_F(ZoneFrameTest, CornerRadiusPartnerGivesWay) {
  TMappingZone* zone = Zone();  // 10 m long
  TZoneFramePresenter& frame = Frame(*zone);
  // TR radius 4 is set directly before the top-left corner is switched on.
  lumira::Commit(document, zone, FieldBit::Size, [&] { zone->TRXRadius = 4; });
  frame.Clicked("TLCheckBox", true);
  EXPECT_TRUE(zone->CornerTopLeft);
  // TL 8 on a 10 m edge leaves TR 10 - 8 = 2.
  Type(frame, "XTLNumberBox", "8");
  EXPECT_DOUBLE_EQ(zone->TLXRadius, 8);
  EXPECT_DOUBLE_EQ(zone->TRXRadius, 2);
  // 12 clamps to the edge length 10 and pushes TR to 0, which its box then shows as 0.00.
  Type(frame, "XTLNumberBox", "12");
  EXPECT_DOUBLE_EQ(zone->TLXRadius, 10);
  EXPECT_DOUBLE_EQ(zone->TRXRadius, 0);
  EXPECT_EQ(frame.State().Text("XTRNumberBox"), "0.00");
  // Passing through the partner's box leaves its 0 alone (below the range
  // a typed radius is clamped into).
  Type(frame, "XTRNumberBox", "0.00");
  EXPECT_DOUBLE_EQ(zone->TRXRadius, 0);
  EXPECT_DOUBLE_EQ(zone->TLXRadius, 10);
  // The rectangle shape has the corner that the check box turned on.
  auto* shape = dynamic_cast<TZeRectangle3D*>(ZoneShape(*zone));
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->Corners().Contains(TCorner::TopLeft));
  // Index 0 of the corner type combo is Round.
  frame.IndexChosen("TLCornerTypeCB", 0);
  EXPECT_EQ(zone->TLCornerType, TCornerType::Round);
}

TEST_F(ZoneFrameTest, MovingAPolygonShiftsItsVerticesAsTheViewSays) {
  // The points sit at Z 0.05 so the top-view move below can be checked as 0.05 + 1.
  TMappingZone* zone = Polygon({{0, 0, 0.05f}, {4, 0, 0.05f}, {4, 2, 0.05f}});
  TZoneFramePresenter& frame = Frame(*zone);
  // A row presenter taken before the edits; it must show later vertex changes.
  const std::shared_ptr<TVertexRowPresenter> second = frame.VertexRows().Row(1);
  project->SetViewType(TViewType::zeaSideView);
  // In side view, +1 on Y begin moves the vertices down in scene Y: vertex 1 goes from 0 to -1.
  Type(frame, "PosYBegin", FormatNumber(zone->YBegin() + 1, "0.000"));
  EXPECT_FLOAT_EQ(zone->PolygonPoints[1].Y, -1);
  project->SetViewType(TViewType::zeaTopView);
  // In top view the same edit moves the vertices in Z: 0.05 + 1 = 1.05, which the row shows too.
  Type(frame, "PosYBegin", FormatNumber(zone->YBegin() + 1, "0.000"));
  EXPECT_FLOAT_EQ(zone->PolygonPoints[1].Z, 1.05f);
  EXPECT_EQ(second->State().Text("ZBox"), "1.05");
}

TEST_F(ZoneFrameTest, RenamedZoneRenamesItsTabAndListItem) {
  TMappingZone* zone = Zone();
  TFakeVenueListView view;
  // The list is filled with all zones before the rename, so the rename must reach an existing
  // item.
  TVenueList list(document, tabs, view);
  list.ListAllZonesActionExecute();
  TZoneFramePresenter& frame = Frame(*zone);
  frame.TextEdited("ZoneNameEdit", "Stalls");
  // The name is committed on Enter.
  frame.KeyDown("ZoneNameEdit", TFieldKey::Enter);
  EXPECT_EQ(zone->Name, "Stalls");
  // The tab and the list item both use the form "Zone 1 : <name>".
  EXPECT_EQ(tabs.At(0).Text, "Zone 1 : Stalls");
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].Text, "Zone 1 : Stalls");
  EXPECT_TRUE(document.IsProjectModified());
}

TEST_F(ZoneFrameTest, SurfaceTypeShowsItsPanels) {
  const struct {
    TSurfaceType Type;
    bool Corners, Rect, Trapezium, Points, Mapping;
  } cases[] = {{TSurfaceType::zeaRectangle, true, true, false, false, true},
               {TSurfaceType::zeaTrapezium, false, false, true, false, true},
               {TSurfaceType::zeaPolygon, false, true, false, true, true},
               {TSurfaceType::zeaPicture, false, true, false, false, false}};
  for (const auto& c : cases) {
    // Polygons need points; the other kinds are made by type alone.
    TMappingZone* zone = c.Type == TSurfaceType::zeaPolygon ? Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}) : Zone(c.Type);
    const TFrameState& s = Frame(*zone).State();
    EXPECT_EQ(*s["LayoutCorners"].Visible, c.Corners);
    EXPECT_EQ(*s["DimmenGroupBox"].Visible, c.Rect);
    EXPECT_EQ(*s["DimmenTrapezGroupBox"].Visible, c.Trapezium);
    EXPECT_EQ(*s["LayoutPoints"].Visible, c.Points);
    // A control with no visibility set counts as visible; of these four kinds only picture zones
    // hide the mapping sides.
    EXPECT_EQ(s["MappingSidesCB"].Visible.value_or(true), c.Mapping);
    EXPECT_EQ(s.Text("TypeLabel"), SurfaceTypeText(c.Type));
    // The active switch is hidden for every kind in the table.
    EXPECT_FALSE(*s["ZoneActiveSwitch"].Visible);
  }
}

TEST_F(ZoneFrameTest, MappingSwitchesTheListeningHeightAndTheColourButton) {
  TMappingZone* zone = Zone();
  // The level is set before mapping changes, so 1.5 is what comes back when mapping is on again.
  zone->SetListenLevel(1.5f);
  Select({zone});
  TZoneFramePresenter& frame = Frame(*zone);
  // Index 0 is no map: listening height disabled, colour button enabled, and the shape's listening
  // offset 0.
  frame.IndexChosen("MappingSidesCB", 0);
  frame.PopupClosed("MappingSidesCB");
  EXPECT_EQ(zone->MappingSides(), TMappingSides::zeaNoSPLMap);
  EXPECT_FALSE(*frame.State()["AudienceLevelNB"].Enabled);
  EXPECT_TRUE(*frame.State()["SetColorButton"].Enabled);
  EXPECT_FLOAT_EQ(ZoneShape(*zone)->ListeningOffset(), 0);
  // Index 1 maps again: the controls swap back and the offset returns to the zone's 1.5.
  frame.IndexChosen("MappingSidesCB", 1);
  frame.PopupClosed("MappingSidesCB");
  EXPECT_TRUE(*frame.State()["AudienceLevelNB"].Enabled);
  EXPECT_FALSE(*frame.State()["SetColorButton"].Enabled);
  EXPECT_FLOAT_EQ(ZoneShape(*zone)->ListeningOffset(), 1.5f);
}

TEST_F(ZoneFrameTest, ListeningHeightIsClampedAndHandedToTheSelection) {
  TMappingZone* zone = Zone();
  TMappingZone* other = Zone();
  Select({zone, other});
  // 12 clamps to the maximum 9, shown with one decimal, and goes to every selected zone.
  Type(Frame(*zone), "AudienceLevelNB", "12");
  EXPECT_EQ(Frame(*zone).State().Text("AudienceLevelNB"), "9.0");
  EXPECT_FLOAT_EQ(zone->ListenLevel(), 9);
  EXPECT_FLOAT_EQ(other->ListenLevel(), 9);
  EXPECT_EQ(Frame(*other).State().Text("AudienceLevelNB"), "9.0");
  // The same text again still goes to a selected zone that differs.
  other->SetListenLevel(2);
  // The text equals what this frame shows, yet the other zone holds 2, so it is still sent.
  Type(Frame(*zone), "AudienceLevelNB", "9.0");
  EXPECT_FLOAT_EQ(other->ListenLevel(), 9);
}

TEST_F(ZoneFrameTest, TextureSidesSetTheShapesMaterials) {
  TMappingZone* zone = Zone();
  Select({zone});
  TZoneFramePresenter& frame = Frame(*zone);
  frame.Clicked("TexShaftCB", true);
  frame.Clicked("TexBotCB", true);
  frame.Clicked("TexTopCB", false);
  // Shaft on, bottom on and top off give the Back and Shaft sides.
  EXPECT_EQ(zone->TextureSides(), TExtrudedShapeSides({TExtrudedShapeSide::Back, TExtrudedShapeSide::Shaft}));
  const TZeExtrudedShape3D& shape = *ZoneShape(*zone);
  // With no top side textured, the floor uses the shared no-map material; the shaft uses the
  // zone's own material.
  EXPECT_EQ(shape.MaterialFloorSource(), &zones.Materials().NoMapMaterial);
  EXPECT_EQ(shape.MaterialShaftSource(), &zone->TopFloorMaterial);
  // The shape follows a thicker zone, whoever made it so.
  lumira::Commit(document, zone, FieldBit::Size, [&] { zone->SetHeight(0.2f); });
  // After a commit that only thickens the zone, the back material comes from the zone as well.
  EXPECT_EQ(shape.MaterialBackSource(), &zone->TopFloorMaterial);
}

// The frame and the 3D object follow the zone whoever moves it: after an
// arrow move the frame shows the new place, so leaving its position edit
// writes nothing back; a change committed elsewhere moves and sizes the
// shape.
TEST_F(ZoneFrameTest, AChangeMadeOutsideTheFrameShowsInItAndInTheShape) {
  TMappingZone* zone = Zone();
  TZoneFramePresenter& frame = Frame(*zone);
  Select({zone});
  const float x = zone->XBegin();
  // Moves the selection 0.5 to the right in top view, outside the frame.
  ASSERT_TRUE(MoveSelectionByArrow(document, TViewType::zeaTopView, vk::Right, 0.5, {}));
  ASSERT_FLOAT_EQ(zone->XBegin(), x + 0.5f);
  // The frame refreshed from the move's notification, so its text already holds the new X.
  EXPECT_EQ(frame.State().Text("PosXBegin"), FormatNumber(zone->XBegin(), "0.000"));
  // Leaving the edit finds nothing new to write back.
  frame.FocusLeft("PosXBegin");
  EXPECT_FLOAT_EQ(zone->XBegin(), x + 0.5f);

  lumira::Commit(document, zone, FieldBit::Position | FieldBit::Size, [&] {
    zone->SetXYZBegin({3, -1, 2});
    zone->SetWidth(4);
  });
  // Position is shown with three decimals, length with two.
  EXPECT_EQ(frame.State().Text("PosZBegin"), FormatNumber(2, "0.000"));
  EXPECT_EQ(frame.State().Text("LengthEdit"), FormatNumber(4, "0.00"));
  // The graphical object gets scene Y negated: begin Y -1 becomes 1.
  EXPECT_EQ(zone->GraphicalObject->Position(), (TPoint3D{3, 1, 2}));
  EXPECT_FLOAT_EQ(ZoneShape(*zone)->Width(), 4);
}

}  // namespace
}  // namespace lumira::test
