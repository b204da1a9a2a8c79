#pragma once
// The window's side of the project commands in a test: it counts what the
// commands ask of it; a test that reads or writes a file overrides
// ReadProject or WriteProject. And file dialogs that tell whether the
// floating windows were lowered around them.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"
#include "platform/floating_windows.h"
#include "projectio/project_commands.h"

namespace lumira::test {

class TFakeCommandsHost : public IProjectCommandsHost {
public:
  void EndPlacementAndToolWindows() override { ++preambles; }
  void ClearForNewProject() override { ++clears; }
  FileStatus WriteProject(const std::filesystem::path&) override {
    ++writes;
    return FileStatus::IOError("nothing writes here");
  }
  FileStatus ReadProject(const std::filesystem::path&) override {
    ++reads;
    return FileStatus::Ok();
  }
  void FinishOpen() override { ++finishes; }
  void RecentChanged(const std::vector<std::string>&) override { ++recentChanges; }
  void ShowFileVersion(const std::string& version) override { shownVersion = version; }
  TFloatingWindows& FloatingWindows() override { return floating; }

  int preambles = 0, clears = 0, writes = 0, reads = 0, finishes = 0, recentChanges = 0;
  std::string shownVersion;
  TFloatingWindows floating;
};

// Cancels every dialog, noting whether the floating windows were lowered
// while it was up.
class TLoweringNoted final : public TFileDialogService {
public:
  explicit TLoweringNoted(const TFloatingWindows& floating) : floating_(floating) {}
  TFileDialogResult ShowOpenDialog(const TOpenDialogRequest&) override {
    lowered.push_back(floating_.InModal());
    return {};
  }
  TFileDialogResult ShowSaveDialog(const TSaveDialogRequest&) override {
    lowered.push_back(floating_.InModal());
    return {};
  }
  std::vector<bool> lowered;

private:
  const TFloatingWindows& floating_;
};

}  // namespace lumira::test
