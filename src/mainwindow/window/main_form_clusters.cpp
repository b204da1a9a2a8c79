// The main window's clusters and beam-steering columns, on the window's
// layers, library, viewport, commands, selection, object handlers, single
// cabinets, placement tools and library picker.

#include "mainwindow/window/main_form.h"

#include "viewport/viewport3d.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"

namespace lumira {

void TMainForm::CreateClusters() {
  QWidget& arrays = tabs_->Page(TMainTab::LineArray);
  TMainClustersParts parts{layers_->Operations(),
                           library_->Library(),
                           viewport_->Root(),
                           *viewport_,
                           *actions_,
                           *selection_,
                           *objectMouse_,
                           *cabinets_,
                           *texturePickForm_,
                           *viewportInput_,
                           *arrays.findChild<QWidget*>("LineArrayContentLayout"),
                           *arrays.findChild<QWidget*>("LineArrayMenuLayout"),
                           tabs_->Page(TMainTab::BeamSteering),
                           *this};
  clusters_ = std::make_unique<TMainClusters>(Context(), parts);
}

}  // namespace lumira
