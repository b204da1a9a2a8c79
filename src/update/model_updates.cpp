/*
 * Compares the update list with the models the project has detected and formats the questions and
 * the failure message shown around model downloads. It also checks a downloaded file by reading it
 * with the reader of its kind. CheckNewModelsOnInternet writes IsNewModel into each entry and
 * returns the new names. IsImportableDownload picks its reader from the ending of the file name,
 * or from that of `namedAs` when one is given.
 */
#include "update/model_updates.h"

#include <algorithm>

#include "files/cabinet_file.h"
#include "files/model_files.h"
#include "files/model_header.h"
#include "files/system_files.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "platform/picture_decoder.h"
#include "update/download_names.h"
#include "update/update_check.h"

namespace lumira {
namespace {

const std::string& NameOf(const auto& model) {
  // Serves both objects reached through a pointer that have a ModelName() method and those that
  // hold a ModelName field, so one search covers the detected models and the ornament list.
  if constexpr (requires { model->ModelName(); }) {
    return model->ModelName();
  } else {
    return model->ModelName;
  }
}

template <class Models>
bool Names(const Models& models, const std::string& name) {
  return std::any_of(models.begin(), models.end(), [&](const auto& model) { return NameOf(model) == name; });
}

bool IsInstalled(const TAcousticProject& project, const std::string& name) {
  // A missing detector contributes no match, so when none is loaded every entry counts as new.
  return (project.ModelsDetected && Names(project.ModelsDetected->Models(), name)) ||
         (project.FramesDetected && Names(project.FramesDetected->Models(), name)) ||
         (project.OrnasDetected && Names(project.OrnasDetected->OrnamentModel, name));
}

std::string Question(std::string_view title, const std::string& names) {
  return std::string(title) + "\r\n\r\n" + names + "\r\n\r\nDo you want to download and install them?";
}

}  // namespace

std::vector<std::string> CheckNewModelsOnInternet(TInternetLibFiles& list, const TAcousticProject& project) {
  std::vector<std::string> newModels;
  for (rInternetLibFile& entry : list) {
    entry.IsNewModel = !IsInstalled(project, entry.ModelName);
    if (entry.IsNewModel) newModels.push_back(entry.ModelName);
  }
  return newModels;
}

std::string UpdatesQuestion(const std::vector<std::string>& names) {
  std::string text;
  // For the names {"A", "B"} this gives "A, B, ", keeping the trailing separator.
  for (const std::string& name : names) text += name + ", ";
  return Question("There are updates of your models:", text);
}

std::string NewModelsQuestion(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += " " + name + ", ";
  return Question("There are new models available:", text);
}

std::string ModelDownloadsFailedMessage(const std::vector<std::string>& names) {
  std::string text;
  // The separator goes only between names, so {"A", "B"} gives "A, B".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return std::string(kInstallerDownloadFailed) + "\r\n\r\n" + text;
}

bool IsImportableDownload(const std::filesystem::path& file, std::string_view softwareName,
                          const std::filesystem::path& namedAs) {
  // `namedAs` serves a file on disk that carries a temporary name: "a.cabinet.part" is checked as
  // "a.cabinet".
  const auto kind = LibraryFolderOf((namedAs.empty() ? file : namedAs).filename().string());
  if (!kind) return false;
  // The header and then the whole file through the model reader: a file
  // cut after its header still has a good one.
  rTESHeaderFile header{};
  switch (*kind) {
    case TLibraryFolderKind::Cabinets: {
      rCabinetFile model;
      return IsCabinetModelFile(file, header) && ReadCabinetFile(file, model, softwareName);
    }
    case TLibraryFolderKind::Riggings: {
      rFrameFile model;
      return IsRiggingModelFile(file, header) && ReadRiggingFile(file, model, softwareName);
    }
    case TLibraryFolderKind::Ornaments: {
      rOrnamentFile model;
      return IsOrnamentModelFile(file, header) && ReadOrnamentFile(file, model, softwareName);
    }
    case TLibraryFolderKind::SoundSystems: {
      rSysHeaderFile system{};
      // For sound systems the header check alone decides; its result is converted to bool.
      return static_cast<bool>(IsSystemFile(file, system, softwareName));
    }
    case TLibraryFolderKind::Textures:
      break;
  }
  // Textures fall through to here and pass only when the picture decodes.
  TBitmap picture;
  return LoadPictureFile(file, picture);
}

}  // namespace lumira
