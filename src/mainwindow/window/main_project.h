#pragma once
// The window's project files: the File menu's New, Open, Open Template,
// Open Recent, Save and Save as, the recent-projects menu, and the
// clearing and rebuilding of the project they need. The decisions live in
// TProjectCommands; this part gives them the window's builders.

#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/file_status.h"
#include "projectio/header_records.h"
#include "projectio/project_commands.h"
#include "projectio/settings_records.h"

namespace lumira {

class TMainForm;

class TMainProject final : private IProjectCommandsHost {
public:
  explicit TMainProject(TMainForm& form);
  TMainProject(const TMainProject&) = delete;
  TMainProject& operator=(const TMainProject&) = delete;

  TProjectCommands& Commands() { return *commands_; }
  // The recent list read from the settings file.
  void RecentLoaded(const std::vector<std::string>& recent);
  // Every object, process and layer goes with its interface; the settings
  // stay.
  void ClearProject();

  // "Export Venue" and "Import Venue".
  void VenueExportActionExecute();
  void VenueImportActionExecute();
  // "Load Sound System from File" and "Add Sound System" (the library's).
  void OpenFileSoundSystemActionExecute();
  void OpenLibSoundSystemActionExecute();
  // "Save Sound System": the selected sources, with a picture and the
  // system's name, description and version asked first.
  void SaveSoundSystemActionExecute();

  // The controls show the settings a file brought.
  void ShowSettings();

private:
  // --- IProjectCommandsHost ---------------------------------------------------
  void EndPlacementAndToolWindows() override;
  void ClearForNewProject() override;
  FileStatus WriteProject(const std::filesystem::path& file) override;
  FileStatus ReadProject(const std::filesystem::path& file) override;
  void RecentChanged(const std::vector<std::string>& recent) override;
  void ShowFileVersion(const std::string& version) override;
  TFloatingWindows& FloatingWindows() override;

  void BindCommands();
  void RemoveSourceGroups();
  TProgramVersion ProgramVersion() const;
  void LoadSoundSystem(const std::filesystem::path& file);
  void ShowImported();
  // The picture offered for a sound system; empty when none was chosen.
  std::vector<uint8_t> AskSystemPicture() const;
  void Rebuild(const struct rProjectFile& record, const std::filesystem::path& file);
  void ShowProjectValues(const std::string& name);
  void CollectDisplaySettings();
  void FillRecentMenu();

  TMainForm& form_;
  // What the window keeps of the project beside the model (cameras and
  // counts a file brought, display steps).
  TWindowSettings window_;
  std::unique_ptr<TProjectCommands> commands_;
};

}  // namespace lumira
