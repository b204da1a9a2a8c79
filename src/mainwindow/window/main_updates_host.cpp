// The window's side of the updates.
#include "mainwindow/window/main_updates_host.h"

#include <cassert>

#include "dialogs/about_form.h"
#include "document/host_services.h"
#include "mainwindow/window/window_host.h"
#include "projectio/project_commands.h"

namespace lumira {

// Both the question and the end of the program are answered by the window part.
bool TMainUpdatesHost::MayEndApplication() { return window_.MayEndApplication(); }
void TMainUpdatesHost::EndApplication() { window_.EndApplicationForInstaller(); }
// Reading the library files and organising the cabinet models go to the start-up part, while the
// other requests go to the window.
void TMainUpdatesHost::ReadLibraryFiles() { startup_.ReadLibraryFiles(); }
void TMainUpdatesHost::OrganizeCabinetModels() { startup_.OrganizeCabinetModels(); }
void TMainUpdatesHost::ShowLibraryReport() { window_.ShowLibraryReport(); }
void TMainUpdatesHost::EndPlacementAndToolWindows() { window_.EndPlacementAndToolWindows(); }

bool TMainUpdatesHost::NewProject() {
  // The project commands must be set before an import can ask for a new project. Builds with
  // assertions stop here otherwise.
  assert(commands_ != nullptr && "the project commands exist before the first import");
  return commands_->NewProject();
}

// Passed on to the host services.
void TMainUpdatesHost::ShowMemoryInfo() { host_.ShowMemoryInfo(); }

}  // namespace lumira
