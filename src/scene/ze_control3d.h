#pragma once
// TZeControl3D: base of every model object placed in the 3D scene. It adds
// to the scene node what the editing tools need: selection, lock,
// highlight, the drawing layer and the imported sound system it came with.

#include <cstdint>
#include <string>

#include "platform/scene3d/control3d.h"

namespace lumira {

class TZeLayer;

class TZeControl3D : public TControl3D {
public:
  explicit TZeControl3D(TObject* owner = nullptr);
  // Leaves the layer it is still listed on, so the layer keeps no
  // reference to a destroyed object.
  ~TZeControl3D() override;
  std::string_view ClassName() const override { return "TZeControl3D"; }

  bool IsObjectSelected() const { return FObjectSelected; }
  void SetIsObjectSelected(bool value) { FObjectSelected = value; }
  // Offered to callers: marks the object selected.
  void SetObjectSelected() { FObjectSelected = true; }

  bool IsLocked() const { return FIsLocked; }
  void SetIsLocked(bool value) { FIsLocked = value; }

  TZeLayer* MyLayer() const { return FMyLayer; }
  void SetMyLayer(TZeLayer* value) { FMyLayer = value; }
  // The layer's name, or "No Assigned Layer".
  std::string LayerName() const;
  // The layer's number, or -1 without a layer.
  int32_t LayerNumber() const;

  // The sound-system group the object was imported with (not owned).
  TObject* MySystem() const { return FMySystem; }
  void SetMySystem(TObject* value) { FMySystem = value; }

  const std::string& AcousticMaterialName() const { return FAcousticMaterialName; }
  void SetAcousticMaterialName(std::string value) { FAcousticMaterialName = std::move(value); }

  bool IsHighLight() const { return FIsHighLight; }
  // Repaints when the value changes.
  void SetIsHighLight(bool value);

  TObject* AcousticMaterial = nullptr;  // not owned; unused so far

private:
  bool FObjectSelected = false;
  bool FIsLocked = false;
  TZeLayer* FMyLayer = nullptr;
  TObject* FMySystem = nullptr;
  std::string FAcousticMaterialName;
  bool FIsHighLight = false;
};

}  // namespace lumira
