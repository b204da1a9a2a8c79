#pragma once
// The project commands of the window without widgets: New, Open, Open
// Template, a recent project, Save and Save as, and the recent list.
//
// A project with unsaved changes is kept unless the user lets it go: "Yes"
// to the save question goes on only when the save really happened (a
// cancelled or failed save stops the command). A save changes the
// project's name, caption and recent list only after its file is written;
// a failed save says why and leaves them, and the old file, as they were.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_status.h"

namespace lumira {

class IHostServices;
class TFloatingWindows;
class TProjectDocument;

inline constexpr std::string_view kSaveCurrentProjectQuestion = "Do you want to Save the current project?";
inline constexpr std::string_view kFileNotFoundPrefix = "File not found : ";
inline constexpr std::string_view kNotSavedPrefix = "The project was not saved: ";
inline constexpr int kRecentCount = 10;

// What the project commands need of the window.
class IProjectCommandsHost {
public:
  virtual ~IProjectCommandsHost() = default;
  // Before New, Open and a recent project: a pending placement ends, the
  // floating response window and the DSP window close.
  virtual void EndPlacementAndToolWindows() = 0;
  // Empties the project and gives it the defaults of a new one.
  virtual void ClearForNewProject() = 0;
  virtual FileStatus WriteProject(const std::filesystem::path& file) = 0;
  // Reads the file and rebuilds the project from it; a refused file
  // leaves the project as it was.
  virtual FileStatus ReadProject(const std::filesystem::path& file) = 0;
  // The open's last step, once the project carries its file's name: the
  // window may wait here, handling its events (and so another command),
  // for what the opened project needs before its first render.
  virtual void FinishOpen() = 0;
  // The recent list changed (the settings file and the menu follow).
  virtual void RecentChanged(const std::vector<std::string>& recent) = 0;
  // The caption's "(major.minor)" of the program that wrote the file.
  virtual void ShowFileVersion(const std::string& version) = 0;
  // The stay-on-top windows, normal while a file dialog is up so none
  // hides it.
  virtual TFloatingWindows& FloatingWindows() = 0;
};

class TProjectCommands {
public:
  // `programVersion`: "(major.minor)" of the running program.
  TProjectCommands(TProjectDocument& document, IHostServices& host, std::string programVersion,
                   IProjectCommandsHost& window);

  // "Do you want to Save the current project?": true when the project may
  // be let go (not modified, No, or Yes and saved); also the close query.
  bool MayDiscardProject();

  // New, Open and a recent project end a placement and close the tool
  // windows first; Open Template does not.
  bool NewProject();
  bool OpenProject();
  bool OpenTemplate();
  bool OpenRecent(const std::string& path);
  // Save as for a new project or a template, else under its own name.
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::filesystem::path& file);
  // Opens a file without asking anything first (after the question).
  bool OpenFile(const std::filesystem::path& file);

  const std::vector<std::string>& Recent() const { return recent_; }
  // The list read from the settings (cut or padded to ten entries).
  void SetRecent(std::vector<std::string> recent);
  // The name a new project carries ("NewProject" + the extension).
  std::string NewProjectFileName() const;

private:
  bool IsNewOrTemplate() const;
  bool InTemplates(const std::filesystem::path& file) const;
  void PutFirstInRecent(const std::string& path);
  bool OpenChosen(const std::string& initialDir);

  TProjectDocument& document_;
  IHostServices& host_;
  std::string programVersion_;
  IProjectCommandsHost& window_;
  std::vector<std::string> recent_;
};

}  // namespace lumira
