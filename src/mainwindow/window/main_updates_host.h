#pragma once
// The window's side of the updates: the close query and the end of the
// program for an installer, the library scan and its report, and the
// steps of "Import To Library".

#include "mainwindow/window/main_updates.h"

namespace lumira {

class IHostServices;
class IMainWindowStartup;
class IWindowHost;
class TProjectCommands;

class TMainUpdatesHost final : public IMainUpdatesHost {
public:
  TMainUpdatesHost(IWindowHost& window, IMainWindowStartup& startup, IHostServices& host)
      : window_(window), startup_(startup), host_(host) {}
  // The project commands, made with the project files after the updates.
  void SetProjectCommands(TProjectCommands& commands) { commands_ = &commands; }

  bool MayEndApplication() override;
  void EndApplication() override;
  void ReadLibraryFiles() override;
  void OrganizeCabinetModels() override;
  void ShowLibraryReport() override;
  void EndPlacementAndToolWindows() override;
  bool NewProject() override;
  void ShowMemoryInfo() override;

private:
  IWindowHost& window_;
  IMainWindowStartup& startup_;
  IHostServices& host_;
  TProjectCommands* commands_ = nullptr;
};

}  // namespace lumira
