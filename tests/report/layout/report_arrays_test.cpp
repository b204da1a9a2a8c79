// Line arrays (picture, data column, pick points, element table) and
// clusters on the recording canvas.

#include "fake_report_sources.h"
#include "report/layout/element_table.h"
#include "report/layout/report_pictures.h"
#include "report_fixture.h"

namespace lumira {
namespace {

class ReportArraysTest : public ReportFixture {
protected:
  // The base SetUp runs first; mechanics then points at the fake, which Sources picks over the
  // default.
  void SetUp() override {
    ReportFixture::SetUp();
    mechanics = &fakeMechanics;
  }
  // A flown array: a frame with `pickPoints` points, then n cabinets.
  TCabArray& Flown(const std::string& name, int n, int pickPoints = 4,
                   TPickPointType type = TPickPointType::zeaFixedPoint) {
    // The frame's pick points lie 0.2 apart starting at -0.3, so four points give -0.3, -0.1, 0.1
    // and 0.3. The frame weighs 15, and only the first cabinet carries the variant Top. Positions
    // are set once everything has been added.
    TCabArray& a = NewArray();
    a.Name = name;
    std::vector<float> picks;
    for (int i = 0; i < pickPoints; ++i) picks.push_back(-0.3f + 0.2f * static_cast<float>(i));
    auto frame = FrameModel(picks, 15);
    frame->SetModelName("Bar");
    frame->Width = 1.2;
    frame->PickPointType = type;
    a.AddFrame(frame);
    for (int i = 0; i < n; ++i) a.AddCabinet(NamedModel("Line", i == 0 ? "Top" : ""), true);
    a.SetPositionsInsideArray();
    return a;
  }
  // Gathers texts from the PICK POINTS heading up to the element table's header. The heading is
  // kept because the flag rises before the push, and the header is left out because the flag drops
  // before it.
  std::vector<std::string> PickPointTexts() const {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& t : canvas.Texts()) {
      if (t == "PICK POINTS") in = true;
      if (t == "    ID    ") in = false;
      if (in) out.push_back(t);
    }
    return out;
  }

