// The report's entry, project information, views, single sources and
// zones on the recording canvas, with a project built in code.

#include "fake_report_sources.h"
#include "report_fixture.h"

namespace lumira {
namespace {

// The fixture supplies the project, its texts, the canvas, the status and progress recorders,
// Write() and the lookup helpers used below; this class adds nothing to it.
class ReportSectionsTest : public ReportFixture {};

// The fake views source is installed before Write() so that the view sections have something to
// render.
TEST_F(ReportSectionsTest, EmptyProjectGivesInformationViewsAndZonesPage) {
  TFakeViews fakeViews;
  views = &fakeViews;
  // Write() runs the whole report and ends the document, which canvas.Ended() confirms.
  Write();
  EXPECT_TRUE(canvas.Ended());
  // Project information, then the four views in order.
  EXPECT_EQ(PageOf("Project Information"), 1);
  std::vector<int> viewPages;
  for (const char* title : {"3D view", "Top view", "Side view", "Front view"}) viewPages.push_back(PageOf(title));
  // The view pages need only be in order, not distinct, since several views may share a page.
  EXPECT_TRUE(std::is_sorted(viewPages.begin(), viewPages.end()));
  EXPECT_GE(viewPages.front(), 1);
  // The last page: the zone list with its header row only.
  EXPECT_EQ(PageOf("Zones List"), canvas.Pages());
  // The last page holds the zone list's title plus its thirteen header titles and no rows, as the
  // project has no zones.
  EXPECT_EQ(canvas.Texts(canvas.Pages()).size(), 1u + 13u);
  // Sections with nothing to list leave no title: here neither single sources nor measure points
  // appear.
  EXPECT_EQ(canvas.Find("Single Sound Sources"), nullptr);
  EXPECT_EQ(canvas.Find("Measure Points "), nullptr);
  // Every section stepped the progress bar; the status ends empty.
  const std::vector<std::string> expected{"Generating PDF Report...",
                                          "Generating PDF Report...Project Information",
                                          "Generating PDF Report...3D View",
                                          "Generating PDF Report...Top View",
                                          "Generating PDF Report...Side View",
                                          "Generating PDF Report...Front View",
                                          "Generating PDF Report...Cabinets",
                                          "Generating PDF Report...Arrays ",
                                          "Generating PDF Report...Clusters ",
                                          "Generating PDF Report...DSPs ",
                                          "Generating PDF Report...Zones",
                                          "Generating PDF Report...Mics "};
  // The status starts with the bare prefix and gets one text per section, including sections that
  // draw nothing on an empty project, such as cabinets, arrays and mics; some section names keep a
  // trailing blank.
  EXPECT_EQ(status.texts, expected);
  EXPECT_EQ(progress.max, 10);
  // The highest value reached, 11, equals the number of section texts that follow the opening one.
  EXPECT_EQ(progress.highest, 11);
}

// CR LF in the description becomes two blanks; temperature and humidity print with their units,
// and the air-loss flag prints as Yes once set.
TEST_F(ReportSectionsTest, ProjectInformationLines) {
  texts.Description = "First line\r\nsecond";
  texts.Coordinates = "40N 3W";
  space.SetAirLoss(true);
  Write();
  EXPECT_EQ(ValueOf("Project Name:"), "Hall");
  EXPECT_EQ(ValueOf("Created by: "), "Ann");
  EXPECT_EQ(ValueOf("Description: "), "First line  second");  // CR LF: two blanks
  EXPECT_EQ(ValueOf("Location Coordinates:"), "40N 3W");
  EXPECT_EQ(ValueOf("Temperature: "), "25\u00baC");
  EXPECT_EQ(ValueOf("Relative. Humidity: "), "50%");
  EXPECT_EQ(ValueOf("Included Air Absorption Loss:"), "Yes");
  // Labels at 65, values 10 past the widest label in the text font.
  const TRecordedDrawing* label = canvas.Find("Project Name:");
  const TRecordedDrawing* value = canvas.Find("Hall");
  EXPECT_EQ(label->Rect.Left, 65);
  // Values line up in one column: 65 for the labels, plus the width of the widest label in the
  // Arial 9 text font, plus a gap of 10.
  EXPECT_FLOAT_EQ(value->Rect.Left, 65 + TRecordingCanvas::TextWidth("Included Air Absorption Loss:", 9) + 10);
  // The description is wrapped into its box and left-aligned.
  const TRecordedDrawing* description = canvas.Find("First line  second");
  // The description is drawn into a box rather than as one line, 80 high and reaching the right
  // rule at 545, so long text wraps inside it.
  EXPECT_TRUE(description->InBox);
  EXPECT_EQ(description->Box.Right, 545);
  EXPECT_EQ(description->Box.Height(), 80);
  EXPECT_EQ(description->Align, TTextAlign::Leading);
}

// The project's own view is set to 3D so the test can check that it is given back after the report
// switches views.
TEST_F(ReportSectionsTest, ViewsSpanTheContentWidthAndBreakPages) {
  TFakeViews fakeViews;
  views = &fakeViews;
  project->SetViewType(TViewType::zeaThreeDView);
  Write();
  const std::vector<TViewType> order{TViewType::zeaThreeDView, TViewType::zeaTopView, TViewType::zeaSideView,
                                     TViewType::zeaFrontView};
  // The fake records each view it renders: 3D, top, side and front, in that order.
  EXPECT_EQ(fakeViews.shots, order);
  const auto pictures = canvas.OfKind(TCanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 4u);
  for (const auto& p : pictures) {
    EXPECT_FLOAT_EQ(p.Rect.Left, 50);
    EXPECT_FLOAT_EQ(p.Rect.Right, 545);
    // Each picture spans the content width of 495 and keeps the 1600 x 1000 shape of the fake's
    // render: 495 x 1000 / 1600 = 309.375 high.
    EXPECT_FLOAT_EQ(p.Rect.Height(), 495.f * 1000 / 1600);
    EXPECT_EQ(p.Color, 0xFFC0C0C0);
    // No picture may run past the content bottom of 800.
    EXPECT_FALSE(p.Rect.Bottom > 800);
  }
  // A picture that does not fit under its title goes to a new page with it.
  EXPECT_EQ(PageOf("Top view"), pictures[1].Page);
  EXPECT_GT(pictures[1].Page, pictures[0].Page);
  // The window is prepared once for all four shots and restored once at the end, to the view the
  // project had.
  EXPECT_EQ(fakeViews.log, (std::vector<std::string>{"prepare", "restore"}));
  EXPECT_EQ(fakeViews.restoredView, TViewType::zeaThreeDView);
  EXPECT_EQ(project->ViewType(), TViewType::zeaThreeDView);
}

// The fake throws on its second shot; Write() passes the exception on, yet the window is still
// restored and the project keeps the side view.
TEST_F(ReportSectionsTest, WindowIsGivenBackWhenAViewFails) {
  TFakeViews fakeViews;
  fakeViews.failAt = 2;
  views = &fakeViews;
  project->SetViewType(TViewType::zeaSideView);
  EXPECT_THROW(Write(), std::runtime_error);
  EXPECT_EQ(fakeViews.log, (std::vector<std::string>{"prepare", "restore"}));
  EXPECT_EQ(project->ViewType(), TViewType::zeaSideView);
}

// A render of width 0 cannot be scaled, so each view prints its title with no picture, and without
// pictures all four titles fit on page 1.
TEST_F(ReportSectionsTest, ViewWithoutPictureKeepsItsTitleOnly) {
  TFakeViews fakeViews;
  fakeViews.width = 0;  // a failed render: nothing to scale
  views = &fakeViews;
  Write();
  EXPECT_TRUE(canvas.OfKind(TCanvasOp::Picture).empty());
  EXPECT_EQ(PageOf("Front view"), 1);
}

// Cabinets 1, 2, 3 and 5 use model A and cabinet 4 uses B; cabinets are grouped by model, A's
// group first since its cabinet leads the list, and each cabinet keeps its number from the list.
TEST_F(ReportSectionsTest, SingleSourcesGroupedByModelInListOrder) {
  const auto a = NamedModel("A"), b = NamedModel("B");
  Single(a, {1, -2, 3}, {30, 0, 0});
  Single(a);
  Single(a);
  Single(b);
  Single(a, {}, {190, 0, 0});
  Write();
  const int first = PageOf("Single Sound Sources");
  ASSERT_GT(first, 1);
  EXPECT_EQ(PagesOf("Model Name:").size(), 2u);
  EXPECT_EQ(PageOf("A"), first);
  EXPECT_EQ(PageOf("B"), first + 1);  // every group but the first on a new page
  // Group A: cabinets 1, 2, 3 and 5 in list order.
  std::vector<std::string> ids;
  for (const auto& d : canvas.Drawings()) {
    // Picks the first column's data cells: drawn in a box at the left margin in the Arial text
    // font, which leaves out the Tahoma header titles.
    if (d.InBox && d.Page == first && d.Op == TCanvasOp::Text && d.Box.Left == 50 && d.Font.Face == "Arial") {
      ids.push_back(d.Text);
    }
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "5"}));
  // User axes and turned, folded rotations.
  const auto line = RowOf("1");
  // Position {1, -2, 3} prints as X, then Z, then Y with its sign turned: 1.00, 3.00, 2.00; the
  // rotation of 30 prints turned as -30.
  EXPECT_EQ(line, (std::vector<std::string>{"1", "1.00", "3.00", "2.00", "-30", "0", "0", "Vertical", "", "Bypass"}));
  // A rotation of 190 turns to -190 and folds by 360 into 170.
  EXPECT_EQ(RowOf("5")[4], "170");
  // Each model group adds one progress step, so two groups raise the maximum from 10 to 12.
  EXPECT_EQ(progress.max, 12);  // two groups more
}

