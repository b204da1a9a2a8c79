#include "report/layout/data_column.h"

#include <string>

#include "model/cab_model.h"
#include "report/layout/report_format.h"
#include "report/layout/report_markup.h"

namespace lumira {
namespace {

constexpr float kLabelIndent = 15;

}  // namespace

TDataColumn::TDataColumn(TReportLayout& layout, std::string_view lengthUnit)
    : layout_(layout), lengthUnit_(lengthUnit) {
  layout_.LabelColumn = layout_.PageWidth() / 2 + 15;
}

void TDataColumn::MeasureValueColumn(std::string_view templateText, float gap) {
  layout_.ValueColumn = layout_.LabelColumn + layout_.TextWidth(templateText) + gap;
}

void TDataColumn::Subtitle(std::string_view title) {
  layout_.SetFont(TFontPreset::Subtitle);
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

TReportRect TDataColumn::Position(std::string_view label, const TPoint3D& scenePoint) {
  const std::string unit(lengthUnit_);
  layout_.Canvas().TextOut(layout_.LabelColumn + kLabelIndent, layout_.Y, label);
  float x = layout_.ValueColumn;
  TReportRect rect;
  for (const auto& [axis, value] : {std::pair{"X: ", UserX(scenePoint)}, std::pair{"Y: ", UserY(scenePoint)},
                                    std::pair{"Z: ", UserZ(scenePoint)}}) {
    rect = layout_.TextAt(x, layout_.Y, axis + Fmt(value, "0.00") + unit);
    x = rect.Right + 10;
  }
  layout_.Y += rect.Height();
  return rect;
}

void DrawModelLinks(TReportLayout& layout, const TCabModel& model, float x) {
  const float y = layout.Y;
  if (IsWebLink(model.LinkToDataSheet)) {
    x += layout.MarkupAt(x, y, AnchorMarkup(model.LinkToDataSheet, "Datasheet")).Width() + 15;
  }
  if (IsWebLink(model.LinkToManual)) layout.MarkupAt(x, y, AnchorMarkup(model.LinkToManual, "Manual"));
}

}  // namespace lumira
