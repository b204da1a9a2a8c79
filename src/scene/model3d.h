#pragma once
// TModel3D: a scene node holding the meshes of a library model file, each
// sub-mesh with its own material. The library keeps one invisible template
// per model; placed objects get deep copies (CopyMeshCollection), so the
// template is never changed by them.
//
// The sub-meshes are child nodes with hit-testing off: the model itself is
// hit wherever one of its meshes is. How the meshes' data relates to the
// model's Width x Height x Depth is the wrap mode:
//   Original - the data as it is;
//   Fit      - scaled evenly to fit inside the box, centred;
//   Stretch  - scaled per axis to fill the box, centred.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene3d/custom_mesh.h"

namespace lumira {

enum class TMeshWrapMode : uint8_t { Original, Fit, Stretch };

// One sub-mesh of a model: data in the file's coordinates, placed in the
// model by the model's wrap mode.
class TModelMesh final : public TCustomMesh {
public:
  explicit TModelMesh(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TModelMesh"; }
};

class TModel3D : public TControl3D {
public:
  explicit TModel3D(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TModel3D"; }

  // --- mesh collection ----------------------------------------------------
  std::size_t MeshCount() const { return meshes_.size(); }
  // Null when `index` is out of range.
  TModelMesh* Mesh(std::size_t index) const;
  const std::vector<TModelMesh*>& MeshCollection() const { return meshes_; }
  // Appends a sub-mesh holding `data`, with hit-testing off.
  TModelMesh* AddMesh(TMeshData data, TMaterialSource* material = nullptr);
  // Removes and frees every sub-mesh.
  void ClearMeshes();
  // Every sub-mesh takes `material` (not owned).
  void SetMaterialOfMeshes(TMaterialSource* material);
  // Box of all sub-meshes' data, in data coordinates (zero when empty).
  TBoundingBox DataBounds() const;

  // --- placement of the data ----------------------------------------------
  TMeshWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TMeshWrapMode value);
  void SetWidth(float value) override;
  void SetHeight(float value) override;
  void SetDepth(float value) override;
  // Places the sub-meshes again; call after writing a sub-mesh's data.
  void FitMeshes();
  // The sub-meshes' box in the model's frame.
  TBoundingBox LocalBounds() const override;

protected:
  // Nearest hit over the sub-meshes.
  bool DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) override;

private:
  TPoint3D FitScale(const TBoundingBox& data) const;

  std::vector<TModelMesh*> meshes_;  // children, owned by the tree
  TMeshWrapMode wrapMode_ = TMeshWrapMode::Stretch;
};

// Replaces the destination's meshes with deep copies of the source's (data
// and material link); the source is untouched. Size, scale and wrap mode
// stay the destination's own.
void CopyMeshCollection(const TModel3D& source, TModel3D& destination);

}  // namespace lumira
