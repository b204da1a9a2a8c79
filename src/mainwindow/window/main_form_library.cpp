// The main window's library steps: the library part is created with the
// window; the scan writes its status texts on the splash.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include "dialogs/texture_pick_form.h"
#include "document/project_document.h"
#include "mainwindow/commands/main_actions.h"
#include "viewport/viewport3d.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/sources_host.h"

namespace lumira {

void TMainForm::CreateLibrary() {
  sourcesHost_ = std::make_unique<TSourcesHost>(*this);
  library_ = std::make_unique<TMainLibrary>(*project_, *document_, viewport_->Root(), *actions_, *menus_, Identity(),
                                            folders_, *sourcesHost_);
  texturePickForm_ = new TTexturePickForm(Context(), library_->Library(), *sourcesHost_, this);
  actions_->SetHandler("OpenLibOrnamentAction", [this] { OpenLibOrnamentActionExecute(); });
  // Until a scan finds an ornament.
  actions_->Find("OpenLibOrnamentAction")->setEnabled(false);
}

void TMainForm::OpenLibOrnamentActionExecute() {
  texturePickForm_->ShowOrnamentPalette(frameGeometry());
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
