#pragma once
// The window's side of the updates: the close query and the end of the
// program for an installer, the library scan and its report, and the
// steps of "Import To Library".

#include "mainwindow/window/main_updates.h"

namespace lumira {

class TMainForm;

class TMainUpdatesHost final : public IMainUpdatesHost {
public:
  explicit TMainUpdatesHost(TMainForm& form) : form_(form) {}

  bool MayEndApplication() override;
  void EndApplication() override;
  void ReadLibraryFiles() override;
  void OrganizeCabinetModels() override;
  void ShowLibraryReport() override;
  void EndPlacementAndToolWindows() override;
  bool NewProject() override;
  void ShowMemoryInfo() override;

private:
  TMainForm& form_;
};

}  // namespace lumira
