// The Mechanical Info window's text and picture points, on arrays of the
// demo line element: frames with and without adapters, one and two motors,
// stacked arrays, the element lines and the camera's distance.

#include <gtest/gtest.h>

#include <algorithm>

#include "array_world.h"
#include "arrays/mechanics_geometry.h"
#include "arrays/mechanics_text.h"
#include "report/layout/default_report_sources.h"
#include "report/layout/recording_canvas.h"
#include "report/layout/report_writer.h"

namespace lumira {
namespace {

// Builds arrays through ArrayFixture and adds helpers that reshape the demo frame's pick points
// and read the Mechanical Info text in metres and kilograms.
class MechanicsTest : public ArrayFixture {
protected:
  // `n` pick points 10 cm apart along X, centred over the array's centre of
  // gravity, so that it hangs balanced.
  void BalancedPickPoints(TCabArray& array, int n) {
    // The first recalculation makes GravityCenter current before the points are placed around it.
    array.RecalcMechanics();
    // The centre of gravity is taken relative to the first item's absolute position, so the points
    // sit in that item's own coordinates.
    const TPoint3D g = array.MechanicalData.GravityCenter - array.Item(1)->AbsolutePosition();
    Frame()->PickPoints.clear();
    // The points are spaced 10 cm apart around g.X, at Y 0 and at g.Z. With n = 3 the offsets are
    // -0.1, 0 and 0.1; with n = 8 they run from -0.35 to 0.35, so no point lies exactly on g.X.
    for (int i = 0; i < n; ++i) Frame()->PickPoints.push_back({g.X + 0.1f * (i - (n - 1) / 2.0f), 0, g.Z});
    // The frame's whole list was replaced, so the mechanics are recalculated against the new
    // points.
    array.RecalcMechanics();
  }
  // Only the text lines are kept; the labels and shown flags are dropped.
  std::vector<std::string> Text(const TCabArray& array) { return MechanicsText(array, "m", "kg").Lines; }
  // The match is against a whole line, so a line must be given with its leading spaces and tabs.
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(MechanicsTest, AnAdapterFrameWithEightPointsFlownFromTwoMotors) {
  TCabArray& array = NewArray(4);
  // The point type is set before balancing, so the recalculations inside BalancedPickPoints
  // already see adapters.
  Frame()->PickPointType = TPickPointType::zeaWithAdapter;
  BalancedPickPoints(array, 8);
  // The motor count is set after the last recalculation; MechanicsText reads it straight from
  // MechanicalData.
  array.MechanicalData.NMotors = 2;
  ASSERT_GT(array.MechanicalData.FlyingPoint, 0);
  const TMechanicsText text = MechanicsText(array, "m", "kg");
  const TMechanicalData& data = array.MechanicalData;
  // The six lines after the PICK POINTS heading are compared as one block, including the blank
  // line between adapters and loads.
  const auto at = std::find(text.Lines.begin(), text.Lines.end(), "PICK POINTS");
  ASSERT_NE(at, text.Lines.end());
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 7),
            (std::vector<std::string>{"     Fly with Adapters:",
                                      "         Front Adapter with hole on right\t= rig Points: 3 - 1",
                                      "         Rear Adapter with hole on left\t= rig Points: 8 - 6", "",
                                      "     Load on Front Pickup\t= " + FormatNumber(data.FrontPickupLoad, "0.0") + " kg",
                                      "     Load on Rear Pickup\t= " + FormatNumber(data.RearPickupLoad, "0.0") + " kg"}));
  EXPECT_EQ(text.FrontPickPointLabel, "3 - 1");
  // The rear adapter at the last point and the one two before it, as the
  // report prints it.
  EXPECT_EQ(text.RearPickPointLabel, "8 - 6");
  EXPECT_TRUE(text.FrontPickPointShown);
  EXPECT_TRUE(text.RearPickPointShown);
  // With five points the rear label is again the last point and the one two before it: 5 - 3.
  BalancedPickPoints(array, 5);
  EXPECT_EQ(MechanicsText(array, "m", "kg").RearPickPointLabel, "5 - 3");
}

TEST_F(MechanicsTest, OneMotorOnAFixedPointCarriesTheWholeWeight) {
  TCabArray& array = NewArray(3);
  Frame()->PickPointType = TPickPointType::zeaFixedPoint;
  // With three balanced points the middle one, number 2, sits over the centre of gravity, and the
  // text flies the array from it.
  BalancedPickPoints(array, 3);
  const TMechanicsText text = MechanicsText(array, "m", "kg");
  EXPECT_TRUE(Has(text.Lines, "     Fly from Rigging Point\t= 2"));
  EXPECT_TRUE(Has(text.Lines, "     Load on Rigging Point\t= " + FormatNumber(array.MechanicalData.TotalWeight, "0.0") + " kg"));
  EXPECT_EQ(text.RearPickPointLabel, "2");
  EXPECT_FALSE(text.FrontPickPointShown);
  const TMechanicsPoints points = MechanicsPoints(array, true);
  ASSERT_EQ(points.FlyPoints.size(), 1u);
  // Point 2 of the text is index 1 of PickPoints.
  EXPECT_EQ(points.FlyPoints[0], points.PickPoints[1]);
  // The rear label is drawn 5 cm above the single fly point.
  EXPECT_FLOAT_EQ(points.RearLabel.Y, points.FlyPoints[0].Y + 0.05f);
  // For the same array, passing false as the second argument yields two fly points instead of one.
  EXPECT_EQ(MechanicsPoints(array, false).FlyPoints.size(), 2u);
}

TEST_F(MechanicsTest, TheHeaderDimensionsAndCentreOfGravity) {
  TCabArray& array = NewArray(2);
  array.Name = "Main L";
  array.SetPosition({0, -1.5f, 0});
  // A tilt of 2.5 is printed with two decimals and a degree sign, as "2.50º".
  array.SetTilt(2.5);
  array.RecalcMechanics();
  const TMechanicalData& data = array.MechanicalData;
  const std::vector<std::string> lines = Text(array);
  EXPECT_EQ(lines[0], "  Cluster Name\t\t= Main L");
  EXPECT_EQ(lines[1], "  Cluster Top Origin\t= " + FormatNumber(data.ElevationOrigin, "0.00") + " m");
  // The cable weight is the weight per metre times MostTopPoint, printed with one decimal.
  EXPECT_EQ(lines[3], "  Aproximated Cable Weight\t= " + FormatNumber(data.CableWeightPerMeter * data.MostTopPoint, "0.0") +
                          " kg");
  EXPECT_EQ(lines[5], std::string(72, '_'));
  EXPECT_EQ(lines[6], "CLUSTER DIMMENSION");
  EXPECT_TRUE(Has(lines, "     Frame Tilt\t= 2.50\u00ba"));
  // The Y line prints the centre of gravity's Y with its sign flipped.
  EXPECT_TRUE(Has(lines, "     Y\t= " + FormatNumber(-data.GravityCenter.Y, "0.00") + " m"));
  EXPECT_TRUE(Has(lines, "RIGGING FRAME"));
  const TMechanicsText text = MechanicsText(array, "m", "kg");
  EXPECT_EQ(text.TopPointLabel, FormatNumber(data.MostTopPoint, "0.00") + " m");
}

TEST_F(MechanicsTest, TheArrayWeightSaysWhenTheFramesMaximumIsReached) {
  TCabArray& array = NewArray(2);
  array.RecalcMechanics();
  // The limit is set to the total weight less the frame's own weight, so the load sits exactly at
  // the limit; the line still flags it, so reaching the maximum counts.
  Frame()->MaxSupportWeight = array.MechanicalData.TotalWeight - Frame()->Weight;
  array.RecalcMechanics();
  EXPECT_EQ(Text(array)[2].substr(0, 14), "  Array Weight");
  EXPECT_NE(Text(array)[2].find(" Maximum Exceeded !!!!!!"), std::string::npos);
}

TEST_F(MechanicsTest, WithoutAFrameThereIsNoArrayWeightNorPickPoints) {
  // The third argument false builds the array without a frame.
  TCabArray& array = NewArray(2, TArrayMounting::zeaFlown, false);
  array.RecalcMechanics();
  const std::vector<std::string> lines = Text(array);
  // Without a frame the Array Weight line is left out, so the cable weight line moves up from
  // index 3 to index 2.
  EXPECT_EQ(lines[2].substr(0, 26), "  Aproximated Cable Weight");
  const auto at = std::find(lines.begin(), lines.end(), "RIGGING FRAME");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "     NO Rigging Frame in the cluster !!!!!");
  EXPECT_FALSE(Has(lines, "PICK POINTS"));
  EXPECT_TRUE(MechanicsPoints(array, true).PickPoints.empty());
}

