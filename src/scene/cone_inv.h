#pragma once
// TConeInv: a cone standing on its tip, built once in unit coordinates and
// stretched by Width, Height and Depth: the marker that follows the mouse
// while a microphone is placed, and the 3D body of every microphone.

#include <cstdint>

#include "platform/scene3d/custom_mesh.h"
#include "scene/cone_mesh.h"

namespace lumira {

class TConeInv : public TCustomMesh {
public:
  explicit TConeInv(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TConeInv"; }

  // The unit data does not change with the size; only its bounds do.
  void SetWidth(float value) override;
  void SetHeight(float value) override;
  void SetDepth(float value) override;

  int32_t SubdivisionsAxes() const { return FSubdivisions.Axes; }
  int32_t SubdivisionsCap() const { return FSubdivisions.Cap; }
  int32_t SubdivisionsHeight() const { return FSubdivisions.Height; }
  bool JoinPeakNormals() const { return FSubdivisions.JoinPeakNormals; }
  // At least 3 axes, 1 cap ring and 1 height step.
  void SetSubdivisionsAxes(int32_t value);
  void SetSubdivisionsCap(int32_t value);
  void SetSubdivisionsHeight(int32_t value);
  void SetJoinPeakNormals(bool value);

  void RebuildMesh();

private:
  void SetSubdivision(int32_t& field, int32_t value, int32_t minimum);

  TMeshData FData;
  TConeSubdivisions FSubdivisions;
};

}  // namespace lumira