// The model is in the library, so its series, weight, comments, manual link and picture print
// beside its names.
TEST_F(ReportSectionsTest, ModelBlockData) {
  const auto model = NamedModel("Top", "Wide");
  model->SetSerieName("Series 1");
  model->Weight = 21.5;
  model->SetComments("Two\nlines");
  model->LinkToManual = "https://example.com/manual.pdf";
  model->HasModelPicture = true;
  model->ModelID = 3;
  TFakeModels library;
  library.library = {model};
  // The picture is 100 wide and 200 tall; the block limits its height to 137 and scales the width
  // with it.
  library.pictures.emplace(3, TBitmap(100, 200));  // tall: shrunk to 137 at most
  models = &library;
  Single(model);
  Write();
  // The second name follows the first in brackets.
  EXPECT_EQ(ValueOf("Model Name:"), "Top (Wide)");
  EXPECT_EQ(ValueOf("Serie: "), "Series 1");
  EXPECT_EQ(ValueOf("Weight: "), "21.5 kg");
  // A newline in the comments becomes a single blank.
  const TRecordedDrawing* description = canvas.Find("Two lines");
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->Box.Height(), 80);
  EXPECT_EQ(description->Align, TTextAlign::Leading);  // no table row before it
  // Only a manual link: at the value column.
  const TRecordedDrawing* manual = canvas.Find("<a href=\"https://example.com/manual.pdf\">Manual</a>");
  ASSERT_NE(manual, nullptr);
  // The manual link is the only link, so it starts at the value column, where the name's value
  // stands.
  EXPECT_EQ(manual->Rect.Left, canvas.Find("Top (Wide)")->Rect.Left);
  const auto pictures = canvas.OfKind(TCanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_LE(pictures[0].Box.Height(), 137.f);
  EXPECT_GT(pictures[0].Box.Height(), 137.f * 0.95f);
  // The picture's box starts 2 past the left margin, and the labels start 20 past the picture's
  // right edge: 50 + its width + 20.
  EXPECT_EQ(pictures[0].Box.Left, 52);
  EXPECT_FLOAT_EQ(canvas.Find("Model Name:")->Rect.Left, 50 + pictures[0].Rect.Width() + 20);
}