TEST_F(MechanicsTest, AStackedArrayStandsOnItsStackingFrame) {
  TCabArray& array = NewArray(2, TArrayMounting::zeaStacked);
  array.RecalcMechanics();
  EXPECT_TRUE(Has(Text(array), "STACKING FRAME"));
  // A stacked array does not draw its gravity line upward.
  EXPECT_FALSE(MechanicsPoints(array, true).GravityLineUp);
}

TEST_F(MechanicsTest, TheElementsAreNumberedFramesAndAdaptersNamed) {
  TCabArray& array = NewArray(1);
  array.AddFrame(Adapter());
  array.AddCabinet(Line(), false);
  array.SetPositionsInsideArray();
  array.RecalcMechanics();
  const std::vector<std::string> lines = Text(array);
  const auto at = std::find(lines.begin(), lines.end(), "CLUSTER ELEMENTS");
  // CLUSTER ELEMENTS is the last section, and exactly four element lines follow it.
  ASSERT_EQ(lines.end() - at, 5);
  // The running number counts every element, while the cabinets also carry their own count; frames
  // and adapters are named by model instead.
  EXPECT_EQ(*(at + 1), "    1\t= Frame :   LD-L10 Frame\t  |  Absolute angle: 0.0\u00ba");
  EXPECT_TRUE((at + 2)->starts_with("    2\t= Cabinet 1:   LD-L10\t  |  Ang: ")) << *(at + 2);
  EXPECT_TRUE((at + 3)->starts_with("    3\t= Adapter :   LD-L10 Adapter\t  |  Absolute angle: ")) << *(at + 3);
  EXPECT_TRUE((at + 4)->starts_with("    4\t= Cabinet 2:   LD-L10\t")) << *(at + 4);
}

