// The main window's layer panel and its services: the layer operations
// reach the selection, the removals and the viewport through hooks bound
// here.

#include "mainwindow/window/main_form.h"

#include "document/editor_frame.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/window/main_layers.h"
#include "model/scene_kinds.h"

namespace lumira {
namespace {

void RefreshEditors(const TWorkingList<TZeControl3D>& objects) {
  for (const TZeControl3D* object : objects.Snapshot()) {
    if (IEditorFrame* frame = EditorFrameOf(*object)) frame->UpdateValues();
  }
}

}  // namespace

void TMainForm::CreateSourcesAndLayers() {
  layers_ = std::make_unique<TMainLayers>(Context(), defaultLayerColors_, *layersPanel_, *configPanel_, *actions_,
                                          *menus_);
  TLayerHooks hooks;
  // Until the selection commands come: the flags and the list, and the
  // editors of what was selected.
  hooks.UnSelectAllObjects = [this] {
    const std::vector<TZeControl3D*> selected = document_->SelectedObjList().Snapshot();
    for (TZeControl3D* object : selected) SetSelectedFlag(*object, false);
    document_->SelectedObjList().Clear();
    for (TZeControl3D* object : selected) {
      if (IEditorFrame* frame = EditorFrameOf(*object)) frame->UpdateValues();
    }
  };
  hooks.UpdateAllSelection = [this] { RefreshEditors(document_->SelectedObjList()); };
  hooks.Repaint = [this] { viewport_->update(); };
  layers_->SetHooks(std::move(hooks));
}

}  // namespace lumira