// A model missing from the library prints only its names; the series, picture and data-sheet link
// are skipped although the model and the picture store hold them, and the cabinet table is still
// drawn.
TEST_F(ReportSectionsTest, ModelMissingFromTheLibraryPrintsItsNamesOnly) {
  auto model = NamedModel("Gone", "V1");
  model->LinkToDataSheet = "https://example.com/ds.pdf";
  model->HasModelPicture = true;
  TFakeModels library;  // without the model
  library.pictures.emplace(0, TBitmap(10, 10));
  models = &library;
  Single(model);
  Write();
  EXPECT_EQ(ValueOf("Model Name:"), "Gone (V1)");
  EXPECT_EQ(canvas.Find("Serie: "), nullptr);
  EXPECT_TRUE(canvas.OfKind(TCanvasOp::Picture).empty());
  EXPECT_EQ(canvas.OfKind(TCanvasOp::Html).size(), 0u);
  EXPECT_NE(canvas.Find("1"), nullptr);  // the table still lists the cabinet
}

// The javascript: data-sheet link is dropped and only the http manual link is drawn as markup,
// with & < > escaped in its target; an empty bitmap gives no picture.
TEST_F(ReportSectionsTest, LinksOnlyToWebAddressesAndPicturesWithPixels) {
  auto model = NamedModel("M");
  model->LinkToDataSheet = "javascript:alert(1)";
  model->LinkToManual = "http://example.com/m?a=1&b=<2>";
  model->HasModelPicture = true;
  model->ModelID = 0;
  TFakeModels library;
  library.library = {model};
  library.pictures.emplace(0, TBitmap());  // no pixels: never scaled
  models = &library;
  Single(model);
  Write();
  const auto links = canvas.OfKind(TCanvasOp::Html);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].Text, "<a href=\"http://example.com/m?a=1&amp;b=&lt;2&gt;\">Manual</a>");
  EXPECT_TRUE(canvas.OfKind(TCanvasOp::Picture).empty());
}

