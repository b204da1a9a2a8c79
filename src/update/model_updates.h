#pragma once
// What the library makes of the update list's models: which listed models
// are not installed, the questions that offer the updated and the new
// ones, and the test a downloaded file must pass before it may enter the
// library.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "library/update_list.h"

namespace lumira {

class TAcousticProject;

// Marks every entry IsNewModel unless an installed cabinet, rigging frame
// or ornament model carries its name (exactly); sound systems are not
// compared, so a listed one is always new. Returns the names of the new
// entries, in list order (NewInternetModels).
std::vector<std::string> CheckNewModelsOnInternet(TInternetLibFiles& list, const TAcousticProject& project);

// "There are updates of your models:" with each name followed by ", ".
std::string UpdatesQuestion(const std::vector<std::string>& names);
// "There are new models available:" with a blank before each name and ", "
// after it.
std::string NewModelsQuestion(const std::vector<std::string>& names);

// "It cannot be possible to download the file" and the names of the
// models that could not be downloaded or did not read as models.
std::string ModelDownloadsFailedMessage(const std::vector<std::string>& names);

inline constexpr std::string_view kCloseProjectsBeforeImport =
    "It is necessary to close all projects before importing into the library.";

// A downloaded file passes the check of its kind: cabinets, rigging frames
// and ornaments read whole by their model readers, the sound-system file
// check (signature `softwareName`), the decoding of a picture. Files of
// any other kind do not pass.
// A copy written under another name is checked as a file named `namedAs`.
bool IsImportableDownload(const std::filesystem::path& file, std::string_view softwareName,
                          const std::filesystem::path& namedAs = {});

}  // namespace lumira