TEST_F(MechanicsTest, WarningsComeWeightFirstAndNoFlyPointOutOfRange) {
  TMechanicalData data;
  data.WeightExceded = true;
  data.GravityCenterOutOfRange = true;
  // Both warnings come back with the weight warning first.
  EXPECT_EQ(MechanicsWarnings(data),
            (std::vector<std::string>{
                "The maximum weight supported by the rigging frame has been exceeded. You must reduce the number of cabinets.",
                "Gravity Center is out of range. The Array will go down"}));
  TCabArray& array = NewArray(2);
  // Two points 5 and 6 m along X lie far from the array, so no flying point is found and
  // FlyingPoint is -1.
  Frame()->PickPoints = {{5, 0, 0}, {6, 0, 0}};
  array.RecalcMechanics();
  EXPECT_EQ(array.MechanicalData.FlyingPoint, -1);
  EXPECT_TRUE(MechanicsPoints(array, true).FlyPoints.empty());
  EXPECT_TRUE(Has(Text(array), "     Center of Gravity is out of range!!!"));
}

TEST_F(MechanicsTest, TheCameraStandsBackByTheArraysLargerSide) {
  TCabArray& tall = NewArray(8);
  const TMechanicsPoints points = MechanicsPoints(tall, true);
  ASSERT_GT(points.Bounds.Height(), points.Bounds.Width());
  // When the array is taller than wide, the distance is the height times -70, offset by the
  // array's Z.
  EXPECT_FLOAT_EQ(points.CameraDistance, points.Bounds.Height() * -70 + tall.Position().Z);
  TCabArray& wide = NewArray(1);
  wide.SetPosition({0, 0, 3});
  const TMechanicsPoints flat = MechanicsPoints(wide, true);
  ASSERT_LT(flat.Bounds.Height(), flat.Bounds.Width());
  // When the array is wider than tall, the factor is -90 on the width; here Z is 3.
  EXPECT_FLOAT_EQ(flat.CameraDistance, flat.Bounds.Width() * -90 + 3);
}

// The texts of the report's page whose title is `title`, the title left
// out, in drawing order; and those on the line of `label` after it.
std::vector<std::string> PageTexts(const TRecordingCanvas& canvas, const std::string& title) {
  // If the title was never drawn, both helpers return an empty list.
  const TRecordedDrawing* head = canvas.Find(title);
  std::vector<std::string> texts;
  if (head == nullptr) return texts;
  for (const TRecordedDrawing& d : canvas.Drawings()) {
    // Only text drawings on the title's page are kept, in recorded order, and any repeat of the
    // title text is skipped.
    if (d.Page == head->Page && d.Op == TCanvasOp::Text && d.Text != title) texts.push_back(d.Text);
  }
  return texts;
}

