/*
 * Stores the main window's services in one file-local pointer behind a getter and a setter.
 */
#include "mainwindow/window/main_form_services.h"

namespace lumira {

namespace {
IMainFormServices* gMainForm = nullptr;
}

IMainFormServices* MainFormServices() { return gMainForm; }

void SetMainFormServices(IMainFormServices* services) { gMainForm = services; }

}  // namespace lumira