  TFakeMechanics fakeMechanics;
};

// Two arrays on consecutive pages after page 1, each shown and closed before the next is shown.
// The picture size grows with the cabinet count: 4 cabinets give 500 by 748 and 2 give 250 by 374.
TEST_F(ReportArraysTest, EveryArrayOnItsOwnPageWithTheWindowGivenBack) {
  Flown("Left", 4);
  Flown("Right", 2);
  Write();
  const int first = PageOf("Line Array 1 : Left");
  EXPECT_GT(first, 1);
  EXPECT_EQ(PageOf("Line Array 2 : Right"), first + 1);
  EXPECT_EQ(fakeMechanics.log, (std::vector<std::string>{"show Left", "close Left", "show Right", "close Right"}));
  // 125 x 187 pixels per cabinet, drawn in the left half on silver.
  EXPECT_EQ(fakeMechanics.sizes, (std::vector<std::pair<int, int>>{{500, 748}, {250, 374}}));
  const auto pictures = canvas.OfKind(TCanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  // The 500-wide picture is drawn 247.5 wide, from 50 to half of the 595-wide page, so its drawn
  // height is 748 × 247.5 / 500.
  EXPECT_EQ(pictures[0].Box, (TReportRect{50, 55 + 19.6f + 10, 297.5f, 55 + 19.6f + 10 + 748 * 247.5f / 500}));
  EXPECT_EQ(pictures[0].Color, 0xFFC0C0C0);
  // The data column starts level with the picture's top, at half the page + 15.
  const TRecordedDrawing* main = canvas.Find("CLUSTER MAIN DATA");
  EXPECT_EQ(main->Rect.Left, 312.5f);
  EXPECT_EQ(main->Rect.Top, pictures[0].Box.Top);
  // The element table starts below both the picture and the data.
  const TRecordedDrawing* header = canvas.Find("    ID    ");
  EXPECT_GE(header->Rect.Top, pictures[0].Rect.Bottom + 20);
}

TEST_F(ReportArraysTest, WindowIsGivenBackWhenThePictureFails) {
  Flown("Left", 2);
  fakeMechanics.fail = true;
  EXPECT_THROW(Write(), std::runtime_error);
  // The close entry is still there, because the guard from ShowArray runs while the exception
  // leaves Write.
  EXPECT_EQ(fakeMechanics.log, (std::vector<std::string>{"show Left", "close Left"}));
}

TEST_F(ReportArraysTest, MechanicsPictureSizeIsCappedAndNeedsCabinets) {
  // No cabinets give no size. 43 cabinets give 43 × 187 = 8041 high, still within the cap. 60
  // cabinets would give 7500 by 11220, so the height is cut to the cap and the width shrinks by
  // the same factor, to 5476.
  EXPECT_FALSE(MechanicsPictureSize(0).has_value());
  EXPECT_EQ(MechanicsPictureSize(43)->Height, 43 * 187);
  const auto big = MechanicsPictureSize(60);
  EXPECT_EQ(big->Height, kMaxScenePictureSide);
  EXPECT_EQ(big->Width, 5476);  // 60 x 125 at the same proportion
  // An array with only a frame still gets its page and title, but no mechanics picture.
  TCabArray& empty = NewArray();
  empty.Name = "Empty";
  empty.AddFrame(FrameModel({0.f}));
  Write();
  EXPECT_TRUE(fakeMechanics.sizes.empty());  // no picture asked for
  EXPECT_NE(canvas.Find("Line Array 1 : Empty"), nullptr);
}

TEST_F(ReportArraysTest, MainDataDimensionsAndExtent) {
  TCabArray& a = Flown("Main", 3);
  a.SetPosition({2, -8, 4.5f});
  a.SetTilt(-2.5);
  // The fake runs this after RecalcMechanics, so these are the values the report prints.
  fakeMechanics.adjust = [](TMechanicalData& m) {
    m.CableWeightPerMeter = 1.5;
    m.MostTopPoint = 8;
    m.MostBottomPoint = 3.456;
    m.TotalWeight = 120;
    m.ClusterHeight = 2.04;
    m.ElevationOrigin = 8;
  };
  Write();
  // Y shows the position's third component and Z the second one negated: {2, -8, 4.5} reads X 2, Y
  // 4.5, Z 8.
  EXPECT_EQ(LineOf("Position:"), (std::vector<std::string>{"Position:", "X: 2.00m", "Y: 4.50m", "Z: 8.00m"}));
  EXPECT_EQ(ValueOf("Top Origin:"), "8.00m");
  EXPECT_EQ(ValueOf("Tilt:"), "-2.50 degrees");
  EXPECT_EQ(ValueOf("Array Weight:"), "105.0 kg");  // less the frame's 15 kg
  // 12.0 kg is 1.5 kg per meter times 8.
  EXPECT_EQ(ValueOf("Aprox. Cable Weight:"), "12.0 kg (1.5kg per meter)");
  EXPECT_NE(canvas.Find("Included Cable in calc:  Yes"), nullptr);
  EXPECT_EQ(ValueOf("Total Weight:"), "120.0 kg");
  // Height is printed with one decimal, so 2.04 reads 2.0; the bottom point gets two decimals, so
  // 3.456 reads 3.46.
  EXPECT_EQ(ValueOf("Height:"), "2.0 m");
  EXPECT_EQ(ValueOf("Most Bottom Point:"), "3.46 m");
  EXPECT_EQ(ValueOf("Model Name:"), "Bar");
  EXPECT_EQ(ValueOf("Frame Length:"), "1.20 m");
  EXPECT_EQ(ValueOf("Frame Weight:"), "15.0 kg");
  EXPECT_EQ(canvas.Find("CLUSTER DIMMENSION")->Font.Underline, true);
}

// A stack with no frame gets no weight lines, no pick points and a red NO. Its first row reads No
// Rigging with an empty model cell.
TEST_F(ReportArraysTest, ArrayWithoutFrame) {
  TCabArray& a = NewArray();
  a.Name = "Stack";
  a.AddDummy();
  a.AddCabinet(NamedModel("Sub"), true);
  Write();
  EXPECT_EQ(canvas.Find("Array Weight:"), nullptr);
  const TRecordedDrawing* no = canvas.Find("NO");
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(no->Font.Color, 0xFFFF0000u);
  EXPECT_EQ(canvas.Find("PICK POINTS"), nullptr);
  const auto first = RowOf("1");
  EXPECT_EQ(first[1], "No Rigging");
  EXPECT_EQ(first[2], "<p align=\"center\"> </p>");
}

TEST_F(ReportArraysTest, PickPointAdvice) {
  struct Case {
    const char* name;
    int motors;
    int flyingPoint;
    TPickPointType type;
    std::vector<std::string> texts;
  };
  // A flying point of -1 gives only the out-of-range warning. One motor on a fixed point puts the
  // whole 80 kg on point 3. The adapter's points 4 and 5 print as 5 and 4. Two motors split the
  // load into 30 front and 50 rear.
  const Case cases[] = {
      {"out of range", 2, -1, TPickPointType::zeaFixedPoint,
       {"PICK POINTS", "Center of Gravity is out of range!!!"}},
      {"one motor, fixed", 1, 3, TPickPointType::zeaFixedPoint,
       {"PICK POINTS", "Flying with:", "One motor", "Fly from Rigging Point:", "3", "Load on Rigging Point:",
        "80.0 kg"}},
      {"one motor, adapter", 1, 3, TPickPointType::zeaWithAdapter,
       {"PICK POINTS", "Flying with:", "One motor", "Fly with adapter in position:", "hole on right",
        "Adapter fixed at Rigging Points:", "5 and 4"}},
      {"two motors, fixed", 2, 3, TPickPointType::zeaFixedPoint,
       {"PICK POINTS", "Flying with:", "Two motors", "Fly from Rigging Points:        Front 1, Rear 8",
        "Load on Front Pickup:", "30.0 kg", "Load on Rear Pickup:", "50.0 kg"}},
      // The rear adapter mirrors the front one: points 8 - 6 against 3 - 1.
      {"two motors, adapter", 2, 3, TPickPointType::zeaWithAdapter,
       {"PICK POINTS", "Flying with:", "Two motors", "Fly with Adapter:",
        "Front Adapter position B, on rigging Points: 3 - 1", "Rear Adapter position A, on rigging Points:  8 - 6",
        "Load on Front Pickup:", "30.0 kg", "Load on Rear Pickup:", "50.0 kg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts over: the old project is freed, then a new project and an empty canvas
    // replace the old ones, so no text from the previous case can be found.
    TearDown();
    project = std::make_unique<TAcousticProject>(space);
    canvas = TRecordingCanvas();
    Flown("A", 2, 8, c.type);
    // c is captured by reference; it stays alive through the Write of the same loop pass.
    fakeMechanics.adjust = [&c](TMechanicalData& m) {
      m.NMotors = c.motors;
      m.FlyingPoint = c.flyingPoint;
      m.TotalWeight = 80;
      m.FrontPickupLoad = 30;
      m.RearPickupLoad = 50;
      m.AdapterPosition = "hole on right";
      m.AdapterRigPoint1 = 4;
      m.AdapterRigPoint2 = 5;
    };
    Write();
    EXPECT_EQ(PickPointTexts(), c.texts);
  }
}

TEST_F(ReportArraysTest, ElementTableRows) {
  // Rows follow ArrayList: frame, two cabinets, the second frame shown as Adapter, the linked
  // cabinet, then the dummy as row 6. The frame row leaves its last cells empty.
  TCabArray& a = Flown("Main", 2);
  auto linked = NamedModel("Line", "Wide");
  linked->LinkToDataSheet = "https://example.com/ds.pdf?a=1&b=2";
  a.AddFrame(FrameModel({0.f}));  // an adapter after a cabinet
  a.AddCabinet(linked, true);
  a.AddDummy();
  a.SetPositionsInsideArray();
  static_cast<TCabinet*>(a.ArrayList[2])->SetRotationAngleZ(-5);
  Write();
  std::vector<std::string> types;
  for (int n = 1; n <= 5; ++n) types.push_back(RowOf(std::to_string(n)).at(1));
  EXPECT_EQ(types, (std::vector<std::string>{"Rig. Frame", "Cabinet 1", "Cabinet 2", "Adapter", "Cabinet 3"}));
  const auto frame = RowOf("1");
  EXPECT_EQ(frame[2], "<p align=\"center\"> Bar</p>");
  EXPECT_EQ(frame[5], "");
  EXPECT_EQ(frame[6], "");
  const auto cabinet = RowOf("2");
  EXPECT_EQ(cabinet[2], "<p align=\"center\"> Line (Top)</p>");
  EXPECT_EQ(cabinet[3], "5.0\u00ba");
  EXPECT_EQ(cabinet[6], "Bypass");
  // The data-sheet link quoted on both sides, escaped, no stray quote.
  EXPECT_EQ(RowOf("5")[2],
            " <P align=\"center\"><a href=\"https://example.com/ds.pdf?a=1&amp;b=2\">Line (Wide)</a></P>");
  EXPECT_EQ(RowOf("6")[1], "Adapter");  // a dummy after a cabinet
  EXPECT_EQ(RowOf("6")[2], EmptyModelCell());
  // Rows in the small text font, the model cells as markup, all centred.
  const TRecordedDrawing* cell = canvas.Find("Cabinet 3");
  EXPECT_EQ(cell->Font.Size, 8);
  EXPECT_EQ(cell->Align, TTextAlign::Center);
}

TEST_F(ReportArraysTest, NamesAreEscapedInMarkup) {
  // &, < and > become entities inside the markup, and a link that is not a web address leaves the
  // plain cell.
  EXPECT_EQ(PlainModelCell("R&D <1>"), "<p align=\"center\"> R&amp;D &lt;1&gt;</p>");
  auto model = NamedModel("A<B");
  model->LinkToDataSheet = "ftp://example.com/x";  // not a web address: no link
  EXPECT_EQ(CabinetModelCell(*model), "<p align=\"center\"> A&lt;B</p>");
}

TEST_F(ReportArraysTest, LongChainRepeatsTheHeaderAndNumbersOn) {
  // With the frame there are 41 rows: the header repeats once on the next page, and row 41,
  // Cabinet 40, lands there.
  Flown("Tall", 40);
  Write();
  const auto headers = PagesOf("    ID    ");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[1], headers[0] + 1);
  EXPECT_EQ(PageOf("41"), headers[1]);
  EXPECT_EQ(RowOf("41")[1], "Cabinet 40");
}

class ReportClustersTest : public ReportFixture {
protected:
  // Adds a vertically placed cluster of the model to the project and names it.
  TCluster& Cluster(const std::string& name, const std::shared_ptr<TCabModel>& model) {
    TCluster* c = project->AddCluster(std::make_unique<TCluster>(space, *project, model, TCabPlacement::zeaVertical));
    c->Name = name;
    return *c;
  }
};

TEST_F(ReportClustersTest, MainDataAndArrangement) {
  auto model = NamedModel("Box");
  model->LinkToManual = "https://example.com/manual";
  TCluster& c = Cluster("Centre", model);
  c.SetClusterDistribution(TClusterDistribution::zeaAngVLinH);
  c.SetQuantityH(4);
  c.SetQuantityV(3);
  c.SetLinearHSpace(0.5f);
  c.SetAngularVAngle(10);
  c.SetAngularRadius(8);
  c.SetPosition({2, -3, 4.5f});
  c.SetRotationAngle({0, 30, -10});
  Cluster("Second", NamedModel("Box"));
  Write();
  // Position {2, -3, 4.5} reads X 2, Y 4.5, Z 3, and rotation {0, 30, -10} reads Y 10 and Z -30:
  // the second and third components swap and their signs turn. Angular vertical with linear
  // horizontal shows the separation for the 4 across, the angle and radius for the 3 up, and -
  // where a value does not apply.
  const int page = PageOf("Cluster 1 : Centre");
  EXPECT_EQ(PageOf("Cluster 2 : Second"), page + 1);
  EXPECT_EQ(ValueOf("Model:"), "Box");
  EXPECT_EQ(LineOf("Position:"), (std::vector<std::string>{"Position:", "X: 2.00m", "Y: 4.50m", "Z: 3.00m"}));
  EXPECT_EQ(ValueOf("Rotation Y:"), "10.00 degrees");
  EXPECT_EQ(ValueOf("Rotation Z:"), "-30.00 degrees");
  EXPECT_EQ(ValueOf("Type:"), "AngV LinH");
  EXPECT_EQ(LineOf("QTY"), (std::vector<std::string>{"QTY", "4", "3"}));
  EXPECT_EQ(LineOf("Separation"), (std::vector<std::string>{"Separation", "0.50", "-"}));
  EXPECT_EQ(LineOf("Angle"), (std::vector<std::string>{"Angle", "-", "10.00"}));
  EXPECT_EQ(LineOf("Radius"), (std::vector<std::string>{"Radius", "-", "8.00"}));
  const TRecordedDrawing* manual = canvas.Find("<a href=\"https://example.com/manual\">Manual</a>");
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->Rect.Left, canvas.Find("Box")->Rect.Left);
}

TEST_F(ReportClustersTest, FoldedRotationAndModelPicture) {
  auto model = NamedModel("Box");
  model->HasModelPicture = true;
  model->ModelID = 7;
  TFakeModels library;
  library.pictures.emplace(7, TBitmap(120, 400));
  models = &library;
  TCluster& c = Cluster("Tall", model);
  // -200 on the second component reads as 200 in Rotation Z, which folds into range as 200 - 360 =
  // -160.
  c.SetRotationAngle({0, -200, 0});
  c.SetClusterDistribution(TClusterDistribution::zeaLinear);
  Write();
  EXPECT_EQ(ValueOf("Rotation Z:"), "-160.00 degrees");
  const auto pictures = canvas.OfKind(TCanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  // The 120 by 400 picture shrinks to fit within 137 high, which also narrows it.
  EXPECT_LE(pictures[0].Box.Height(), 137.f);
  EXPECT_LT(pictures[0].Box.Width(), 120.f);
  // The table goes 20 under the picture, which reaches lower than the data.
  EXPECT_FLOAT_EQ(canvas.Find("     Horizontal     ")->Rect.Top, pictures[0].Rect.Bottom + 20 + 20);
  EXPECT_EQ(LineOf("Distribution"), (std::vector<std::string>{"Distribution", "Linear", "Linear"}));
}

TEST_F(ReportClustersTest, PictureIndexOutsideThePicturesIsLeftOut) {
  auto model = NamedModel("Box");
  model->HasModelPicture = true;
  // ModelID 99 has no entry in the fake library, so the picture is left out and the layout goes on
  // to the table.
  model->ModelID = 99;
  TFakeModels library;
  models = &library;
  Cluster("One", model);
  Write();
  EXPECT_TRUE(canvas.OfKind(TCanvasOp::Picture).empty());
  EXPECT_NE(canvas.Find("QTY"), nullptr);
}

}  // namespace
}  // namespace lumira
