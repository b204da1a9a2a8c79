/*
 * Gives the column headers and manages the report's rows: each added row starts with every cell
 * empty and is reached through the index AddRow returns.
 */
#include "library/library_report.h"

#include <algorithm>

namespace lumira {

std::string_view LibColumnHeader(TLibColumn column) {
  static constexpr std::array<std::string_view, kLibColumnCount> kHeaders = {
      "Model Name", "Model Version", "File Name", "Type", "State", "File Version", ""};
  return kHeaders.at(static_cast<std::size_t>(column));
}

bool TLibraryRow::IsEmpty() const {
  // This is true for a row just added by AddRow, before any of its cells is set.
  return std::all_of(Cells.begin(), Cells.end(), [](const std::string& c) { return c.empty(); });
}

void TLibraryReport::Clear() {
  rows_.clear();
  summary_.clear();
}

std::size_t TLibraryReport::AddRow() {
  rows_.emplace_back();
  return rows_.size() - 1;
}

}  // namespace lumira
