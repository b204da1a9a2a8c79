/*
 * Checks one library file of each kind and records it in the report. Every check adds its row
 * first and then reads the file's header. Unless the header is refused or the brand is foreign, it
 * fills the row, notes any newer version on the update list, and sets a state from the file's
 * major version. The result tells the scan whether to load the file and which row belongs to it.
 */
#include "library/model_checks.h"

#include <string_view>

#include "files/model_header.h"
#include "files/system_files.h"

namespace lumira {
namespace {

// Major versions of one kind: below Available-1 (or below Available when
// the kind has no old version) the file is refused; above it, it is taken
// with a warning state.
struct TVersionRule {
  int Available;
  bool HasOld;
};
// For cabinets, major version 5 or above is taken as Higher Ver, 4 as Available and 3 as Old
// Version; 2 and below are refused.
constexpr TVersionRule kCabinetVersions{4, true};
// Rigging frames and ornaments have no old version: 3 is Available, and 2 and below are refused.
constexpr TVersionRule kModelVersions{3, false};
// For sound systems, 1 is Available and 0 or below is refused.
constexpr TVersionRule kSystemVersions{1, false};

struct TVersionState {
  std::string_view State;
  bool Accepted;
};

TVersionState VersionState(int major, TVersionRule rule) {
  // A newer major version is still loaded; only the row's state warns about it.
  if (major > rule.Available) return {TLibState::HigherVersion, true};
  if (major == rule.Available) return {TLibState::Available, true};
  if (rule.HasOld && major == rule.Available - 1) return {TLibState::OldVersion, true};
  return {TLibState::InvalidVersion, false};
}

// What a row shows of a file, read from its header.
struct TRowFacts {
  std::string ShownName;  // Model Name cell
  std::string BareName;   // the name on the update list
  int Major = 0;
  int Minor = 0;
  int UpdateVersion = 0;
};

// Fills every cell but the state, in the grid's order.
void FillRow(TLibraryRow& row, const TRowFacts& facts, const std::filesystem::path& file) {
  row.Cell(TLibColumn::LibModelNameColumn) = facts.ShownName;
  row.Cell(TLibColumn::LibVersionColumn) = std::to_string(facts.Major) + "." + std::to_string(facts.Minor);
  row.Cell(TLibColumn::LibFileNameColumn) = file.filename().string();
  row.Cell(TLibColumn::LibTypeColumn) = file.extension().string();
  row.Cell(TLibColumn::LibUpdateVerColumn) = std::to_string(facts.UpdateVersion);
  row.Cell(TLibColumn::LibRemoveColumn) = std::string(kRemoveCellText);
}

TRowFacts ModelFacts(const rTESHeaderFile& header, bool showVariant) {
  TRowFacts facts;
  facts.BareName = header.ModelName.Text();
  facts.ShownName = facts.BareName;
  const std::string variant = header.VariantName.Text();
  // Only the shown name gains the variant, as in "Box (Long)"; the update-list lookup keeps the
  // bare "Box".
  if (showVariant && !variant.empty()) facts.ShownName += " (" + variant + ")";
  facts.Major = header.FileMajorVer.Get();
  facts.Minor = header.FileMinorVer.Get();
  facts.UpdateVersion = header.ModelUpdateVersion;
  return facts;
}

bool IsForeignBrand(const rTESHeaderFile& header, const TLibraryIdentity& identity) {
  // A brand that differs from the app's counts as foreign only while the app's brand is not the
  // default brand; under the default brand, every brand is taken.
  return header.BrandName.Text() != identity.AppBrand && identity.AppBrand != identity.DefaultBrand;
}

// The steps after the signature test, shared by every kind.
TCheckResult Conclude(const std::filesystem::path& file, const TRowFacts& facts, TVersionRule rule,
                      TCheckContext& context, std::size_t row) {
  TLibraryRow& cells = context.Report.Row(row);
  FillRow(cells, facts, file);
  // The update list is consulted before the version state is set, so a file refused for its
  // version is still noted when the list holds a newer version.
  if (IsNewVersionUpdate(context.InternetLibFiles, facts.BareName, facts.UpdateVersion)) {
    context.NewUpdateInModels.push_back(facts.BareName);
  }
  const TVersionState state = VersionState(facts.Major, rule);
  cells.Cell(TLibColumn::LibStateColumn) = std::string(state.State);
  return {state.Accepted, row};
}

using THeaderCheck = FileStatus (*)(const std::filesystem::path&, rTESHeaderFile&);

TCheckResult CheckModelFile(const std::filesystem::path& file, TCheckContext& context, THeaderCheck readHeader,
                            bool hasBrand, bool showVariant, TVersionRule rule) {
  const std::size_t row = context.Report.AddRow();
  rTESHeaderFile header{};
  // When the header is refused, the row added above keeps every cell empty.
  if (!readHeader(file, header)) return {false, row};
  const TRowFacts facts = ModelFacts(header, showVariant);
  // A foreign brand skips both the update-list lookup and the version check; ornaments have no
  // brand test.
  if (hasBrand && IsForeignBrand(header, context.Identity)) {
    TLibraryRow& cells = context.Report.Row(row);
    FillRow(cells, facts, file);
    cells.Cell(TLibColumn::LibStateColumn) = std::string(TLibState::InvalidManufacturer);
    return {false, row};
  }
  return Conclude(file, facts, rule, context, row);
}

}  // namespace

TCheckResult CheckCabinetFile(const std::filesystem::path& file, TCheckContext& context) {
  // Cabinets are the only kind that shows a variant name.
  return CheckModelFile(file, context, IsCabinetModelFile, true, true, kCabinetVersions);
}

TCheckResult CheckFrameFile(const std::filesystem::path& file, TCheckContext& context) {
  return CheckModelFile(file, context, IsRiggingModelFile, true, false, kModelVersions);
}

TCheckResult CheckOrnamentFile(const std::filesystem::path& file, TCheckContext& context) {
  return CheckModelFile(file, context, IsOrnamentModelFile, false, false, kModelVersions);
}

TCheckResult CheckSoundSystemFile(const std::filesystem::path& file, TCheckContext& context) {
  const std::size_t row = context.Report.AddRow();
  rSysHeaderFile header{};
  // Sound systems have no brand test and no variant, and their header check takes the software
  // name.
  if (!IsSystemFile(file, header, context.Identity.SoftwareName)) return {false, row};
  TRowFacts facts;
  facts.ShownName = header.Name.Text();
  facts.BareName = facts.ShownName;
  facts.Major = header.FileMajorVer.Get();
  facts.Minor = header.FileMinorVer.Get();
  facts.UpdateVersion = header.UpdateVersion;
  return Conclude(file, facts, kSystemVersions, context, row);
}

}  // namespace lumira