// A zone row starts with its number and name, then the surface type, the state and the listening
// height in metres with two decimals.
TEST_F(ReportSectionsTest, ZoneRows) {
  TMappingZone* zone =
      project->AddMappingZone("Stalls", {2, 0, 5}, {10, 200, 30}, 20, 10, 0.1, false, TSurfaceType::zeaRectangle, true);
  zone->SetListenLevel(1.2f);
  zone->SetYBegin(1.2);
  Write();
  const int page = PageOf("Zones List");
  EXPECT_EQ(page, canvas.Pages());
  const auto row = LineOf("1:Stalls");
  ASSERT_EQ(row.size(), 13u);
  EXPECT_EQ(row[1], "Rectangle");
  EXPECT_EQ(row[2], "Enabled");
  EXPECT_EQ(row[3], "1.20m");
  EXPECT_EQ(row[6], "1.20");   // Pos Z: the surface's height
  EXPECT_EQ(row[7], "10.0");   // rotations as stored
  EXPECT_EQ(row[8], "30.0");
  // The rotations print in the order first, third, second of the given {10, 200, 30}, each with
  // one decimal.
  EXPECT_EQ(row[9], "200.0");
  // Column 10 is the first size given, 20, printed with two decimals.
  EXPECT_EQ(row[10], "20.00");
  // Zone rows use the ZoneText preset, Arial 8.
  EXPECT_EQ(canvas.Find("1:Stalls")->Font, (TReportFont{"Arial", 8, 0xFF000000, false, false}));
}

// Pos Z is the height of the surface as the zone's editor shows it; the
// listening height above it has a column of its own and is not taken off
// (a floor at 0 listened at 1.2 prints 0.00, not -1.20).
TEST_F(ReportSectionsTest, ZoneHeightIsTheSurfacesWhateverTheListeningHeight) {
  // Five zones named Z get numbers 1 to 5 in the order they are added, which the second loop
  // rebuilds as 1:Z to 5:Z.
  const struct {
    double Z;
    float Listen;
    const char* PosZ;
    const char* ListenText;
  } cases[] = {{0, 1.2f, "0.00", "1.20m"},   {0.5, 1.2f, "0.50", "1.20m"}, {1.2, 1.2f, "1.20", "1.20m"},
               {-2.25, 0, "-2.25", "0.00m"}, {3, 1.7f, "3.00", "1.70m"}};
  for (const auto& c : cases) {
    TMappingZone* zone =
        project->AddMappingZone("Z", {0, 0, 0}, {0, 0, 0}, 4, 3, 0.1, false, TSurfaceType::zeaRectangle, true);
    zone->SetListenLevel(c.Listen);
    // YBegin sets the surface height that Pos Z prints, negative values included; the listening
    // level goes only to its own column.
    zone->SetYBegin(c.Z);
  }
  Write();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto row = RowOf(std::to_string(i + 1) + ":Z");
    ASSERT_EQ(row.size(), 13u) << i;
    EXPECT_EQ(row[3], cases[i].ListenText) << i;
    EXPECT_EQ(row[6], cases[i].PosZ) << i;
  }
}

// Eighty rows do not fit on one page, so the table continues on a second page, where the header is
// drawn again.
TEST_F(ReportSectionsTest, LongZoneTableRepeatsItsHeader) {
  for (int i = 0; i < 80; ++i) {
    project->AddMappingZone("Z", {0, 0, 0}, {0, 0, 0}, 4, 3, 0.1, false, TSurfaceType::zeaPolygon, true);
  }
  Write();
  const int first = PageOf("Zones List");
  EXPECT_EQ(canvas.Pages(), first + 1);
  // The zone header's first title, with its blanks, appears once on each of the two pages.
  EXPECT_EQ(PagesOf("     ID:Name      "), (std::vector<int>{first, first + 1}));
  EXPECT_EQ(PageOf("1:Z"), first);
  EXPECT_EQ(PageOf("80:Z"), first + 1);
  // A polygon zone shows its surface type as Drawn.
  EXPECT_EQ(LineOf("80:Z")[1], "Drawn");
  for (const auto& d : canvas.Drawings()) {
    // Lines are skipped because the page's lower rule stands at 805, below the content bottom of
    // 800.
    if (d.Op != TCanvasOp::Line) {
      EXPECT_LE(d.Rect.Bottom, 800.f) << d.Text;
    }
  }
}

}  // namespace
}  // namespace lumira
