// The report's page machinery on the recording canvas: document set-up,
// pages, font presets, header rows and their column widths, data rows and
// page breaks; the markup helpers; the order of the sections.

#include "report/layout/report_layout.h"
#include "report/layout/report_markup.h"
#include "report_fixture.h"

namespace lumira {
namespace {

// Width of a text at a point size as the recording canvas measures it; the header tests build
// their expected column widths from it, blanks included.
float W(std::string_view text, float size) { return TRecordingCanvas::TextWidth(text, size); }

TEST(ReportFrame, DocumentSetUpAndFirstPage) {
  TRecordingCanvas canvas;
  TReportLayout layout(canvas);
  // The five strings are the author, the creator, the output path, the project name and the
  // project file's path. The title is the output path's last component, the subject and the header
  // text append " Report", and the footer names the project file without its folders.
  layout.BeginReportDocument({"Ann", "Lumira3D 1.0", "/tmp/out/plan", "Hall", "/a/b/NewProject.L3DPrj"});
  const TReportDocumentSetup& s = canvas.Setup();
  EXPECT_EQ(s.Author, "Ann");
  EXPECT_EQ(s.Creator, "Lumira3D 1.0");
  EXPECT_EQ(s.Title, "plan");  // as typed, no extension added
  EXPECT_EQ(s.Subject, "Hall Report");
  EXPECT_EQ(s.HeaderText, "Lumira3D 1.0 Report");
  EXPECT_EQ(s.FooterText, "Report of: NewProject.L3DPrj");
  EXPECT_EQ(s.HeaderFont, (TReportFont{"Tahoma", 10, 0xFF000000, false, false}));
  EXPECT_EQ(s.FooterFont, (TReportFont{"Arial", 10, 0xFF000000, false, false}));
  EXPECT_EQ(s.HeaderHeight, 50);
  EXPECT_EQ(s.FooterHeight, 42);
  EXPECT_EQ(s.PageNumberRightMargin, 40);
  // The content box runs from 50 to 545 across and from 55 to 800 down; the rules, header rows and
  // page breaks below are measured against it.
  EXPECT_EQ(layout.ContentLeft, 50);
  EXPECT_EQ(layout.ContentRight, 545);
  EXPECT_EQ(layout.ContentTop, 55);
  EXPECT_EQ(layout.ContentBottom, 800);

  // The cursor is moved away first so that the reset done by NewReportPage shows.
  layout.X = layout.Y = 300;
  layout.NewReportPage();
  // BeginReportDocument adds no page of its own; this single page comes from NewReportPage.
  EXPECT_EQ(canvas.Pages(), 1);
  const auto lines = canvas.OfKind(TCanvasOp::Line);
  ASSERT_EQ(lines.size(), 2u);
  // The new page gets a rule 15 above the content top (55 - 15 = 40) and one 5 below the content
  // bottom (800 + 5 = 805), both across the content width.
  EXPECT_EQ(lines[0].Rect, (TReportRect{50, 40, 545, 40}));
  EXPECT_EQ(lines[1].Rect, (TReportRect{50, 805, 545, 805}));
  // A new page puts the cursor back at the content's top-left corner.
  EXPECT_EQ(layout.X, 50);
  EXPECT_EQ(layout.Y, 55);
}

// Title and both table-header presets send X back to the left margin of 50; the table headers also
// step Y down 20 (100 to 120); the other presets change only the font.
TEST(ReportFrame, PresetsSetFontAndMoveTheCursor) {
  TRecordingCanvas canvas;
  TReportLayout layout(canvas);
  struct Case {
    TFontPreset preset;
    TReportFont font;
    float x, y;  // from (100, 100)
  };
  const Case cases[] = {
      {TFontPreset::Title, {"Tahoma", 14, 0xFF4682B4, true, true}, 50, 100},
      {TFontPreset::Subtitle, {"Tahoma", 9, 0xFF000000, true, true}, 100, 100},
      {TFontPreset::TableHeader, {"Tahoma", 9, 0xFF000080, true, false}, 50, 120},
      {TFontPreset::SmallTableHeader, {"Tahoma", 8, 0xFF000080, true, false}, 50, 120},
      {TFontPreset::Text, {"Arial", 9, 0xFF000000, false, false}, 100, 100},
      {TFontPreset::SmallText, {"Arial", 8, 0xFF000000, false, false}, 100, 100},
      {TFontPreset::ZoneText, {"Arial", 8, 0xFF000000, false, false}, 100, 100},
      {TFontPreset::Warning, {"Arial", 9, 0xFFFF0000, true, false}, 100, 100},
  };
  // The cursor is reset on every pass so each preset's move is measured from (100, 100) and does
  // not add to the previous one.
  for (const Case& c : cases) {
    layout.X = layout.Y = 100;
    layout.SetFont(c.preset);
    // canvas.Font() reports the last font set, so each preset must set every field of the font,
    // not only the face and size.
    EXPECT_EQ(canvas.Font(), c.font);
    EXPECT_EQ(layout.X, c.x);
    EXPECT_EQ(layout.Y, c.y);
  }
}

// DrawTableHeader steps 20 below the page top of 55, so the row starts at 75; each column is
// exactly as wide as its title, blanks included, measured in Tahoma 9.
TEST(ReportFrame, HeaderColumnsAreAsWideAsTheirTitles) {
  TRecordingCanvas canvas;
  TReportLayout layout(canvas);
  layout.NewReportPage();
  layout.DrawTableHeader(CabinetTableHeader());
  // Tahoma 9: "  ID    " is two letters and six blanks.
  EXPECT_EQ(layout.Columns[0], (TReportRect{50, 75, 50 + W("  ID    ", 9), 75 + 12.6f}));
  EXPECT_FLOAT_EQ(layout.Columns[1].Width(), W("   Pos X    ", 9));
  EXPECT_FLOAT_EQ(layout.Columns[9].Width(), W("   External DSP   ", 9));
  // The row height is 1.4 times the font size: 9 x 1.4 = 12.6, the same ratio as the 14-high line
  // of a 10-point font in the canvas test below.
  EXPECT_FLOAT_EQ(layout.RowHeight, 12.6f);
  // After the header, Y sits on the row's bottom edge, 87.6, where the first data row starts.
  EXPECT_FLOAT_EQ(layout.Y, 75 + 12.6f);
  // Ten titles with their blanks, drawn in order.
  const auto texts = canvas.Texts(1);
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[7], "  Mounting   ");
  // Other headers pad their titles the same way: the cluster table's first title is 27 blanks and
  // nothing else, and PeqTableHeader centres its "Q" between 13 and 14 blanks.
  EXPECT_EQ(ClusterTableHeader().Titles[0], std::string(27, ' '));
  EXPECT_EQ(PeqTableHeader().Titles[4], std::string(13, ' ') + "Q" + std::string(14, ' '));
  EXPECT_EQ(ZoneTableHeader().Titles.size(), 13u);
}

TEST(ReportFrame, HeaderRulesFollowTheTable) {
  TRecordingCanvas canvas;
  TReportLayout layout(canvas);
  layout.NewReportPage();
  layout.DrawTableHeader(PeqTableHeader());
  // After DrawTableHeader, X holds the right edge of the last column; it is kept to compare with
  // the zone header's.
  const float right = layout.X;
  // The first two lines recorded are the page rules from NewReportPage, so the header's own rules
  // start at index 2.
  auto lines = canvas.OfKind(TCanvasOp::Line);
  // Full width: a rule over and one under the row, from 50 to 545.
  EXPECT_EQ(lines[2].Rect, (TReportRect{50, 75, 545, 75}));
  EXPECT_EQ(lines.back().Rect, (TReportRect{50, layout.Y, 545, layout.Y}));
  // The zone header's rules stop at its own last column instead, which ends short of 545.
  layout.DrawTableHeader(ZoneTableHeader());
  lines = canvas.OfKind(TCanvasOp::Line);
  // Row width: the rules end at the last column's right edge.
  EXPECT_EQ(lines.back().Rect.Right, layout.X);
  EXPECT_NE(layout.X, right);
  EXPECT_LT(layout.X, 545);
}

// The header first checks that the step of 20, its row of 12.6 and a further 20 fit above the
// content bottom of 800; if they do not, it opens a page and starts at the content top without the
// step.
TEST(ReportFrame, HeaderRowThatDoesNotFitBeginsANewPage) {
  TRecordingCanvas canvas;
  TReportLayout layout(canvas);
  layout.NewReportPage();
  layout.Y = 748;  // 748 + 20 + 12.6 + 20 > 800
  layout.DrawTableHeader(CabinetTableHeader());
  // The first page came from NewReportPage, the second from the header that did not fit.
  EXPECT_EQ(canvas.Pages(), 2);
  EXPECT_EQ(layout.Columns[0].Top, 55);  // no second step of 20
  layout.Y = 747;  // 747 + 20 + 12.6 + 20 = 799.6: fits
  // One point higher, the sum stays under 800, so the header stays on the same page, 20 below the
  // cursor: 747 + 20 = 767.
  layout.DrawTableHeader(CabinetTableHeader());
  EXPECT_EQ(canvas.Pages(), 2);
  EXPECT_EQ(layout.Columns[0].Top, 767);
}

// At Y 790 a row of 12.6 would end at 802.6, past the content bottom, so DrawTableRow opens page
// 2, draws the header it was given again and then the row under it.
TEST(ReportFrame, DataRowsCopyTheColumnsAndRepeatTheHeaderOnANewPage) {
  TRecordingCanvas canvas;
  TReportLayout layout(canvas);
  layout.NewReportPage();
  layout.DrawTableHeader(ClusterTableHeader());
  layout.SetFont(TFontPreset::Text);
  // Each cell goes into the box of the column with the same index; the third text is far wider
  // than its column, to show that the row does not grow for it.
  const std::vector<TTableCell> row{{"QTY"}, {"4"}, {"a long value wider than its column ever is"}};
  layout.Y = 790;
  layout.DrawTableRow(ClusterTableHeader(), TFontPreset::Text, row);
  EXPECT_EQ(canvas.Pages(), 2);
  EXPECT_EQ(PeqTableHeader().Rules, TTableRules::FullWidth);
  const TRecordedDrawing* cell = canvas.Find("4");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Page, 2);
  EXPECT_TRUE(cell->InBox);
  // The header again under the step of 20, the row under it.
  EXPECT_EQ(layout.Columns[0].Top, 75);
  // Header at 55 + 20 = 75 with its bottom at 87.6; the cell's box spans column 1's left and right
  // edges from 87.6 to 100.2, and its text is centred.
  EXPECT_EQ(cell->Box, (TReportRect{layout.Columns[1].Left, 75 + 12.6f, layout.Columns[1].Right, 75 + 2 * 12.6f}));
  EXPECT_EQ(cell->Align, TTextAlign::Center);
  // The header switches to its own font, so the row sets the text preset again before drawing its
  // cells.
  EXPECT_EQ(canvas.Font().Face, "Arial");  // the text preset again after the header
  // The row is as high as the header's titles whatever its texts need.
  EXPECT_FLOAT_EQ(layout.Y, 75 + 2 * 12.6f);
  // The first text on page 2 is the header's first title, which shows that the header was drawn
  // before the row.
  EXPECT_EQ(canvas.Texts(2).front(), std::string(27, ' '));
}

