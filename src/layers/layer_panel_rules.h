#pragma once
// The rules of the window's layer panel and layer menus that need no
// widget: the items of the four layer menus, the height of the open layer
// list, and which layer commands are enabled.

#include <string>
#include <vector>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TLayerList;

// One item of a layer menu: "i: name", tagged with the layer's index, with
// a swatch of the layer's colour.
struct TLayerMenuItem {
  std::string Text;
  int Tag = 0;
  TAlphaColor Color = 0;
};

std::vector<TLayerMenuItem> LayerMenuItems(const TLayerList& layers);

// The swatch inside a layer menu item: size and margins (top, left, bottom).
inline constexpr int kLayerSwatchWidth = 15;
inline constexpr int kLayerSwatchHeight = 10;
inline constexpr int kLayerSwatchMargin = 4;

// The open list's height: the top panel and one row per layer, plus 5;
// never reaching the controls panel's height (then that height minus 10).
int DropDownLayersHeight(int topPanelHeight, int layerRowHeight, int layerCount, int panelControlsHeight);
// The closed list shows the top panel and one pixel more.
int DropUpLayersHeight(int topPanelHeight);

struct TLayerCommandsEnabled {
  bool DeleteLayer = false;
  bool ChangeLayerName = false;
  bool MoveToLayer = false;  // both "Change selection to Layer" menus
};

// With fewer than two layers nothing can be deleted, renamed or moved to;
// moving also needs a selection.
TLayerCommandsEnabled LayerCommandsEnabled(int layerCount, bool selectionEmpty);

}  // namespace lumira
