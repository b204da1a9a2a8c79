/*
 * Builds a rectangle zone's outline by adding a Width x Height box, centred on the origin, with
 * its cut or rounded corners to a path and flattening it at the current Flatness. Each corner
 * setter stores its value and, only when something changed, rebuilds the outline and then the
 * meshes. Size setters first cap the radii running along the new side, build the outline at the
 * new size, and only then hand the size to the base setter, whose mesh rebuild then reads the new
 * outline.
 */
#include "scene/ze_rectangle3d.h"

#include <algorithm>

namespace lumira {

namespace {

// The corner sharing the top or bottom edge (X radii) ...
TCorner XPartner(TCorner c) {
  switch (c) {
    case TCorner::TopLeft: return TCorner::TopRight;
    case TCorner::TopRight: return TCorner::TopLeft;
    case TCorner::BottomLeft: return TCorner::BottomRight;
    case TCorner::BottomRight: return TCorner::BottomLeft;
  }
  // Reached only for a value outside the four listed corners; that corner is then returned as its
  // own partner.
  return c;
}

// ... and the one sharing the left or right edge (Y radii).
TCorner YPartner(TCorner c) {
  switch (c) {
    case TCorner::TopLeft: return TCorner::BottomLeft;
    case TCorner::BottomLeft: return TCorner::TopLeft;
    case TCorner::TopRight: return TCorner::BottomRight;
    case TCorner::BottomRight: return TCorner::TopRight;
  }
  return c;
}

constexpr TCorner kAllCorners[] = {TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft,
                                   TCorner::BottomRight};

// Stores `value` capped at `side`; the partner radius on the same side
// gives way when both corners are cut. False when nothing changed.
bool SetRadius(float& radius, float& partner, bool bothCut, float value, float side) {
  if (value == radius) return false;
  if (value >= side) value = side;
  radius = value;
  // Example: side 10, partner 6, both cut, value 7: the radius becomes 7 and the partner drops to
  // 3; a value of 12 is capped to 10 and the partner drops to 0.
  if (bothCut && partner > side - value) partner = side - value;
  return true;
}

}  // namespace

TZeRectangle3D::TZeRectangle3D(TObject* owner) : TZeExtrudedShape3D(owner) {
  // Only the outline is made here; the meshes wait for the first rebuild.
  BuildOutline(Width(), Height());
}

void TZeRectangle3D::BuildOutline(float width, float height) {
  TPathData path;
  const TRectF r(-width / 2, -height / 2, width / 2, height / 2);
  AddCornerRectToPath(path, r, FCorners, FShapes);
  // The size comes in as arguments so the setters can build the outline before the new size is
  // stored.
  SetOutline(FlattenOutline(path, Flatness(), width, height));
  Repaint();
}

void TZeRectangle3D::Reshape() {
  BuildOutline(Width(), Height());
  RebuildMesh();
}

void TZeRectangle3D::SetCorners(TCorners value) {
  if (value == FCorners) return;
  FCorners = value;
  Reshape();
}

void TZeRectangle3D::SetCornerType(TCorner corner, TCornerType value) {
  if (value == Shape(corner).Type) return;
  Shape(corner).Type = value;
  Reshape();
}

void TZeRectangle3D::SetXRadius(TCorner corner, float value) {
  const TCorner partner = XPartner(corner);
  // The partner gives way only when both corners are cut; otherwise only the cap at the side
  // applies.
  const bool bothCut = FCorners.Contains(corner) && FCorners.Contains(partner);
  if (SetRadius(Shape(corner).XRadius, Shape(partner).XRadius, bothCut, value, Width())) Reshape();
}

void TZeRectangle3D::SetYRadius(TCorner corner, float value) {
  const TCorner partner = YPartner(corner);
  const bool bothCut = FCorners.Contains(corner) && FCorners.Contains(partner);
  if (SetRadius(Shape(corner).YRadius, Shape(partner).YRadius, bothCut, value, Height())) Reshape();
}

void TZeRectangle3D::CapXRadii(float width) {
  for (const TCorner c : kAllCorners) Shape(c).XRadius = std::min(Shape(c).XRadius, width);
}

void TZeRectangle3D::CapYRadii(float height) {
  for (const TCorner c : kAllCorners) Shape(c).YRadius = std::min(Shape(c).YRadius, height);
}

void TZeRectangle3D::SetWidth(float value) {
  if (value == Width()) return;
  CapXRadii(value);
  // Must come before the base setter: it rebuilds the meshes from whatever outline is stored.
  BuildOutline(value, Height());
  TZeExtrudedShape3D::SetWidth(value);
}

void TZeRectangle3D::SetHeight(float value) {
  if (value == Height()) return;
  CapYRadii(value);
  BuildOutline(Width(), value);
  TZeExtrudedShape3D::SetHeight(value);
}

void TZeRectangle3D::SetDimensions(const TPoint3D& value) {
  // X is the outline's width and Z its height; Y, the depth, only sets the extrusion and never
  // reaches BuildOutline.
  if (Width() == value.X && Depth() == value.Y && Height() == value.Z) return;
  CapYRadii(value.Z);
  CapXRadii(value.X);
  BuildOutline(value.X, value.Z);
  TZeExtrudedShape3D::SetDimensions(value);
}

}  // namespace lumira
