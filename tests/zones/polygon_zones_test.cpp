// Polygon zones: an outline drawn on an input plane becomes a zone lying
// where it was drawn, counter-clockwise; a typed vertex brings the zone
// into its plane again, renumbering the rows when the order turned; and
// the vertex rows show and pass their vertex.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/number_text.h"
#include "model/zone_object.h"
#include "platform/scene3d/render_context.h"
#include "scene/ze_draw_path3d.h"
#include "zones/vertex_row_presenter.h"
#include "zones/vertex_rows.h"
#include "zones_world.h"

namespace lumira::test {
namespace {

// A scene point as the outline tool keeps it: in the input plane's frame.
TPoint3D InPlaneFrame(const TPoint3D& p) { return {p.X, -p.Z, p.Y}; }

std::vector<TPoint3D> Drawn(const std::vector<TPoint3D>& scene) {
  std::vector<TPoint3D> points;
  for (const TPoint3D& p : scene) points.push_back(InPlaneFrame(p));
  return points;
}

// Twice the signed area of the zone's outline in its own plane.
double SignedArea(const std::vector<TPoint3D>& v) {
  double sum = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const TPoint3D& a = v[i];
    const TPoint3D& b = v[(i + 1) % v.size()];
    sum += double(a.X) * b.Y - double(b.X) * a.Y;
  }
  return sum;
}

// Five clicks, clockwise as the top view shows them (X right, Z down).
const std::vector<TPoint3D> kFloorClicks{{1, 0, 1}, {6, 0, 1}, {7, 0, 4}, {4, 0, 6}, {0, 0, 4}};

TEST_F(ZonesTest, FiveClicksMakeACounterClockwisePolygonZoneSelectedAlone) {
  TMappingZone* other = Zone();
  Select({other});
  TMappingZone* zone = zones.FinishDrawnSurface(Drawn(kFloorClicks), {0, 0, 0});
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->SurfaceType, TSurfaceType::zeaPolygon);
  EXPECT_EQ(zone->Name, "No Name");
  EXPECT_FLOAT_EQ(zone->Height(), 0.1f);
  EXPECT_FLOAT_EQ(zone->ListenLevel(), 0.0f);
  EXPECT_EQ(zone->MappingSides(), TMappingSides::zeaSPLOneSide);
  EXPECT_EQ(document.SelectedObjList().Snapshot(), std::vector<TZeControl3D*>{zone});
  EXPECT_FALSE(other->IsObjectSelected());
  ASSERT_EQ(zone->NPolygonPoints(), 5);
  EXPECT_GT(SignedArea(zone->PolygonPoints), 0);
  // The first click stays first.
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].X, 1);
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].Y, -1);
  EXPECT_FLOAT_EQ(zone->Width(), 7);
  EXPECT_FLOAT_EQ(zone->Depth(), 5);
  EXPECT_EQ(Frame(*zone).VertexRows().Count(), 5);
  EXPECT_TRUE(project->CalcHitPointEnabled);
}

