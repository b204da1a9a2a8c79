#pragma once
// The window's side of the layer operations for tests: removals asked of
// the window remove single cabinets for real (or as `remove` says) and are
// recorded; selection updates and repaints are counted.

#include <functional>
#include <span>
#include <vector>

#include "document/project_document.h"
#include "layers/layer_operations.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"

namespace lumira {

// The window's side of the layer operations.
struct TRecordingLayerHost final : ILayerHost {
  explicit TRecordingLayerHost(TProjectDocument& document) : document(document) {}
  void RemoveSceneObject(TZeControl3D& object) override {
    removed.push_back(&object);
    remove(object);
  }
  void UnSelectAllObjects() {
    for (TZeControl3D* o : document.SelectedObjList().Snapshot()) o->SetIsObjectSelected(false);
    document.SelectedObjList().Clear();
  }
  void SelectOnly(std::span<TZeControl3D* const> objects) override {
    UnSelectAllObjects();
    for (TZeControl3D* o : objects) o->SetIsObjectSelected(true);
    document.SelectedObjList().Add(objects);
    ++selections;
  }
  void Repaint() override { ++repaints; }

  TProjectDocument& document;
  // How a removed object goes (the builder's own removal in the window).
  std::function<void(TZeControl3D&)> remove = [this](TZeControl3D& object) {
    if (auto* cabinet = dynamic_cast<TCabinet*>(&object)) document.Project().RemoveCabinet(cabinet);
  };
  std::vector<TZeControl3D*> removed;
  int selections = 0;  // selections replaced
  int repaints = 0;
};

}  // namespace lumira
