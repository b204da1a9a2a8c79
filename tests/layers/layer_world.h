#pragma once
// A project and its document with the layer operations on ten numbered
// colours, scripted dialogs and a recording host; removals asked of the
// window remove single cabinets for real and record the rest.

#include <array>
#include <vector>

#include "document/document_fixture.h"
#include "document/recording_host.h"
#include "layers/layer_operations.h"
#include "platform/headless_dialogs.h"

namespace lumira {

struct TLayerWorld : TDocumentWorld {
  TLayerWorld() {
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = 0xFF000000u + static_cast<TAlphaColor>(i);
    TLayerHooks hooks;
    hooks.RemoveObject = [this](TZeControl3D& object) {
      removed.push_back(&object);
      if (auto* cabinet = dynamic_cast<TCabinet*>(&object)) project->RemoveCabinet(cabinet);
    };
    hooks.UnSelectAllObjects = [this] {
      for (TZeControl3D* o : document.SelectedObjList().Snapshot()) o->SetIsObjectSelected(false);
      document.SelectedObjList().Clear();
    };
    hooks.UpdateAllSelection = [this] { ++selectionUpdates; };
    ops.SetHooks(std::move(hooks));
  }

  // A single cabinet joined to `layer`.
  TCabinet* CabinetOn(TZeLayer& layer, bool locked = false) {
    TCabinet* cabinet = Single();
    ops.JoinLayer(*cabinet, layer, locked);
    return cabinet;
  }

  std::array<TAlphaColor, 10> colors{};
  THeadlessDialogs dialogs;
  TScopedDialogs scopedDialogs{dialogs};
  TRecordingHost host;
  TLayerOperations ops{document, colors};
  std::vector<TZeControl3D*> removed;
  int selectionUpdates = 0;
};

class LayerFixture : public ::testing::Test, public TLayerWorld {};

}  // namespace lumira