// EscapeMarkup turns each of & < > " ' into its entity; IsWebLink accepts only http and https in
// any letter case and rejects other schemes and the empty string.
TEST(ReportMarkup, EscapesAndLinksWebAddressesOnly) {
  EXPECT_EQ(EscapeMarkup("R&D <A> \"x\" 'y'"), "R&amp;D &lt;A&gt; &quot;x&quot; &#39;y&#39;");
  EXPECT_TRUE(IsWebLink("https://example.com/a.pdf"));
  EXPECT_TRUE(IsWebLink("HTTP://example.com"));
  EXPECT_FALSE(IsWebLink("javascript:alert(1)"));
  EXPECT_FALSE(IsWebLink("file:///etc/passwd"));
  EXPECT_FALSE(IsWebLink(""));
  // AnchorMarkup escapes both the link target and the visible text, so neither can close the
  // attribute or open a tag; FirstLinkTarget and MarkupVisibleText undo the escaping when reading
  // back.
  const std::string a = AnchorMarkup("http://x.com/?a=1&b=\"2\"", "Data<sheet>");
  EXPECT_EQ(a, "<a href=\"http://x.com/?a=1&amp;b=&quot;2&quot;\">Data&lt;sheet&gt;</a>");
  EXPECT_EQ(FirstLinkTarget(a), "http://x.com/?a=1&b=\"2\"");
  EXPECT_EQ(MarkupVisibleText(a), "Data<sheet>");
  // Tags are dropped, runs of blanks collapse to one and the ends are trimmed.
  EXPECT_EQ(MarkupVisibleText("<p align=\"center\"> Line  One </p>"), "Line One");
}

