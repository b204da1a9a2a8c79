/*
 * Builds, sizes, places, colours and frees the cone that marks a microphone in the 3D scene,
 * keeping microphone and cone linked both ways through GraphicalObject and the tag object.
 */
#include "measure/mic_marker.h"

#include <memory>

#include "engine/mic_point.h"
#include "platform/scene3d/material.h"
#include "scene/cone_inv.h"
#include "scene/node_release.h"

namespace lumira {

namespace {

constexpr TAlphaColor kMarkerAmbient = 0xFF000000;
constexpr TAlphaColor kMarkerSpecular = 0xFFFFFFFF;
constexpr int kMarkerShininess = 18;

}  // namespace

TConeInv& BuildMicMarker(TMicPoint& mic, TControl3D& parent, double size, TLightMaterialSource& material) {
  TConeInv* cone = parent.AddObject(std::make_unique<TConeInv>());
  mic.GraphicalObject = cone;
  cone->SetTagObject(&mic);
  // Hit testing, auto capture and the hand cursor let the marker be picked with the mouse.
  cone->SetHitTest(true);
  cone->SetAutoCapture(true);
  cone->SetCursor(crHandPoint);
  cone->SetMaterialSource(&material);
  cone->SetVisible(mic.Visible);
  SizeMicMarker(mic, size);
  return *cone;
}

void PlaceMicMarker(const TMicPoint& mic) {
  TControl3D* cone = mic.GraphicalObject;
  // A microphone without a cone is left alone.
  if (cone == nullptr) return;
  const TPoint3D& p = mic.Position();
  // With a cone 0.5 high and a point at Y = 2, the centre goes to Y = 1.75, half a height above,
  // since the scene's height axis points down.
  cone->SetPosition({p.X, p.Y - cone->Height() / 2, p.Z});
}

void SizeMicMarker(const TMicPoint& mic, double size) {
  TControl3D* cone = mic.GraphicalObject;
  if (cone == nullptr) return;
  const auto side = static_cast<float>(size);
  cone->SetWidth(side);
  cone->SetHeight(side);
  cone->SetDepth(side);
  // Resizing changes the height, so the cone is placed again to keep its tip on the point.
  PlaceMicMarker(mic);
}

void SetMicMaterialColor(TLightMaterialSource& material, unsigned color) {
  material.SetColors({color, kMarkerAmbient, kMarkerSpecular});
  material.SetShininess(kMarkerShininess);
}

void ReleaseMicMarker(TMicPoint& mic) { ReleaseLinkedNode(mic.GraphicalObject); }

}  // namespace lumira
