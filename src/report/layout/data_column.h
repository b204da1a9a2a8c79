#pragma once
// The data column in the right half of a line-array or cluster page:
// sub-titles at the label column (half the page + 15), labels 15 further
// in, values at a value column measured from a template text, lines that
// advance the cursor by the value's height, and blocks that end 10 lower.
// Also the data-sheet and manual links of a model.

#include <string_view>

#include "platform/scene3d/types3d.h"
#include "report/layout/report_layout.h"

namespace lumira {

class TCabModel;

class TDataColumn {
public:
  TDataColumn(TReportLayout& layout, std::string_view lengthUnit);

  // Value column := label column + the template's width in the current
  // font + gap.
  void MeasureValueColumn(std::string_view templateText, float gap);
  // A sub-title in the sub-title font; the cursor goes 2 below it.
  void Subtitle(std::string_view title);
  // Label and value; the cursor goes below the value.
  TReportRect Line(std::string_view label, std::string_view value);
  // A text alone at the label position (label column + indent).
  TReportRect Text(std::string_view text, float indent = 15);
  // "X: ", "Y: ", "Z: " of a scene point on the user's axes, "0.00" and the
  // length unit without a blank, side by side 10 apart from the value
  // column, kept within the right rule; the cursor goes below the third.
  TReportRect Position(std::string_view label, const TPoint3D& scenePoint);
  // The gap that ends a block.
  void EndBlock() { layout_.Y += 10; }

private:
  TReportLayout& layout_;
  std::string_view lengthUnit_;
};

// The model's data-sheet and manual links (web addresses only) on the
// cursor's line, from `x`; the cursor does not move.
void DrawModelLinks(TReportLayout& layout, const TCabModel& model, float x);

}  // namespace lumira