std::vector<std::string> ValuesOf(const TRecordingCanvas& canvas, const std::string& title, const std::string& label) {
  const TRecordedDrawing* head = canvas.Find(title);
  std::vector<std::string> values;
  if (head == nullptr) return values;
  const auto& all = canvas.Drawings();
  const auto at = std::find_if(all.begin(), all.end(),
                               [&](const TRecordedDrawing& d) { return d.Page == head->Page && d.Text == label; });
  if (at == all.end()) return values;
  // A value counts as being on the label's line when its top lies between the label's top and
  // bottom; the walk stops at the first drawing outside that band.
  for (auto it = at + 1; it != all.end() && it->Rect.Top >= at->Rect.Top && it->Rect.Top < at->Rect.Bottom; ++it) {
    values.push_back(it->Text);
  }
  return values;
}

// An array grown by the editor's corner button hangs as the wizard would
// have built it: the Mechanical Info window and the report show one set of
// figures for the grown array, a whole one and the grown one's Sym Y copy
// (mirrored across X = 0).
TEST_F(MechanicsTest, AGrownArrayShowsTheMechanicsOfAWholeOneAndOfItsMirror) {
  const auto placed = [this](int n) -> TCabArray& {
    TCabArray& array = NewArray(n);
    array.SetPosition({5, -6.2f, 0});
    arrays.DrawArrayObjects(array);
    return array;
  };
  TCabArray& grown = placed(4);
  // The grown array goes from four cabinets to five, the same count as the whole one.
  ASSERT_TRUE(arrays.ArrayAddAnotherCabinet(grown));
  TCabArray& whole = placed(5);
  // The mirror is taken from the grown array, so any difference left by growing would carry into
  // it.
  TCabArray* mirror = arrays.DuplicateArray(grown, TDuplicationType::zeaDupYsym, {});
  ASSERT_NE(mirror, nullptr);

  // The window computes the mechanics of the array it shows, then writes them.
  for (TCabArray* array : {&grown, &whole, mirror}) array->RecalcMechanics();
  EXPECT_EQ(Text(grown), Text(whole));
  const TMechanicalData& g = grown.MechanicalData;
  const TMechanicalData& m = mirror->MechanicalData;
  // The centre of gravity lies about 2 cm short of the hanging point at X 5, checked to within 5
  // mm.
  EXPECT_NEAR(g.GravityCenter.X, 5 - 0.02, 0.005);  // the whole array's offset from its point
  EXPECT_NEAR(m.GravityCenter.X, -g.GravityCenter.X, 1e-4);
  EXPECT_NEAR(m.GravityCenter.Y, g.GravityCenter.Y, 1e-4);
  EXPECT_NEAR(g.MostTopPoint, 6.2, 1e-4);  // hung from its own point
  EXPECT_NEAR(m.MostTopPoint, g.MostTopPoint, 1e-4);
  EXPECT_NEAR(m.MostBottomPoint, g.MostBottomPoint, 1e-4);

  TRecordingCanvas canvas;
  TDefaultReportSources defaults{*project};
  TReportSources sources = defaults.Sources(TReportTexts{});
  WriteReport(canvas, *project, sources, host.StatusLabel(), host.ProgressBar(), "plan");
  // The report titles pages by array number: 1 is the grown array, 2 the whole one, 3 the mirror.
  const std::string pageOf[] = {"Line Array 1 : No Name", "Line Array 2 : No Name", "Line Array 3 : No Name"};
  // The grown and whole pages must print the same texts throughout.
  EXPECT_EQ(PageTexts(canvas, pageOf[0]), PageTexts(canvas, pageOf[1]));
  for (const char* label : {"Most Top Point:", "Most Bottom Point:"}) {
    EXPECT_EQ(ValuesOf(canvas, pageOf[2], label), ValuesOf(canvas, pageOf[0], label)) << label;
  }
  const auto centre = ValuesOf(canvas, pageOf[0], "Center of Gravity:");
  ASSERT_EQ(centre.size(), 3u);
  EXPECT_EQ(centre[0], "X: 4.98m");
  // The mirror's page negates only X; the other two values match the grown array's.
  EXPECT_EQ(ValuesOf(canvas, pageOf[2], "Center of Gravity:"),
            (std::vector<std::string>{"X: -4.98m", centre[1], centre[2]}));
}

}  // namespace
}  // namespace lumira
