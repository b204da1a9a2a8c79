#include "update/model_updates.h"

#include <algorithm>

#include "files/model_header.h"
#include "files/system_files.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "platform/picture_decoder.h"
#include "update/download_names.h"

namespace lumira {
namespace {

const std::string& NameOf(const auto& model) {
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
  for (const std::string& name : names) text += name + ", ";
  return Question("There are updates of your models:", text);
}

std::string NewModelsQuestion(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += " " + name + ", ";
  return Question("There are new models available:", text);
}

bool IsImportableDownload(const std::filesystem::path& file, std::string_view softwareName) {
  const auto kind = LibraryFolderOf(file.filename().string());
  if (!kind) return false;
  rTESHeaderFile header{};
  switch (*kind) {
    case TLibraryFolderKind::Cabinets:
      return static_cast<bool>(IsCabinetModelFile(file, header));
    case TLibraryFolderKind::Riggings:
      return static_cast<bool>(IsRiggingModelFile(file, header));
    case TLibraryFolderKind::Ornaments:
      return static_cast<bool>(IsOrnamentModelFile(file, header));
    case TLibraryFolderKind::SoundSystems: {
      rSysHeaderFile system{};
      return static_cast<bool>(IsSystemFile(file, system, softwareName));
    }
    case TLibraryFolderKind::Textures:
      break;
  }
  TBitmap picture;
  return LoadPictureFile(file, picture);
}

}  // namespace lumira
