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

class IHostServices;
class IWindowHost;
class TAcousticProject;
class TMapMemoryWait;
class TDSPPanel;
class TMainActions;
class TMainArrays;
class TMainCabinets;
class TMainClusters;
class TMainEditing;
class TMainLayers;
class TMainLibrary;
class TMainMenus;
class TMainVenueObjects;
class TMainZones;
class TOptionsForm;
class TPhysicalSpace;
class TProjectDocument;
class TResultsView;
class TSelection;
class TTexturePickForm;
class TViewController;
struct TAppVersion;

// The window's parts the project files clear, rebuild and read: all of them
// exist when the project files are made.
struct TMainProjectParts {
  IWindowHost& Window;
  IHostServices& Host;
  const TAppVersion& Version;
  TAcousticProject& Project;
  TPhysicalSpace& Space;
  TProjectDocument& Document;
  TMainActions& Actions;
  TMainMenus& Menus;
  TSelection& Selection;
  TMainEditing& Editing;
  // The library picker, a window of its own.
  TTexturePickForm& Picker;
  TViewController& Views;
  TResultsView& Results;
  TOptionsForm& Options;
  // The builders of the objects a file brings, by kind.
  TMainLibrary& Library;
  TMainLayers& Layers;
  TDSPPanel& DSP;
  TMainCabinets& Cabinets;
  TMainArrays& Arrays;
  TMainClusters& Clusters;
  TMainZones& Zones;
  TMainVenueObjects& VenueObjects;
};

class TMainProject final : private IProjectCommandsHost {
public:
  explicit TMainProject(const TMainProjectParts& parts);
  TMainProject(const TMainProject&) = delete;
  TMainProject& operator=(const TMainProject&) = delete;

  TProjectCommands& Commands() { return *commands_; }
  // The recent list read from the settings file.
  void RecentLoaded(const std::vector<std::string>& recent);
  // Every object, process and layer goes with its interface; the settings
  // stay.
  void ClearProject();
  // The same, the window answering meanwhile with the clear's progress
  // (File > New, and the window's close).
  void ClearAnswering();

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
  // An open or import waiting for its maps' memory ends its wait (the
  // window closes).
  void EndMapMemoryWait();

private:
  // --- IProjectCommandsHost ---------------------------------------------------
  void EndPlacementAndToolWindows() override;
  void ClearForNewProject() override;
  FileStatus WriteProject(const std::filesystem::path& file) override;
  FileStatus ReadProject(const std::filesystem::path& file) override;
  void FinishOpen() override { WaitForMapMemory(); }
  void RecentChanged(const std::vector<std::string>& recent) override;
  void ShowFileVersion(const std::string& version) override;
  TFloatingWindows& FloatingWindows() override;

  void BindCommands();
  // The end of an open or import: see map_memory_wait.h.
  void WaitForMapMemory();
  void RemoveSourceGroups();
  void UnselectBeforeClear();
  TProgramVersion ProgramVersion() const;
  void LoadSoundSystem(const std::filesystem::path& file);
  void ShowImported();
  void ShowSelectionAfterLoad();
  // The picture offered for a sound system; empty when none was chosen.
  std::vector<uint8_t> AskSystemPicture() const;
  void Rebuild(const struct rProjectFile& record, const std::filesystem::path& file);
  void ShowProjectValues(const std::string& name);
  void CollectDisplaySettings();
  void FillRecentMenu();

  const TMainProjectParts parts_;
  // What the window keeps of the project beside the model (cameras and
  // counts a file brought, display steps).
  TWindowSettings window_;
  std::unique_ptr<TProjectCommands> commands_;
  // The wait of the open or import that ends last, while it runs.
  TMapMemoryWait* waiting_ = nullptr;
};

}  // namespace lumira
