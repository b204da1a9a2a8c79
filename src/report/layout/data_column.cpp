/*
 * Lays out the right-hand data column of a report page by drawing through the shared TReportLayout
 * and moving its vertical cursor Y. The constructor sets the layout's LabelColumn, and
 * MeasureValueColumn sets ValueColumn in whatever font is current. Line, Text, Subtitle and
 * Position each draw at the cursor and then push Y down by what they drew, so rows stack top to
 * bottom in call order. DrawModelLinks draws up to two links side by side and leaves Y alone.
 */
#include "report/layout/data_column.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/cab_model.h"
#include "report/layout/report_format.h"
#include "report/layout/report_markup.h"

namespace lumira {
namespace {

// Labels of Line and Position sit this far right of LabelColumn; Subtitle draws at LabelColumn
// itself.
constexpr float kLabelIndent = 15;

}  // namespace

TDataColumn::TDataColumn(TReportLayout& layout, std::string_view lengthUnit)
    : layout_(layout), lengthUnit_(lengthUnit) {
  // Writes into the shared layout, so every later user of LabelColumn sees it; a page width of 600
  // puts it at 315.
  layout_.LabelColumn = layout_.PageWidth() / 2 + 15;
}

void TDataColumn::MeasureValueColumn(std::string_view templateText, float gap) {
  layout_.ValueColumn = layout_.LabelColumn + layout_.TextWidth(templateText) + gap;
}

void TDataColumn::Subtitle(std::string_view title) {
  layout_.SetFont(TFontPreset::Subtitle);
  // The extra 2 leaves a small gap between the title and the next row.
  layout_.Y += layout_.TextAt(layout_.LabelColumn, layout_.Y, title).Height() + 2;
}

TReportRect TDataColumn::Line(std::string_view label, std::string_view value) {
  const TReportRect rect = layout_.LabelValue(layout_.LabelColumn + kLabelIndent, label, value);
  layout_.Y += rect.Height();
  return rect;
}

TReportRect TDataColumn::Text(std::string_view text, float indent) {
  const TReportRect rect = layout_.TextAt(layout_.LabelColumn + indent, layout_.Y, text);
  layout_.Y += rect.Height();
  return rect;
}

// The three texts start at the value column; a row too long for the right
// rule starts further left, but not over the label, and a text that still
// passes the rule goes to the next line, under the first.
TReportRect TDataColumn::Position(std::string_view label, const TPoint3D& scenePoint) {
  constexpr float kGap = 10;
  const std::string unit(lengthUnit_);
  const float labelX = layout_.LabelColumn + kLabelIndent;
  layout_.Canvas().TextOut(labelX, layout_.Y, label);
  const std::array<std::string, 3> texts{"X: " + Fmt(UserX(scenePoint), "0.00") + unit,
                                         "Y: " + Fmt(UserY(scenePoint), "0.00") + unit,
                                         "Z: " + Fmt(UserZ(scenePoint), "0.00") + unit};
  // The width of one row holding all three texts: their widths plus two gaps of 10.
  float width = kGap * static_cast<float>(texts.size() - 1);
  for (const std::string& text : texts) width += layout_.TextWidth(text);
  // Starts at the value column, pulled left if the row would pass ContentRight, but never left of
  // the label's end plus a gap; e.g. ValueColumn 400, ContentRight 550 and width 180 give min(400,
  // 370) = 370, which is kept if the label ends before 360.
  const float start = std::max(std::min(layout_.ValueColumn, layout_.ContentRight - width),
                               labelX + layout_.TextWidth(label) + kGap);
  float x = start;
  TReportRect rect;
  for (const std::string& text : texts) {
    // Wraps only after the first text of a line (x > start), so a text wider than the space is
    // still drawn on its own line; the cursor drops by the height of the text drawn last.
    if (x > start && x + layout_.TextWidth(text) > layout_.ContentRight) {
      layout_.Y += rect.Height();
      x = start;
    }
    rect = layout_.TextAt(x, layout_.Y, text);
    x = rect.Right + kGap;
  }
  // Adds the last row's height; the rectangle returned is that of the third text.
  layout_.Y += rect.Height();
  return rect;
}

void DrawModelLinks(TReportLayout& layout, const TCabModel& model, float x) {
  const float y = layout.Y;
  // The manual link moves right by the data-sheet link's width plus 15 only when that link was
  // drawn.
  if (IsWebLink(model.LinkToDataSheet)) {
    x += layout.MarkupAt(x, y, AnchorMarkup(model.LinkToDataSheet, "Datasheet")).Width() + 15;
  }
  if (IsWebLink(model.LinkToManual)) layout.MarkupAt(x, y, AnchorMarkup(model.LinkToManual, "Manual"));
}

}  // namespace lumira
