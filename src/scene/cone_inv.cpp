/*
 * Keeps the subdivisions and a unit mesh, rebuilding the mesh when any subdivision or the
 * peak-normal flag changes. The size setters only mark the bounds stale, since the
 * UnitScaledBySize mode stretches the same unit data.
 */
#include "scene/cone_inv.h"

#include "scene/zone_mesh.h"

namespace lumira {

TConeInv::TConeInv(TObject* owner) : TCustomMesh(owner, TMeshDataMode::UnitScaledBySize) {
  RebuildMesh();
}

void TConeInv::SetWidth(float value) {
  TCustomMesh::SetWidth(value);
  Data().BoundingBoxNeedsUpdate();
}

void TConeInv::SetHeight(float value) {
  TCustomMesh::SetHeight(value);
  Data().BoundingBoxNeedsUpdate();
}

void TConeInv::SetDepth(float value) {
  TCustomMesh::SetDepth(value);
  Data().BoundingBoxNeedsUpdate();
}

void TConeInv::SetSubdivision(int32_t& field, int32_t value, int32_t minimum) {
  // Compared before the limit applies, as callers expect.
  if (value == field) return;
  // With Axes at 6, setting 1 stores 3; setting 1 again compares 1 with 3 and rebuilds once more.
  field = value < minimum ? minimum : value;
  RebuildMesh();
}

void TConeInv::SetSubdivisionsAxes(int32_t value) { SetSubdivision(FSubdivisions.Axes, value, 3); }

void TConeInv::SetSubdivisionsCap(int32_t value) { SetSubdivision(FSubdivisions.Cap, value, 1); }

void TConeInv::SetSubdivisionsHeight(int32_t value) {
  SetSubdivision(FSubdivisions.Height, value, 1);
}

void TConeInv::SetJoinPeakNormals(bool value) {
  if (value == FSubdivisions.JoinPeakNormals) return;
  FSubdivisions.JoinPeakNormals = value;
  RebuildMesh();
}

void TConeInv::RebuildMesh() {
  // A request too large to build leaves an empty cone rather than failing.
  BuildInvertedConeMesh(FData, FSubdivisions);
  // The data, possibly emptied by a refused build, is handed to the base mesh.
  AssignMesh(Data(), FData.Vertices(), FData.Indices());
}

}  // namespace lumira
