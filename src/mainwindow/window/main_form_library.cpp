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
#include "mainwindow/window/viewport_input.h"

namespace lumira {

void TMainForm::CreateLibrary() {
  sourcesHost_ = std::make_unique<TSourcesHost>(
      TSourcesHostParts{*this, *viewport_, *viewportInput_, *selection_, *objectMouse_});
  library_ = std::make_unique<TMainLibrary>(*project_, *document_, viewport_->Root(), *actions_, *menus_, Identity(),
                                            folders_, *sourcesHost_);
  texturePickForm_ = new TTexturePickForm(Context(), library_->Library(), *sourcesHost_, this);
  actions_->SetHandler("OpenLibOrnamentAction", [this] { OpenLibOrnamentActionExecute(); });
  // Until a scan finds an ornament.
  actions_->Find("OpenLibOrnamentAction")->setEnabled(false);
}

// A placement in progress ends and the left button selects again: the
// picker's choice starts a placement of its own.
void TMainForm::OpenLibOrnamentActionExecute() {
  viewportInput_->Placement().EndInsertionInViewPort3D();
  texturePickForm_->ShowOrnamentPalette(frameGeometry());
  viewportInput_->DefaultMouseActionExecute();
}

namespace {

// The scan's texts on the splash's status label, painted as they come.
class TSplashScanStatus final : public IStatusLabel {
public:
  explicit TSplashScanStatus(QLabel* label) : label_(label) {}
  void SetText(const std::string& value) override {
    if (label_ != nullptr) label_->setText(QString::fromStdString(value));
    QCoreApplication::processEvents();
  }

private:
  QLabel* label_;
};

}  // namespace

void TMainForm::ReadLibraryFiles() {
  TSplashScanStatus status(options_.Splash != nullptr ? options_.Splash->StatusLabel() : nullptr);
  library_->ReadLibraryFiles(status, document_->SelectedLayer().Color);
}

void TMainForm::OrganizeCabinetModels() { library_->OrganizeCabinetModels(); }

}  // namespace lumira
