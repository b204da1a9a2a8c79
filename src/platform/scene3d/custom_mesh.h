#pragma once
// TCustomMesh: a node that draws its mesh data with a material source.
//
// How the data relates to the node's size is chosen per class:
// - TMeshDataMode::UnitScaledBySize: the data spans -0.5..0.5 and is
//   stretched by Width, Height and Depth (drawing, bounds and picking);
// - TMeshDataMode::RawLocal: the data is already in the node's local
//   coordinates; Width, Height and Depth do not scale it.

#include <cstdint>

#include "platform/scene3d/control3d.h"
#include "platform/scene3d/material.h"
#include "platform/scene3d/mesh_data.h"

namespace lumira {

enum class TMeshDataMode : uint8_t { UnitScaledBySize, RawLocal };

class TCustomMesh : public TControl3D {
public:
  explicit TCustomMesh(TObject* owner = nullptr, TMeshDataMode mode = TMeshDataMode::UnitScaledBySize);
  std::string_view ClassName() const override { return "TCustomMesh"; }

  TMeshData& Data() { return data_; }
  const TMeshData& Data() const { return data_; }
  TMeshDataMode DataMode() const { return mode_; }

  // Not owned; a change of the source repaints, its destruction unlinks.
  TMaterialSource* MaterialSource() const { return material_.Get(); }
  void SetMaterialSource(TMaterialSource* value);

  // From data coordinates to the scene.
  TMatrix3D MeshMatrix() const;
  TBoundingBox LocalBounds() const override;

protected:
  void DoRender(TRenderContext& context) override;
  // Nearest triangle of the data (after a test against its box).
  bool DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) override;
  // Draws the mesh data with the material at the node's opacity.
  void RenderMesh(TRenderContext& context);

private:
  TPoint3D DataScale() const;

  TMeshDataMode mode_;
  TMeshData data_;
  TMaterialLink material_;
};

}  // namespace lumira
