// The window's side of the updates.
#include "mainwindow/window/main_updates_host.h"

#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_project.h"

namespace lumira {

bool TMainUpdatesHost::MayEndApplication() { return form_.MayEndApplication(); }
void TMainUpdatesHost::EndApplication() { form_.EndApplicationForInstaller(); }
void TMainUpdatesHost::ReadLibraryFiles() { form_.ReadLibraryFiles(); }
void TMainUpdatesHost::OrganizeCabinetModels() { form_.OrganizeCabinetModels(); }
void TMainUpdatesHost::ShowLibraryReport() { form_.ShowLibraryReport(); }
void TMainUpdatesHost::EndPlacementAndToolWindows() { form_.EndPlacementAndToolWindows(); }
bool TMainUpdatesHost::NewProject() { return form_.ProjectFiles().Commands().NewProject(); }
void TMainUpdatesHost::ShowMemoryInfo() { form_.ShowMemoryInfo(); }

}  // namespace lumira