// In a 10-point font each letter is 5 wide and a blank 2.5 (52.5 - 2 x 25), and each line is 14
// high.
TEST(RecordingCanvas, WrapsTextIntoItsRectangle) {
  TRecordingCanvas canvas;
  canvas.SetFont({"Arial", 10, 0xFF000000, false, false});
  // Five characters wide per word at 5 points each.
  EXPECT_EQ(canvas.TextRect({0, 0, 100, 80}, "aaaaa bbbbb"), (TReportRect{0, 0, 52.5f, 14}));
  // At 30 wide only one word fits per line, so the text breaks into "aaaaa", "bbbbb" and "cc":
  // three lines of 14 make 42, and the widest line gives 25.
  EXPECT_EQ(canvas.TextRect({0, 0, 30, 80}, "aaaaa bbbbb cc"), (TReportRect{0, 0, 25, 42}));
  // The degree sign takes two bytes in UTF-8 but counts as one character, so two characters give
  // 10.
  EXPECT_EQ(canvas.MeasureText("\u00baC"), (TReportRect{0, 0, 10, 14}));  // characters, not bytes
  const TBitmap picture(200, 100);
  // A 200 x 100 picture in a 100 x 100 box keeps its proportions: it scales to 100 x 50 and is
  // centred vertically, from 25 to 75.
  EXPECT_EQ(canvas.DrawPicture({0, 0, 100, 100}, picture, 0xFFFFFFFF), (TReportRect{0, 25, 100, 75}));
}

}  // namespace
}  // namespace lumira
