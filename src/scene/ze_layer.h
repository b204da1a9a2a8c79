#pragma once
// TZeLayer: a named, numbered, coloured drawing layer. Hiding or locking a
// layer hides or locks every object listed on it. The layer lists its
// objects without owning them; the main window keeps both sides (the list
// here and each object's MyLayer) in step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/interface_links.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/object.h"

namespace lumira {

class TZeControl3D;
class TZeLayer;

using TZeLayerList = std::vector<std::unique_ptr<TZeLayer>>;

class TZeLayer : public TObject {
public:
  TZeLayer() = default;
  // Objects still pointing at this layer are left without a layer.
  ~TZeLayer() override;
  std::string_view ClassName() const override { return "TZeLayer"; }

  bool IsLocked() const { return FIsLocked; }
  // Writes the lock into every listed object, in list order; no repaint.
  // Nothing at all when the value is unchanged.
  void SetIsLocked(bool value);

  bool Visible() const { return FVisible; }
  // Shows or hides every listed object, in list order, through its Visible
  // setter. Nothing at all when the value is unchanged.
  void SetVisible(bool value);

  const std::string& Name() const { return FName; }
  void SetName(std::string value) { FName = std::move(value); }
  int32_t NumID() const { return FNumber; }
  void SetNumID(int32_t value) { FNumber = value; }

  // Frees the layer held by `layer` with its object list, never the
  // objects on it; `layer` is null afterwards.
  static void FreeClass(std::unique_ptr<TZeLayer>& layer);
  // Offered to callers; does nothing.
  void SetObjectSelected() {}

  std::vector<TZeControl3D*> ObjListInLayer;  // not owning
  TAlphaColor Color = 0xFFFFFFFFu;
  IEditorFrame* GraphicalInterface = nullptr;  // the layer's editor frame, not owned
  TZeLayerList* MyLayerList = nullptr;    // the list holding the layer, not owned
  bool Active = true;

private:
  bool FIsLocked = false;
  std::string FName;
  int32_t FNumber = 0;
  bool FVisible = true;
};

}  // namespace lumira
