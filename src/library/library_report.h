#pragma once
// The library report: one row per file the last scan looked at, in scan
// order, and the summary line under it. The Preferences window's library
// grid shows it; its remove action reads the file name and the type of a
// row to find the file.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene3d/notifier.h"

namespace lumira {

// The grid's columns; cells are addressed by column, whatever order the
// grid shows them in.
enum class TLibColumn : int {
  LibModelNameColumn = 0,
  LibUpdateVerColumn,
  LibFileNameColumn,
  LibTypeColumn,
  LibStateColumn,
  LibVersionColumn,  // hidden in the grid
  LibRemoveColumn,
};
inline constexpr int kLibColumnCount = 7;

// Header text of each column, in TLibColumn order.
std::string_view LibColumnHeader(TLibColumn column);

// State texts of a row.
namespace TLibState {
inline constexpr std::string_view Available = "Available";
inline constexpr std::string_view OldVersion = "Old Version";
inline constexpr std::string_view InvalidVersion = "Invalid Version";
inline constexpr std::string_view HigherVersion = "Invalid, Higher Ver";
inline constexpr std::string_view InvalidManufacturer = "Invalid Manufacturer";
inline constexpr std::string_view InvalidImage = "Invalid Image format";
// A file that passed its check but could not be read to the end.
inline constexpr std::string_view DamagedFile = "Damaged File";
}  // namespace TLibState

inline constexpr std::string_view kRemoveCellText = "Remove";

// One row; every cell empty until the scan fills it.
struct TLibraryRow {
  std::array<std::string, kLibColumnCount> Cells;

  const std::string& Cell(TLibColumn column) const { return Cells[static_cast<std::size_t>(column)]; }
  std::string& Cell(TLibColumn column) { return Cells[static_cast<std::size_t>(column)]; }
  bool IsEmpty() const;
};

class TLibraryReport {
public:
  // Empties the rows and the summary (no notification: the scan notifies
  // once it is done).
  void Clear();
  // Appends an empty row; returns its index.
  std::size_t AddRow();
  TLibraryRow& Row(std::size_t index) { return rows_.at(index); }
  const TLibraryRow& Row(std::size_t index) const { return rows_.at(index); }
  const std::vector<TLibraryRow>& Rows() const { return rows_; }
  std::size_t RowCount() const { return rows_.size(); }

  // The summary line ("LabelLib").
  const std::string& Summary() const { return summary_; }
  void SetSummary(std::string text) { summary_ = std::move(text); }

  // Announced after every scan, for the grid to show the new rows.
  TNotifier& Changes() { return changes_; }
  void Changed() { changes_.Notify(); }

private:
  std::vector<TLibraryRow> rows_;
  std::string summary_;
  TNotifier changes_;
};

}  // namespace lumira
