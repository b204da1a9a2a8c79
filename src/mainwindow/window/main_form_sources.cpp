// The main window's layer panel and single cabinets (their host is
// TSourcesHost), the removals by kind and the editing commands.

#include "mainwindow/window/main_form.h"

#include <QVBoxLayout>

#include "document/project_document.h"
#include "viewport/viewport3d.h"
#include "mainwindow/window/insert_offset_group.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/sources_host.h"
#include "mainwindow/window/viewport_input.h"
#include "mainwindow/window/window_commands.h"
#include "venue/ornaments.h"
#include "viewport_tools/selection.h"
#include "zones/zones.h"

namespace lumira {

// Order matters: the layers come first because the cabinets take their operations, and the editing
// comes last because it takes the layers, cabinets, clusters, zones and ornaments, so the zones
// and venue objects must already exist.
void TMainForm::CreateSourcesAndLayers() {
  layers_ = std::make_unique<TMainLayers>(Context(), defaultLayerColors_, *sourcesHost_, *layersPanel_, *configPanel_,
                                          *actions_, *menus_);
  QWidget& page = tabs_->Page(TMainTab::Cabinets);
  // The cabinets page's three layout widgets are found by object name and dereferenced at once, so
  // the page must contain all three.
  cabinets_ = std::make_unique<TMainCabinets>(
      Context(), layers_->Operations(), library_->Lookup(), library_->Library(), viewport_->Root(),
      *page.findChild<QWidget*>("CabinetsContentLayout"), *page.findChild<QWidget*>("CabinetsMenuLayout"), *actions_,
      *menus_, *sourcesHost_, *sourcesHost_);
  CreateInsertOffset(*page.findChild<QWidget*>("CabinetsSideLayout"));
  CreateClusters();
  CreateEditing();
}

// Beside the panel's command buttons.
void TMainForm::CreateInsertOffset(QWidget& sideColumn) {
  // The layout belongs to the side column and the group is its child; the stretch below keeps the
  // group at the top.
  auto* column = new QVBoxLayout(&sideColumn);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(new TInsertOffsetGroup(sideColumn, ViewportInput().Placement().InsertOffset));
  column->addStretch(1);
}

void TMainForm::CreateEditing() {
  // The window itself is passed for two of the parts.
  editing_ = std::make_unique<TMainEditing>(TMainEditingParts{
      *document_, *selection_, *paste_, *drag_, *views_, *commands_, *this, *actions_, layers_->Operations(),
      cabinets_->Cabinets(), zones_->Zones(), clusters_->Clusters(), venueObjects_->Ornaments(), *this});
}

}  // namespace lumira