TEST_F(ZonesTest, TwoPointsMakeNoZone) {
  EXPECT_EQ(zones.FinishDrawnSurface(Drawn({{0, 0, 0}, {1, 0, 0}}), {0, 0, 0}), nullptr);
  EXPECT_EQ(zones.FinishDrawnSurface(Drawn({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), {0, 0, 0}), nullptr);
  EXPECT_EQ(project->NMappingZones(), 0);
}

// The zone's 3D object has its corners where the user clicked, on each of
// the three input planes (the zone lies a little in front of the plane).
TEST_F(ZonesTest, DrawnZoneLiesWhereItsOutlineWasClicked) {
  struct Case {
    const char* Plane;
    TPoint3D Rotation;
    std::vector<TPoint3D> Clicks;
    int Across;  // the scene axis across the plane
  };
  const Case cases[] = {
      {"InputTop", {0, 0, 0}, kFloorClicks, 1},
      {"InputSide", {90, 0, 0}, {{1, -1, 0}, {6, -1, 0}, {7, -4, 0}, {4, -6, 0}, {0, -4, 0}}, 2},
      {"InputFront", {90, 90, 0}, {{0, -1, 1}, {0, -1, 6}, {0, -4, 7}, {0, -6, 4}, {0, -4, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Plane);
    TMappingZone* zone = zones.FinishDrawnSurface(Drawn(c.Clicks), c.Rotation);
    ASSERT_NE(zone, nullptr);
    const TZeExtrudedShape3D& shape = *ZoneShape(*zone);
    const std::size_t n = c.Clicks.size();
    ASSERT_EQ(shape.Outline().size(), n + 1);
    std::vector<TPoint3D> corners;
    for (std::size_t i = 0; i < n; ++i) corners.push_back(shape.LocalToAbsolute({shape.Outline()[i].X, shape.Outline()[i].Y, 0}));
    for (const TPoint3D& click : c.Clicks) {
      const auto at = std::find_if(corners.begin(), corners.end(), [&](const TPoint3D& p) {
        for (int axis = 0; axis < 3; ++axis) {
          const float d = (&p.X)[axis] - (&click.X)[axis];
          if (axis == c.Across ? std::abs(d) > 0.2f : std::abs(d) > 1e-3f) return false;
        }
        return true;
      });
      EXPECT_NE(at, corners.end()) << click.X << " " << click.Y << " " << click.Z;
    }
  }
}

TEST_F(ZonesTest, TypedVertexBringsTheZoneIntoItsPlaneAndRenumbersTheRows) {
  TMappingZone* zone = Polygon({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
  TZoneFramePresenter& frame = Frame(*zone);
  std::vector<std::shared_ptr<TVertexRowPresenter>> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(frame.VertexRows().Row(i));
  // Vertex 2 moved across: the first, second and last points now turn
  // clockwise, so the order turns.
  zones.ChangePolygonPoints(*zone, 2, -3, 5, 0);
  EXPECT_TRUE(project->CalcHitPointEnabled);
  std::vector<int> numbers;
  for (const auto& row : rows) numbers.push_back(row->pointID());
  EXPECT_EQ(numbers, (std::vector<int>{1, 4, 3, 2}));
  // The begin point: the left edge of the new bounds at their centre line.
  EXPECT_FLOAT_EQ(zone->Width(), 7);
  EXPECT_FLOAT_EQ(zone->Depth(), 5);
  EXPECT_NEAR(zone->XBegin(), -3, 1e-6);
  EXPECT_NEAR(zone->ZBegin(), -2.5, 1e-6);
  EXPECT_EQ(frame.State().Text("LengthEdit"), "7.00");
  EXPECT_EQ(frame.State().Text("DepthEdit"), "5.00");
  EXPECT_EQ(frame.State().Text("PosZBegin"), "-2.500");
  // Each row shows the vertex of its number.
  for (const auto& row : rows) {
    const TPoint3D& v = zone->PolygonPoints[std::size_t(row->pointID() - 1)];
    EXPECT_EQ(row->State().Text("XBox"), FormatGeneral(v.X));
  }
}

// An outline of thousands of vertices makes a presenter only for a row
// asked for (the rows in sight), one per row for as long as it is held;
// each shows its row's vertex and types into it, and a held row follows
// the order the rows took after the outline turned.
TEST_F(ZonesTest, VertexRowsMakePresentersForTheRowsAskedForOnly) {
  TMappingZone* zone = Outline(3000);
  TVertexRows& rows = Frame(*zone).VertexRows();
  ASSERT_EQ(rows.Count(), 3000);
  const std::shared_ptr<TVertexRowPresenter> last = rows.Row(2999);
  EXPECT_EQ(last->State().Text("NCabLabel"), "3000");
  EXPECT_EQ(last->State().Text("XBox"), FormatNumber(zone->PolygonPoints[2999].X, kSinglePattern));
  EXPECT_EQ(rows.Row(2999), last) << "a second presenter for a held row";
  const std::weak_ptr<TVertexRowPresenter> letGo = rows.Row(10);
  EXPECT_TRUE(letGo.expired()) << "a row no one holds kept its presenter";

  const std::shared_ptr<TVertexRowPresenter> middle = rows.Row(500);
  Type(*middle, "XBox", "5");
  EXPECT_FLOAT_EQ(zone->PolygonPoints[500].X, 5);
  Frame(*zone).RenumberRowsReversed();
  EXPECT_EQ(middle->pointID(), 3000 + 2 - 501);
  EXPECT_EQ((std::vector<int>{rows.Row(0)->pointID(), rows.Row(1)->pointID(), rows.Row(2)->pointID()}),
            (std::vector<int>{1, 3000, 2999}));
}

TEST_F(ZonesTest, VertexNumberOutsideTheOutlineMovesNothing) {
  const std::vector<TPoint3D> square{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
  TMappingZone* zone = Polygon(square);
  for (const int id : {0, -1, 5}) {
    zones.ChangePolygonPoints(*zone, id, 9, 9, 9);
    for (std::size_t i = 0; i < square.size(); ++i) {
      EXPECT_FLOAT_EQ(zone->PolygonPoints[i].X, square[i].X) << id;
      EXPECT_FLOAT_EQ(zone->PolygonPoints[i].Y, square[i].Y) << id;
    }
  }
}

class VertexRowTest : public ZonesTest {
protected:
  void SetUp() override {
    zone = Polygon({{1.5f, -2.5f, 0.25f}, {4, 0, 0.25f}, {4, 2, 0.25f}});
    row = Frame(*zone).VertexRows().Row(0);
    host.posSteps = 0.1f;
  }
  TMappingZone* zone = nullptr;
  std::shared_ptr<TVertexRowPresenter> row;
};

TEST_F(VertexRowTest, ShowsTheHeightAsMinusY) {
  EXPECT_EQ(row->State().Text("NCabLabel"), "1");
  EXPECT_EQ(row->State().Text("XBox"), "1.5");
  EXPECT_EQ(row->State().Text("YBox"), "2.5");
  EXPECT_EQ(row->State().Text("ZBox"), "0.25");
  EXPECT_FALSE(*row->State()["ZBox"].Enabled);
}

TEST_F(VertexRowTest, TypedHeightIsStoredAsMinusY) {
  Type(*row, "YBox", "3");
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].Y, -3);
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].X, 1.5f);
}

// One box typed: that coordinate takes the typed value as parsed (to the
// single the file keeps), the others keep their stored value to the last
// bit, and every box shows its coordinate in the shortest form that reads
// back as the stored single.
TEST_F(VertexRowTest, ATypedBoxChangesOnlyItsOwnCoordinate) {
  const TPoint3D stored{1.23456f, -7.1479f, 0.3333f};
  struct TCase {
    const char* Box;
    const char* Typed;
    TPoint3D Expected;
    std::array<const char*, 3> Shown;
  };
  const TCase cases[] = {
      {"XBox", "10", {10, stored.Y, stored.Z}, {"10", "7.1479", "0.3333"}},
      {"YBox", "3", {stored.X, -3, stored.Z}, {"1.23456", "3", "0.3333"}},
      {"YBox", "2,5", {stored.X, -2.5f, stored.Z}, {"1.23456", "2.5", "0.3333"}},
      {"XBox", "4.0625", {4.0625f, stored.Y, stored.Z}, {"4.0625", "7.1479", "0.3333"}},
      {"YBox", "8.123456", {stored.X, -8.123456f, stored.Z}, {"1.23456", "8.123456", "0.3333"}},
      {"XBox", "-3.14159265", {-3.14159265f, stored.Y, stored.Z}, {"-3.1415927", "7.1479", "0.3333"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Box) + " " + c.Typed);
    zone->PolygonPoints[0] = stored;
    row->UpdatePoint();
    Type(*row, c.Box, c.Typed);
    const TPoint3D& v = zone->PolygonPoints[0];
    EXPECT_EQ(v.X, c.Expected.X);
    EXPECT_EQ(v.Y, c.Expected.Y);
    EXPECT_EQ(v.Z, c.Expected.Z);
    EXPECT_EQ(row->State().Text("XBox"), c.Shown[0]);
    EXPECT_EQ(row->State().Text("YBox"), c.Shown[1]);
    EXPECT_EQ(row->State().Text("ZBox"), c.Shown[2]);
  }
}

// A typed vertex that widens the outline leaves every other vertex as it
// was, to the last bit: the zone's new size is the outline's own bounds,
// which once rescaled the vertices between by a single's rounding.
TEST_F(ZonesTest, ATypedVertexMovesNoOtherVertex) {
  TMappingZone* zone = Polygon({{0, -1.1f, 0.25f}, {-4, -0.3f, 0.25f}, {-6, -6, 0.25f}, {-3, -0.8f, 0.25f},
                                {1, -3.4f, 0.25f}});
  const std::vector<TPoint3D> before = zone->PolygonPoints;
  const std::shared_ptr<TVertexRowPresenter> third = Frame(*zone).VertexRows().Row(2);
  Type(*third, "YBox", "8.123456");
  ASSERT_EQ(third->pointID(), 3);  // the order stays
  const std::vector<TPoint3D>& after = zone->PolygonPoints;
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    const TPoint3D expected = i == 2 ? TPoint3D{-6, -8.123456f, 0.25f} : before[i];
    EXPECT_EQ(std::memcmp(&after[i], &expected, sizeof(TPoint3D)), 0) << "vertex " << i + 1 << ": " << after[i].Y;
  }
  EXPECT_EQ(third->State().Text("YBox"), "8.123456");
  EXPECT_FLOAT_EQ(zone->Depth(), 8.123456f - 0.3f);
}

TEST_F(VertexRowTest, UpStepsByThePositionStep) {
  row->KeyDown("XBox", TFieldKey::Up);
  EXPECT_FLOAT_EQ(zone->PolygonPoints[0].X, 1.6f);
}

TEST_F(VertexRowTest, EnteringMarksTheVertexAndLeavingUnchangedMovesNothing) {
  const std::shared_ptr<TVertexRowPresenter> third = Frame(*zone).VertexRows().Row(2);
  third->XBoxEnter();
  EXPECT_EQ(zone->EditingPointID, 2);
  int changes = 0;
  const TSubscription counting = document.Subscribe([&](const TChange& c) { changes += c.Kind == TChangeKind::Changed; });
  third->FocusLeft("XBox");
  EXPECT_EQ(zone->EditingPointID, -1);
  EXPECT_EQ(changes, 0);
}

// The surface marks, over its meshes, its pivot while selected, the
// highlight in its layer's colour, and the vertex a row is editing on the
// corner of the drawn surface that vertex makes.
TEST_F(VertexRowTest, SurfaceMarksItsPivotItsHighlightAndTheVertexBeingTyped) {
  TZeExtrudedShape3D& shape = *ZoneShape(*zone);
  const auto drawn = [&] {
    TRecordingContext context;
    shape.OnRender(shape, context);
    return context.Calls;
  };
  EXPECT_TRUE(drawn().empty());
  Select({zone});
  EXPECT_EQ(drawn().size(), 1u);  // the pivot
  document.SetHighLight(zone);
  const auto lit = drawn();
  ASSERT_EQ(lit.size(), 4u);  // and the front, walls and back again
  const auto& highLight = dynamic_cast<const TLightMaterialSource&>(*lit.back().Material);
  EXPECT_EQ(highLight.Diffuse(), zone->MyLayer()->Color);
  document.HighLightOFF();

  Frame(*zone).VertexRows().Row(2)->XBoxEnter();
  const auto marked = drawn();
  ASSERT_EQ(marked.size(), 2u);
  // The marker cube's centre, in the shape's frame, is a corner of the front face.
  const TPoint3D centre = TPoint3D(0, 0, 0) * marked.back().Matrix;
  const auto front = shape.FrontMesh().Vertices();
  EXPECT_TRUE(std::any_of(front.begin(), front.end(), [&](const TMeshVertex& v) {
    return std::abs(v.Position.X - centre.X) < 1e-4f && std::abs(v.Position.Y - centre.Y) < 1e-4f;
  }));
  // The third vertex (4, 2) lies 1.25 right of and 2.25 above the outline's centre.
  EXPECT_NEAR(centre.X, 1.25f, 1e-4f);
  EXPECT_NEAR(centre.Y, 2.25f, 1e-4f);
}

// The row finds its vertex by number, so it follows the zone's list even
// when that list is made anew.
TEST_F(VertexRowTest, RowFollowsAListMadeAnew) {
  std::vector<TPoint3D> moved = zone->PolygonPoints;
  moved[0].X = 7;
  moved.reserve(moved.capacity() * 4);
  zone->PolygonPoints = std::move(moved);
  row->UpdatePoint();
  EXPECT_EQ(row->State().Text("XBox"), "7");
  zone->PolygonPoints.clear();
  row->UpdatePoint();
  Type(*row, "XBox", "3");  // no vertex: nothing to write, nothing read
  EXPECT_TRUE(zone->PolygonPoints.empty());
}

}  // namespace
}  // namespace lumira::test
