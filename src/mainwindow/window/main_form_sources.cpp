// The main window's layer panel and single cabinets, and the services
// they reach through hooks: the selection, the removals by kind, the
// model menus and the viewport.

#include "mainwindow/window/main_form.h"

#include "document/object_editor.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"

namespace lumira {

void TMainForm::CreateSourcesAndLayers() {
  layers_ = std::make_unique<TMainLayers>(Context(), defaultLayerColors_, *layersPanel_, *configPanel_, *actions_,
                                          *menus_);
  QWidget& page = tabs_->Page(TMainTab::Cabinets);
  cabinets_ = std::make_unique<TMainCabinets>(Context(), layers_->Operations(), library_->Lookup(),
                                              library_->Library(), viewport_->Root(),
                                              *page.findChild<QWidget*>("CabinetsContentLayout"),
                                              *page.findChild<QWidget*>("CabinetsMenuLayout"), *actions_, *menus_);
  library_->SetOnModelMenuItemClick([this](int modelTag) { cabinets_->ModelMenuItemClick(modelTag); });
  BindSourceHooks();
}

void TMainForm::BindSourceHooks() {
  TLayerHooks hooks;
  hooks.RemoveObject = [this](TZeControl3D& object) {
    if (SceneKindOf(object) == TSceneKind::Cabinet) cabinets_->Cabinets().RemoveCabinet(&static_cast<TCabinet&>(object));
  };
  // Until the selection commands come: the flags and the list, and the
  // editors of what was selected.
  hooks.UnSelectAllObjects = [this] {
    const std::vector<TZeControl3D*> selected = document_->SelectedObjList().Snapshot();
    for (TZeControl3D* object : selected) SetSelectedFlag(*object, false);
    document_->SelectedObjList().Clear();
    for (TZeControl3D* object : selected) RefreshEditor(*object);
  };
  hooks.UpdateAllSelection = [this] {
    for (TZeControl3D* object : document_->SelectedObjList().Snapshot()) RefreshEditor(*object);
  };
  hooks.Repaint = [this] { viewport_->update(); };
  layers_->SetHooks(hooks);
  TSingleCabinetHooks cabinetHooks;
  cabinetHooks.Repaint = hooks.Repaint;
  cabinets_->Cabinets().SetHooks(std::move(cabinetHooks));
}

}  // namespace lumira
