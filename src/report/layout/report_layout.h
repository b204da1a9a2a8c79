#pragma once
// The page machinery every section of the report draws through: the
// document set-up, the content box and the drawing cursor, new pages with
// their two rules, the eight font presets, and the table header and data
// rows whose column widths come from the header titles.
//
// The layout state is public, as the sections read and advance it: the
// cursor (X, Y), the rectangle of the last text drawn, the label and value
// columns of a label/value block, the row height and the column
// rectangles of the last header row.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/layout/report_canvas.h"

namespace lumira {

enum class TFontPreset : uint8_t {
  Title,             // Tahoma 14, steel blue, bold, underline; X := content left
  Subtitle,          // Tahoma 9, black, bold, underline
  TableHeader,       // Tahoma 9, navy, bold; X := content left, Y += 20
  SmallTableHeader,  // Tahoma 8, navy, bold; X := content left, Y += 20
  Text,              // Arial 9, black
  SmallText,         // Arial 8, black
  ZoneText,          // Arial 8, black
  Warning,           // Arial 9, red, bold
};

// Where a table's horizontal rules end: at the right end of its columns,
// or across the content width.
enum class TTableRules : uint8_t { RowWidth, FullWidth };

struct TTableHeader {
  TFontPreset Preset;
  // The titles with the blanks that set the column widths.
  std::vector<std::string> Titles;
  TTableRules Rules;
};

// The six tables of the report.
const TTableHeader& CabinetTableHeader();
const TTableHeader& ZoneTableHeader();
const TTableHeader& ArrayItemTableHeader();
const TTableHeader& ClusterTableHeader();
const TTableHeader& PeqTableHeader();
const TTableHeader& MeasurePointTableHeader();

// One cell of a data row: plain text, or markup drawn at scale 1 (after
// which the alignment is centred again); a filled cell gets its own
// rectangle in that colour under the text.
struct TTableCell {
  std::string Text{};
  bool Markup = false;
  std::optional<TAlphaColor> Fill{};
};

// What the document set-up is made of.
struct TReportDocumentInfo {
  std::string CreatedBy;        // the document's author
  std::string PreCaption;       // the application's title and version
  std::string ChosenFileName;   // as the save dialog returned it
  std::string ProjectName;
  std::string ProjectFileName;  // the open project's full path
};

class TReportLayout {
public:
  static constexpr std::size_t kMaxColumns = 13;

  explicit TReportLayout(IReportCanvas& canvas);

  IReportCanvas& Canvas() const { return canvas_; }
  float PageWidth() const { return canvas_.PageWidth(); }
  float ContentWidth() const { return ContentRight - ContentLeft; }

  // Properties, page size, header and footer, margins and content box,
  // then the document is begun (its first page comes with NewReportPage).
  void BeginReportDocument(const TReportDocumentInfo& info);
  // A new page with a rule under the header and one over the footer; the
  // cursor at the content box's top-left corner.
  void NewReportPage();
  // True when something reaching down to `bottom` does not fit the page.
  bool PassesContentBottom(float bottom) const { return bottom > ContentBottom; }

  void SetFont(TFontPreset preset);
  // A section title at the content's left edge in the title font; the
  // cursor goes below it and `gap` further.
  void SectionTitle(std::string_view title, float gap);

  // Text drawn at a point or into a rectangle; the returned rectangle
  // becomes the last text rectangle.
  TReportRect TextAt(float x, float y, std::string_view text);
  TReportRect TextIn(const TReportRect& rect, std::string_view text);
  TReportRect MarkupAt(float x, float y, std::string_view html);
  // A label at (labelX, Y) and its value at (ValueColumn, Y), on one line;
  // returns the value's rectangle.
  TReportRect LabelValue(float labelX, std::string_view label, std::string_view value);
  // A label and its value at the label column; the cursor goes below the
  // value and `gap` further.
  void LabelValueLine(std::string_view label, std::string_view value, float gap);
  // A label and a text wrapped into the 80-point-high box from the value
  // column to the content's right edge; returns the height it took.
  float LabelParagraph(std::string_view label, std::string_view text);
  float TextWidth(std::string_view text) const;
  // Height of three blanks in the current font.
  float MeasureRowHeight() const;
  // Draws the picture; its returned rectangle becomes the last text
  // rectangle.
  TReportRect Picture(const TReportRect& rect, const TBitmap& picture, TAlphaColor background);

  // The cursor 20 under a picture drawn beside a data column, when the
  // picture reaches lower than the column (nothing for an empty one).
  void BelowPicture(const TReportRect& picture) {
    if (picture.Width() > 0 && picture.Bottom > Y) Y = picture.Bottom + 20;
  }

  // The header row at the cursor (a new page first when it and 20 below it
  // do not fit); sets the row height and the column rectangles, and leaves
  // the cursor under the row.
  void DrawTableHeader(const TTableHeader& header);
  // A data row in the columns of the header: a new page with the header
  // again and `textPreset` when it does not fit (checkPage), centred cells
  // of the columns' widths and heights, rules between them and under them.
  void DrawTableRow(const TTableHeader& header, TFontPreset textPreset, const std::vector<TTableCell>& cells,
                    bool checkPage = true);

  // --- Layout state -------------------------------------------------------
  float ContentLeft = 50;
  float ContentRight = 545;
  float ContentTop = 55;
  float ContentBottom = 800;
  float X = 0;
  float Y = 0;
  TReportRect LastText;
  float LabelColumn = 0;
  float ValueColumn = 0;
  float RowHeight = 0;
  std::array<TReportRect, kMaxColumns> Columns{};

private:
  void VerticalRule(float x) const { canvas_.Line(x, Y, x, Y + RowHeight); }

  IReportCanvas& canvas_;
  float headerHeight_ = 50;
};

}  // namespace lumira
