#pragma once
// TSourcesHost: what the main window offers the single cabinets, the
// layers, the model menus and the library picker: the selection, the
// viewport, the placement tools, the clusters and the removal of a placed
// object by its kind. One adapter, so every call those parts may make is
// bound here at compile time.

#include <string>

#include "layers/layer_operations.h"
#include "library/library_picker.h"
#include "mainwindow/window/late_parts.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_library.h"
#include "sources/single_cabinets.h"

namespace lumira {

class IHostServices;
class TClusters;
class TMainCabinets;
class TMainEditing;
class TMainLibrary;
class TMainVenueObjects;
class TObjectMouse;
class TSelection;
class TViewport3D;
class TViewportInput;

// What exists when the library is made.
struct TSourcesHostParts {
  IHostServices& Host;
  TViewport3D& Viewport;
  TViewportInput& Input;
  TSelection& Selection;
  TObjectMouse& ObjectMouse;
};

// What the window makes after the library.
struct TSourcesHostLateParts {
  TMainLibrary& Library;
  TMainCabinets& Cabinets;
  TClusters& Clusters;
  TMainVenueObjects& VenueObjects;
  TMainEditing& Editing;
};

class TSourcesHost final : public ILayerHost,
                           public ISingleCabinetsHost,
                           public IModelChoiceHost,
                           public IModelMenuHost,
                           public IPickerHost {
public:
  // Made with the window, before the parts it serves: the window connects
  // them once they exist.
  explicit TSourcesHost(const TSourcesHostParts& parts) : parts_(parts) {}
  void Connect(const TSourcesHostLateParts& late) { late_.Connect(late); }

  // ILayerHost
  void RemoveSceneObject(TZeControl3D& object) override;
  void SelectOnly(std::span<TZeControl3D* const> objects) override;
  // ILayerHost, ISingleCabinetsHost
  void Repaint() override;

  // ISingleCabinetsHost
  void BindCabinetMesh(TControl3D& mesh) override;
  void UpdateRenderControls() override;
  void SwitchGroup(TZeControl3D& group, bool on) override;

  // IModelChoiceHost
  void EndPlacement() override;
  void PlaceCabinet(const std::string& model, const std::string& variant) override;
  void NewCluster(int modelTag) override;
  void ChangeClusterModel(TCluster& cluster, int modelTag) override;

  // IModelMenuHost
  void ModelMenuItemClick(int modelTag) override;

  // IPickerHost
  void StartOrnamentPlacement(const std::string& ornamentModelName) override;
  void PrepareBeamSteeringChoice() override;
  bool IsInsertingInViewport() const override;
  void EndInsertionInViewport() override;

private:
  const TSourcesHostParts parts_;
  TLateParts<TSourcesHostLateParts> late_;
};

}  // namespace lumira
