/*
 * Builds a line array's element table with one row for each entry of ArrayList after entry 0. A
 * single TRowTexts is reused for all rows. SetRowTexts clears the model cell and rewrites the
 * other columns according to the element's dynamic type, so a column that an element does not set
 * keeps the previous row's text. The model cell is centred markup, and a cabinet's model becomes a
 * link when its data sheet is a web address.
 */
#include "report/layout/element_table.h"

#include <string_view>
#include <vector>

#include "library/model_menus.h"
#include "model/array_element.h"
#include "model/cab_array.h"
#include "model/generic_dsp_process.h"
#include "model/user_preset.h"
#include "report/layout/report_format.h"
#include "report/layout/report_layout.h"
#include "report/layout/report_markup.h"

namespace lumira {
namespace {

// The texts of one row; all but the model are kept from row to row until
// an element sets them.
struct TRowTexts {
  std::string Type;
  std::string Model;
  std::string Relative;
  std::string Absolute;
  std::string Internal;
  std::string External;
};

// Formats one decimal followed by a degree sign.
std::string Angle(double degrees) { return Fmt(degrees, "0.0") + "\u00ba"; }

// "Rig. Frame" or "No Rigging" after the array itself, "Adapter" after a
// cabinet; otherwise the type of the row before stays.
void SetHeadType(TRowTexts& row, const TControl3D* previous, std::string_view atHead) {
  if (dynamic_cast<const TCabArray*>(previous) != nullptr) row.Type = atHead;
  if (dynamic_cast<const TCabinet*>(previous) != nullptr) row.Type = "Adapter";
}

void SetCabinetTexts(TRowTexts& row, const TCabinet& cabinet) {
  row.Type = "Cabinet " + Whole(cabinet.ArrayCabinetPosID);
  if (cabinet.Model()) row.Model = CabinetModelCell(*cabinet.Model());
  // Angles are negated for display, so a Z rotation of -5 shows as 5.0º.
  row.Relative = Angle(-cabinet.RotationAngle().Z);
  row.Absolute = Angle(-cabinet.AbsoluteRotationZ());
  // A missing internal preset or external process leaves its cell empty.
  row.Internal = cabinet.InternalDSPPreset() ? cabinet.InternalDSPPreset()->Name : std::string();
  const TGenericDSPProcess* process = cabinet.ExternalDSPProcess();
  row.External = process != nullptr ? process->Name : std::string();
}

void SetElementTexts(TRowTexts& row, const TArrayElement& element, std::string modelCell) {
  row.Model = std::move(modelCell);
  row.Relative = Angle(-element.RotationAngle().Z);
  row.Absolute = Angle(-element.AbsoluteRotationZ());
  // Frames and dummies carry no presets, so these cells are cleared rather than kept from a
  // cabinet above.
  row.Internal.clear();
  row.External.clear();
}

void SetRowTexts(TRowTexts& row, const TControl3D* element, const TControl3D* previous) {
  // The model is cleared first, so an element of none of the three kinds shows an empty model
  // while its other columns repeat the row before.
  row.Model.clear();
  if (const auto* cabinet = dynamic_cast<const TCabinet*>(element)) {
    SetCabinetTexts(row, *cabinet);
  } else if (const auto* frame = dynamic_cast<const TRiggingFrame*>(element)) {
    SetHeadType(row, previous, "Rig. Frame");
    // A frame without a model gets a centred empty name.
    SetElementTexts(row, *frame, PlainModelCell(frame->Model() ? frame->Model()->ModelName() : std::string()));
  } else if (const auto* dummy = dynamic_cast<const TZeDummy*>(element)) {
    SetHeadType(row, previous, "No Rigging");
    SetElementTexts(row, *dummy, EmptyModelCell());
  }
}

std::vector<TTableCell> Cells(int number, const TRowTexts& row) {
  return {{Whole(number)},  {row.Type},     {row.Model, true}, {row.Relative},
          {row.Absolute},   {row.Internal}, {row.External}};
}

}  // namespace

std::string CabinetModelCell(const TCabModel& model) {
  const std::string name = ModelItemText(model);
  // Without a web link the name is escaped and centred like any plain name.
  if (!IsWebLink(model.LinkToDataSheet)) return PlainModelCell(name);
  return " <P align=\"center\">" + AnchorMarkup(model.LinkToDataSheet, name) + "</P>";
}

std::string PlainModelCell(std::string_view name) { return "<p align=\"center\"> " + EscapeMarkup(name) + "</p>"; }

std::string EmptyModelCell() { return "<p align=\"center\"> </p>"; }

void WriteElementTable(TReportLayout& layout, const TCabArray& array) {
  layout.DrawTableHeader(ArrayItemTableHeader());
  layout.SetFont(TFontPreset::SmallText);
  TRowTexts row;
  int number = 0;
  // The loop starts at 1: entry 0 only serves as the previous element of the first row, where
  // SetHeadType tests it for a TCabArray; rows are numbered from 1.
  for (std::size_t j = 1; j < array.ArrayList.size(); ++j) {
    SetRowTexts(row, array.ArrayList[j], array.ArrayList[j - 1]);
    layout.DrawTableRow(ArrayItemTableHeader(), TFontPreset::SmallText, Cells(++number, row));
  }
}

}  // namespace lumira
