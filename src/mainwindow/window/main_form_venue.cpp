// The main window's venue page and its zones, and the services they reach
// through hooks: the selection, the outline tool, the viewport, the
// results display and the language window.

#include "mainwindow/window/main_form.h"

#include <QPushButton>

#include "dialogs/language_form.h"
#include "mainwindow/results/results_view.h"
#include "viewport/viewport3d.h"
#include "views/view_controller.h"
#include "layers/layer_operations.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/number_text.h"
#include "results/results_presenter.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/selection.h"

namespace lumira {

namespace {

// The program's placing cursor.
constexpr TCursor kPlacingCursor = 2;

}  // namespace

void TMainForm::CreateVenue() {
  zones_ = std::make_unique<TMainZones>(Context(), viewport_->Root(), tabs_->Page(TMainTab::VenueAndZones), *actions_,
                                        *texturePickForm_);
  BindVenueHooks();
  languageForm_ = new TLanguageForm(this);
  if (auto* language = tabs_->Page(TMainTab::Developer).findChild<QPushButton*>(QStringLiteral("LanguageB"))) {
    language->setEnabled(true);
    connect(language, &QPushButton::clicked, this, [this] { languageForm_->show(); });
  }
}

void TMainForm::BindVenueHooks() {
  TZoneHooks& hooks = zones_->Zones().Hooks();
  hooks.BindMesh = [this](TControl3D& surface) { objectMouse_->Bind(surface, TMouseKind::Zone); };
  hooks.UnSelectAllObjects = [this] { selection_->UnSelectAllObjects(); };
  hooks.UpdateLastSelection = [this] { selection_->UpdateLastSelection(); };
  hooks.ShowZoneEdges = [this] { return IsChecked("ShowZoneEdgesItem"); };
  hooks.WindowActive = [this] { return isActiveWindow(); };
  hooks.Repaint = [this] { viewport_->update(); };
  hooks.CoefMultZoom = [this] { return views_->CoefMultZoom(); };
  hooks.UpdateRenderControls = [this] {
    if (resultsView_) resultsView_->UpdateRenderControls();
  };
  hooks.ShowMaxLevel = [this](double level) {
    if (resultsView_) resultsView_->Results().MaxdBuEditChange(FormatGeneral(RoundToFourDecimals(level)));
  };
  TVenuePageHooks page;
  page.StartOutline = [this] { DrawSurfaceActionExecute(); };
  page.ShowVenueTab = [this] { tabs_->Show(TMainTab::VenueAndZones); };
  zones_->SetPageHooks(std::move(page));
}

void TMainForm::BindVenueLayers() {
  TZoneHooks& hooks = zones_->Zones().Hooks();
  TLayerOperations& layers = layers_->Operations();
  hooks.CheckIfAddingOnInvisibleLayer = [&layers] { return layers.CheckIfAddingOnInvisibleLayer(); };
  hooks.JoinLayer = [&layers](TZeControl3D& object, TZeLayer& layer, bool isLocked) {
    layers.JoinLayer(object, layer, isLocked);
  };
  hooks.PopupChangeLayer = [this](TZeControl3D& object) { cabinets_->PopupChangeLayer(TObjectRef(&object)); };
}

// "Draw Surface": the outline tool on the plane of the view, the placing
// cursor on the viewport and its planes.
void TMainForm::DrawSurfaceActionExecute() {
  const TZoneHooks& hooks = zones_->Zones().Hooks();
  if (hooks.CheckIfAddingOnInvisibleLayer && !hooks.CheckIfAddingOnInvisibleLayer()) return;
  TPlacementTools& tools = viewportInput_->Placement();
  tools.EndInsertionInViewPort3D();
  viewportInput_->DefaultMouseActionExecute();
  tools.Start(TPlacementTool::SurfacePoint);
  SetInputAxesHitTest(viewportInput_->InputPlanes(), true);
  viewportInput_->SetViewCursors(kPlacingCursor);
}

}  // namespace lumira
