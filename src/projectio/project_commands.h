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
#include <functional>
#include <string>
#include <vector>

#include "files/file_status.h"

namespace lumira {

class IHostServices;
class TProjectDocument;

inline constexpr std::string_view kFileNotFoundPrefix = "File not found : ";
inline constexpr std::string_view kNotSavedPrefix = "The project was not saved: ";
inline constexpr int kRecentCount = 10;

struct TProjectCommandHooks {
  // Before New, Open and a recent project: placements end, tool windows
  // close.
  std::function<void()> Preamble;
  // Empties the project and gives it the defaults of a new one.
  std::function<void()> ClearForNewProject;
  // Writes the project to the file.
  std::function<FileStatus(const std::filesystem::path& file)> Write;
  // Reads the file and rebuilds the project from it; a refused file
  // leaves the project as it was.
  std::function<FileStatus(const std::filesystem::path& file)> Read;
  // The recent list changed (the settings file and the menu follow).
  std::function<void(const std::vector<std::string>& recent)> RecentChanged;
  // The caption's "(major.minor)" of the program that wrote the file.
  std::function<void(const std::string& version)> FileVersionShown;
  // Around a modal file dialog (the floating windows step down).
  std::function<void(bool modal)> FileDialogShown;
};

class TProjectCommands {
public:
  // `programVersion`: "(major.minor)" of the running program.
  TProjectCommands(TProjectDocument& document, IHostServices& host, std::string programVersion,
                   TProjectCommandHooks hooks);

  // "Do you want to Save the current project?": true when the project may
  // be let go (not modified, No, or Yes and saved).
  bool MayDiscardProject();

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
  TProjectCommandHooks hooks_;
  std::vector<std::string> recent_;
};

}  // namespace lumira
