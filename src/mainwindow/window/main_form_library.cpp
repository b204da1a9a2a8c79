// The main window's library steps: the library part is created with the
// window; the scan writes its status texts on the splash.

#include <QCoreApplication>
#include <QLabel>

#include "document/project_document.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_library.h"

namespace lumira {

void TMainForm::CreateLibrary() {
  library_ = std::make_unique<TMainLibrary>(*project_, viewport_->Root(), *actions_, *menus_, Identity(), folders_);
}

void TMainForm::ReadLibraryFiles() {
  QLabel* status = options_.Splash != nullptr ? options_.Splash->StatusLabel() : nullptr;
  library_->ReadLibraryFiles(
      [status](const std::string& text) {
        if (status != nullptr) status->setText(QString::fromStdString(text));
        QCoreApplication::processEvents();
      },
      document_->SelectedLayer().Color);
}

void TMainForm::OrganizeCabinetModels() { library_->OrganizeCabinetModels(); }

}  // namespace lumira
