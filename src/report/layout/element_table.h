#pragma once
// The table that closes a line array's part of the report: one row per
// element of its chain (rigging frames, dummies and cabinets) with a
// running number, the type, the model (a cabinet's model linked to its
// data sheet), the relative and absolute angles and a cabinet's presets.

#include <string>
#include <string_view>

namespace lumira {

class TCabArray;
class TCabModel;
class TReportLayout;

void WriteElementTable(TReportLayout& layout, const TCabArray& array);

// The model cells, as markup centred in the cell: a cabinet's model with
// its variant, linked to the model's data sheet when that is a web
// address; a plain name; the empty cell of a dummy.
std::string CabinetModelCell(const TCabModel& model);
std::string PlainModelCell(std::string_view name);
std::string EmptyModelCell();

}  // namespace lumira
