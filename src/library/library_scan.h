#pragma once
// The library scan (ReadLibraryFiles): finds every model file in the
// per-user library folders, checks each one into the report, loads the
// accepted ones into fresh models, lists the texture pictures and the
// sound systems, and then puts all of it in place of the previous scan's:
// the project's registries and the library's templates, pictures and
// lists. Objects placed in the project move to the new models of the same
// names, so a rescan with a project open never changes a model in use.
//
// Files are taken in the order of their names (without regard to case).
// A file that passed its check but cannot be read to the end (damaged
// after its header) is left out, its row marked "Damaged File".

#include <filesystem>
#include <string>
#include <vector>

#include "engine/progress_reporting.h"
#include "library/model_checks.h"
#include "library/model_library.h"
#include "library/update_list.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TAcousticProject;
class TControl3D;

struct TLibraryFolders {
  std::filesystem::path Cabinets, Riggings, Textures, SoundSystems, Ornaments;
};

struct TLibraryScanContext {
  TLibraryFolders Folders;
  TLibraryIdentity Identity;
  TAcousticProject& Project;
  TModelLibrary& Library;
  // The update list; its entries get their IsNewVersion marks.
  TInternetLibFiles& InternetLibFiles;
  // The selected layer's colour, which rigging-frame meshes take.
  TAlphaColor SelectedLayerColor = 0xFFFF00FFu;
  // Shows the scan's status texts (the splash's status label); null: none.
  IStatusLabel* Status = nullptr;
};

// The counts of the summary: the files taken into the library.
struct TLibraryCounts {
  int Cabinets = 0;
  int Riggings = 0;
  int Textures = 0;
  int SoundSystems = 0;
  int Ornaments = 0;
};

struct TLibraryScanResult {
  TLibraryCounts Counts;
  // Placed objects moved to the new models (their model changed).
  std::vector<TControl3D*> Relinked;
};

TLibraryScanResult ReadLibraryFiles(TLibraryScanContext& context);

// The files of `folder` whose extension is `extension` (with its point,
// without regard to case; empty: every file), by name without regard to
// case. A missing folder has none.
std::vector<std::filesystem::path> LibraryFiles(const std::filesystem::path& folder, std::string_view extension);

// The splash's closing status and the report's summary line.
std::string DoneStatusText(const TLibraryCounts& counts);
std::string LibrarySummaryText(const TLibraryCounts& counts);

}  // namespace lumira
