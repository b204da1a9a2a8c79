/*
 * Computes, without any widget, the layer menu items, the height of the open and closed layer
 * list, and which layer commands are enabled.
 */
#include "layers/layer_panel_rules.h"

#include "document/layer_list.h"

namespace lumira {

std::vector<TLayerMenuItem> LayerMenuItems(const TLayerList& layers) {
  std::vector<TLayerMenuItem> items;
  for (int i = 0; i < layers.Count(); ++i) {
    const TZeLayer& layer = layers.At(i);
    items.push_back({std::to_string(i) + ": " + layer.Name(), i, layer.Color});
  }
  return items;
}

int DropDownLayersHeight(int topPanelHeight, int layerRowHeight, int layerCount, int panelControlsHeight) {
  const int height = topPanelHeight + layerRowHeight * layerCount + 5;
  // Example: top 30, rows 20 and 4 layers give 115, which is under a controls height of 200, so
  // 115 is kept. With 10 layers the result is 235, so 190 is returned.
  return height < panelControlsHeight ? height : panelControlsHeight - 10;
}

int DropUpLayersHeight(int topPanelHeight) { return topPanelHeight + 1; }

TLayerCommandsEnabled LayerCommandsEnabled(int layerCount, bool selectionEmpty) {
  if (layerCount < 2) return {};
  return {true, true, !selectionEmpty};
}

}  // namespace lumira
