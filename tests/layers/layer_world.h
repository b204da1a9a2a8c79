#pragma once
// A project and its document with the layer operations on ten numbered
// colours, scripted dialogs and a recording host; removals asked of the
// window remove single cabinets for real and record the rest.

#include <array>
#include <vector>

#include "document/document_fixture.h"
#include "document/recording_host.h"
#include "layers/layer_operations.h"
#include "layers/recording_layer_host.h"
#include "platform/headless_dialogs.h"

namespace lumira {

struct TLayerWorld : TDocumentWorld {
  TLayerWorld() {
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = 0xFF000000u + static_cast<TAlphaColor>(i);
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
  TRecordingLayerHost layerHost{document};
  TLayerOperations ops{document, colors, layerHost};
  std::vector<TZeControl3D*>& removed = layerHost.removed;
  int& selections = layerHost.selections;
};

class LayerFixture : public ::testing::Test, public TLayerWorld {};

}  // namespace lumira
