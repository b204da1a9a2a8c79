/*
 * Turns font presets, table headers and label/value blocks into IReportCanvas calls, keeping the
 * cursor and table state in the layout's public fields. BeginReportDocument sets the content box
 * from the canvas page size, so it comes before NewReportPage, which puts the cursor at the box's
 * top-left corner. DrawTableHeader measures the padded titles to fix the column rectangles and row
 * height that each following DrawTableRow reuses, so a header is drawn before its rows.
 */
#include "report/layout/report_layout.h"

#include <filesystem>

#include "platform/scene3d/bitmap.h"

namespace lumira {
namespace {

// The header band height; the content top follows 5 below it and the header rule 10 above it.
constexpr float kHeaderHeight = 50;
constexpr float kFooterHeight = 42;
constexpr float kPageMargin = 50;
// Also the free space DrawTableHeader requires under a header row besides its height.
constexpr float kHeaderGap = 20;  // the table header presets' step down

// A preset's canvas font, whether X returns to the content's left edge, and whether Y steps down
// by kHeaderGap.
struct TPresetSpec {
  TReportFont Font;
  bool ToContentLeft;
  bool StepDown;
};

TPresetSpec Spec(TFontPreset preset) {
  constexpr TAlphaColor kBlack = 0xFF000000;
  constexpr TAlphaColor kNavy = 0xFF000080;
  switch (preset) {
    case TFontPreset::Title: return {{"Tahoma", 14, 0xFF4682B4, true, true}, true, false};
    case TFontPreset::Subtitle: return {{"Tahoma", 9, kBlack, true, true}, false, false};
    case TFontPreset::TableHeader: return {{"Tahoma", 9, kNavy, true, false}, true, true};
    case TFontPreset::SmallTableHeader: return {{"Tahoma", 8, kNavy, true, false}, true, true};
    case TFontPreset::Text: return {{"Arial", 9, kBlack, false, false}, false, false};
    case TFontPreset::SmallText:
    case TFontPreset::ZoneText: return {{"Arial", 8, kBlack, false, false}, false, false};
    case TFontPreset::Warning: return {{"Arial", 9, 0xFFFF0000, true, false}, false, false};
  }
  return {{"Arial", 9, kBlack, false, false}, false, false};
}

std::string FilePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A column title: the blanks before and after set the column's width.
std::string Title(int before, std::string_view title, int after) {
  // e.g. Title(2, "ID", 4) gives "  ID    ", eight characters; the column width is the width the
  // canvas reports for the whole padded string.
  return std::string(static_cast<std::size_t>(before), ' ') + std::string(title) +
         std::string(static_cast<std::size_t>(after), ' ');
}

}  // namespace

const TTableHeader& CabinetTableHeader() {
  // Built on the first call and shared by every later one.
  static const TTableHeader header{
      TFontPreset::TableHeader,
      {Title(2, "ID", 4), Title(3, "Pos X", 4), Title(3, "Pos Y", 4), Title(3, "Pos Z", 4), Title(4, "Rot X", 3),
       Title(4, "Rot Y", 3), Title(4, "Rot Z", 3), Title(2, "Mounting", 3), Title(3, "Internal DSP", 3),
       Title(3, "External DSP", 3)},
      TTableRules::RowWidth};
  return header;
}

const TTableHeader& ZoneTableHeader() {
  static const TTableHeader header{
      TFontPreset::SmallTableHeader,
      {Title(5, "ID:Name", 6), Title(2, "ZoneType", 3), Title(1, "Mapping", 1), Title(1, "List. Height", 1),
       Title(2, "Pos X", 2), Title(2, "Pos Y", 2), Title(2, "Pos Z", 2), Title(2, "Rot X", 1), Title(2, "Rot Y", 1),
       Title(2, "Rot Z", 1), Title(2, "Lenght", 1), Title(2, "Width", 2), Title(2, "Thick", 2)},
      TTableRules::RowWidth};
  return header;
}

const TTableHeader& ArrayItemTableHeader() {
  static const TTableHeader header{
      TFontPreset::TableHeader,
      {Title(4, "ID", 4), Title(6, "Type", 8), Title(8, "Model Name", 7), Title(3, "Rel. Angle", 3),
       Title(3, "Abs. Angle", 3), Title(5, "Internal DSP", 5), Title(6, "External DSP", 7)},
      TTableRules::RowWidth};
  return header;
}

const TTableHeader& ClusterTableHeader() {
  static const TTableHeader header{
      TFontPreset::TableHeader,
      {Title(27, "", 0), Title(5, "Horizontal", 5), Title(6, "Vertical", 6)},
      TTableRules::RowWidth};
  return header;
}

const TTableHeader& PeqTableHeader() {
  static const TTableHeader header{
      TFontPreset::TableHeader,
      {Title(6, "Number", 6), Title(9, "Active", 10), Title(10, "Filter Type", 10), Title(7, "Frequency", 9),
       Title(13, "Q", 14), Title(12, "Gain", 11)},
      TTableRules::FullWidth};
  return header;
}

const TTableHeader& MeasurePointTableHeader() {
  static const TTableHeader header{
      TFontPreset::TableHeader,
      {Title(8, "Number/Color", 7), Title(10, "Visible", 10), Title(10, "Position X", 11),
       Title(10, "Position Y", 11), Title(3, "Position Z (height)", 4)},
      TTableRules::FullWidth};
  return header;
}

TReportLayout::TReportLayout(IReportCanvas& canvas) : canvas_(canvas) {}

void TReportLayout::BeginReportDocument(const TReportDocumentInfo& info) {
  TReportDocumentSetup setup;
  setup.Author = info.CreatedBy;
  setup.Creator = info.PreCaption;
  setup.Title = FilePart(info.ChosenFileName);
  setup.Subject = info.ProjectName + " Report";
  setup.PageNumberRightMargin = 40;
  setup.HeaderHeight = kHeaderHeight;
  setup.FooterHeight = kFooterHeight;
  setup.HeaderFont = {"Tahoma", 10, 0xFF000000, false, false};
  setup.FooterFont = {"Arial", 10, 0xFF000000, false, false};
  setup.MarginLeft = kPageMargin;
  setup.MarginRight = kPageMargin;
  setup.HeaderText = info.PreCaption + " Report";
  setup.FooterText = "Report of: " + FilePart(info.ProjectFileName);
  // The content box is set before the canvas begins; on a 595 x 842 page it runs from (50, 55) to
  // (545, 800).
  headerHeight_ = kHeaderHeight;
  ContentLeft = kPageMargin;
  ContentRight = canvas_.PageWidth() - kPageMargin;
  ContentTop = kHeaderHeight + 5;
  ContentBottom = canvas_.PageHeight() - kFooterHeight;
  canvas_.BeginDocument(setup);
}

// The header rule stands at 40, the footer rule 5 below the content bottom (805 on an 842-high
// page).
void TReportLayout::NewReportPage() {
  canvas_.NewPage();
  canvas_.Line(ContentLeft, headerHeight_ - 10, ContentRight, headerHeight_ - 10);
  canvas_.Line(ContentLeft, ContentBottom + 5, ContentRight, ContentBottom + 5);
  X = ContentLeft;
  Y = ContentTop;
}

// Each call with a stepping preset adds another 20 to Y, so setting one twice moves the cursor 40.
void TReportLayout::SetFont(TFontPreset preset) {
  const TPresetSpec spec = Spec(preset);
  canvas_.SetFont(spec.Font);
  if (spec.ToContentLeft) X = ContentLeft;
  if (spec.StepDown) Y += kHeaderGap;
}

void TReportLayout::SectionTitle(std::string_view title, float gap) {
  SetFont(TFontPreset::Title);
  // Y advances by the title's height, 1.4 x 14 = 19.6 under the canvas's line rule, plus gap.
  Y += TextAt(X, Y, title).Height() + gap;
}

TReportRect TReportLayout::TextAt(float x, float y, std::string_view text) {
  LastText = canvas_.TextOut(x, y, text);
  return LastText;
}

TReportRect TReportLayout::TextIn(const TReportRect& rect, std::string_view text) {
  LastText = canvas_.TextRect(rect, text);
  return LastText;
}

TReportRect TReportLayout::MarkupAt(float x, float y, std::string_view html) {
  LastText = canvas_.HtmlTextOut(x, y, html);
  return LastText;
}

TReportRect TReportLayout::LabelValue(float labelX, std::string_view label, std::string_view value) {
  // The label's rectangle is not kept; LastText and the returned rectangle come from the value
  // only.
  canvas_.TextOut(labelX, Y, label);
  return TextAt(ValueColumn, Y, value);
}

void TReportLayout::LabelValueLine(std::string_view label, std::string_view value, float gap) {
  Y += LabelValue(LabelColumn, label, value).Height() + gap;
}

float TReportLayout::LabelParagraph(std::string_view label, std::string_view text) {
  canvas_.TextOut(LabelColumn, Y, label);
  // The cursor is not moved; the caller adds the returned height itself.
  return TextIn({ValueColumn, Y, ContentRight, Y + 80}, text).Height();
}

float TReportLayout::TextWidth(std::string_view text) const { return canvas_.MeasureText(text).Width(); }

// One line of the current font: for a 9-point font 1.4 x 9 = 12.6.
float TReportLayout::MeasureRowHeight() const { return canvas_.MeasureText("   ").Height(); }

TReportRect TReportLayout::Picture(const TReportRect& rect, const TBitmap& picture, TAlphaColor background) {
  LastText = canvas_.DrawPicture(rect, picture, background);
  return LastText;
}

void TReportLayout::DrawTableHeader(const TTableHeader& header) {
  X = ContentLeft;
  // Both header presets step Y down 20 here; when the check below opens a new page, Y returns to
  // ContentTop and that step is lost.
  SetFont(header.Preset);
  RowHeight = MeasureRowHeight();
  if (PassesContentBottom(Y + RowHeight + kHeaderGap)) NewReportPage();
  const bool fullWidth = header.Rules == TTableRules::FullWidth;
  // Full-width rules know their top rule at once; row-width rules wait until X marks the end of
  // the last column.
  if (fullWidth) canvas_.Line(ContentLeft, Y, ContentRight, Y);
  float bottom = Y;
  // At most kMaxColumns titles; each measured title becomes its column and X moves on by its
  // width, so columns sit edge to edge.
  for (std::size_t k = 0; k < header.Titles.size() && k < kMaxColumns; ++k) {
    VerticalRule(X);
    Columns[k] = canvas_.TextOut(X, Y, header.Titles[k]);
    // With no titles bottom stays at Y and the header takes no height.
    bottom = Columns[k].Bottom;
    X += Columns[k].Width();
  }
  VerticalRule(X);
  if (!fullWidth) canvas_.Line(ContentLeft, Y, X, Y);
  canvas_.Line(ContentLeft, bottom, fullWidth ? ContentRight : X, bottom);
  // RowHeight and Columns stay set for the rows that follow.
  Y = bottom;
}

void TReportLayout::DrawTableRow(const TTableHeader& header, TFontPreset textPreset,
                                 const std::vector<TTableCell>& cells, bool checkPage) {
  X = ContentLeft;
  // Redrawing the header sets the header font, so the text preset is set again before the cells.
  if (checkPage && PassesContentBottom(Y + RowHeight)) {
    NewReportPage();
    DrawTableHeader(header);
    X = ContentLeft;
    SetFont(textPreset);
  }
  // The alignment stays centred on the canvas after the row, for any later text drawn in a
  // rectangle.
  canvas_.SetTextAlign(TTextAlign::Center);
  for (std::size_t k = 0; k < cells.size() && k < kMaxColumns; ++k) {
    VerticalRule(X);
    const TTableCell& cell = cells[k];
    // A cell's box takes the header column's width and height, not its text's, so each cell is as
    // high as its title.
    const TReportRect box{X, Y, X + Columns[k].Width(), Y + Columns[k].Height()};
    LastText = box;
    if (cell.Fill) {
      // The fill stays set on the canvas after the cell.
      canvas_.SetFill(*cell.Fill);
      canvas_.Rectangle(box);
    }
    if (cell.Markup) {
      canvas_.HtmlTextRect(box, cell.Text);
      // Re-centred after markup so the following cells are centred whatever the markup set.
      canvas_.SetTextAlign(TTextAlign::Center);
    } else {
      canvas_.TextRect(box, cell.Text);
    }
    X += Columns[k].Width();
  }
  VerticalRule(X);
  // The rule under the row follows the last cell box, stored in LastText.
  const float bottom = LastText.Bottom;
  canvas_.Line(ContentLeft, bottom, header.Rules == TTableRules::FullWidth ? ContentRight : X, bottom);
  Y = bottom;
}

}  // namespace lumira
