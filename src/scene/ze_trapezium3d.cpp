/*
 * Builds a trapezium zone's outline from its box and its two parallel side lengths, flattened at
 * the current Flatness. Size setters build the outline at the new size before the base setter
 * rebuilds the meshes.
 */
#include "scene/ze_trapezium3d.h"

#include <algorithm>

#include "scene/outline_paths.h"

namespace lumira {

void TZeTrapezium3D::BuildOutline(float width, float height) {
  TPathData path;
  AddTrapeziumToPath(path, TRectF(-width / 2, -height / 2, width / 2, height / 2), FWidth1, FWidth2);
  SetOutline(FlattenOutline(path, Flatness(), width, height));
  Repaint();
}

void TZeTrapezium3D::SetParallelSide(float& field, float value) {
  if (value == field) return;
  field = value;
  // Example: Width1 2 and Width2 4, Width2 set to 6: Height becomes 6. When Height already had
  // that value, SetHeight returns at once, so the outline and meshes are rebuilt below.
  SetHeight(std::max(FWidth1, FWidth2));
  BuildOutline(Width(), Height());
  RebuildMesh();
  Repaint();
}

void TZeTrapezium3D::SetWidth1(float value) { SetParallelSide(FWidth1, value); }

void TZeTrapezium3D::SetWidth2(float value) { SetParallelSide(FWidth2, value); }

void TZeTrapezium3D::SetHeight1(float value) {
  if (value == FHeight1) return;
  FHeight1 = value;
  Repaint();
}

void TZeTrapezium3D::SetWidth(float value) {
  if (value == Width()) return;
  BuildOutline(value, Height());
  TZeExtrudedShape3D::SetWidth(value);
}

void TZeTrapezium3D::SetHeight(float value) {
  if (value == Height()) return;
  BuildOutline(Width(), value);
  TZeExtrudedShape3D::SetHeight(value);
}

void TZeTrapezium3D::SetDimensions(const TPoint3D& value) {
  if (Width() == value.X && Depth() == value.Y && Height() == value.Z) return;
  BuildOutline(value.X, value.Z);
  TZeExtrudedShape3D::SetDimensions(value);
}

}  // namespace lumira
