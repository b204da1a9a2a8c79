#pragma once
// The main window's side of the viewport's tools, once every part they
// reach exists: the adapters that implement what the views, the viewport
// input, the scene objects' handlers, the placement tools, the selection,
// the drag and the overlays ask of their host, bound to those tools, the
// window's keys and the press that ends copies carried off the view. It
// goes before the parts it refers to.

#include <memory>

#include "mainwindow/window/drag_host.h"
#include "mainwindow/window/object_mouse_host.h"
#include "mainwindow/window/placement_builders.h"
#include "mainwindow/window/placement_host.h"
#include "mainwindow/window/scene_overlay_host.h"
#include "mainwindow/window/selection_view.h"
#include "mainwindow/window/view_host.h"
#include "mainwindow/window/viewport_input_host.h"
#include "mainwindow/window/window_keys.h"

namespace lumira {

class TCarriedCopiesEnd;
class TMainClusters;
class TMainKeys;

struct TViewportHostsParts {
  QWidget& Window;
  IHostServices& Host;
  TAcousticProject& Project;
  TPhysicalSpace& Space;
  TProjectDocument& Document;
  TViewport3D& Viewport;
  TViewController& Views;
  TViewControls& Controls;
  TMainActions& Actions;
  TMainMenus& Menus;
  TViewportInput& Input;
  TMouseToolButtons& MouseTools;
  TMainMeasureTools& Measure;
  TSelection& Selection;
  TPasteState& Paste;
  TSelectionDrag& Drag;
  TObjectMouse& ObjectMouse;
  TSceneOverlays& Overlays;
  TSelectionEditing& Editing;
  TLayerOperations& Layers;
  TMainLibrary& Library;
  TMainCabinets& Cabinets;
  TMainVenueObjects& VenueObjects;
  TMainZones& Zones;
  TMainArrays& Arrays;
  TMainClusters& Clusters;
  TResultsView& Results;
  TDeveloperTab& Developer;
  TOptionsForm& Options;
  // The library picker, a window of its own.
  QWidget& Picker;
  TConeInv& MicPreview;
  bool ChangeTab = true;
};

class TViewportHosts {
public:
  explicit TViewportHosts(const TViewportHostsParts& parts);
  ~TViewportHosts();
  TViewportHosts(const TViewportHosts&) = delete;
  TViewportHosts& operator=(const TViewportHosts&) = delete;

private:
  TViewHost view_;
  TViewportInputHost input_;
  TObjectMouseHost objectMouse_;
  TPlacementHost placement_;
  TPlacementBuilders builders_;
  TSelectionView selection_;
  TDragHost drag_;
  TSceneOverlayHost overlays_;
  TWindowKeys keys_;
  std::unique_ptr<TMainKeys> mainKeys_;  // a child of the window, listening to its keys
  std::unique_ptr<TCarriedCopiesEnd> carriedCopies_;
};

}  // namespace lumira
