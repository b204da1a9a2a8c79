/*
 * Shows or hides one zone's edges by reaching its extruded shape two levels down, and repaints
 * only when the flag actually changes.
 */
#include "views/display_options.h"

#include "scene/ze_extruded_shape3d.h"

namespace lumira {

bool ApplyZoneEdges(TControl3D& zoneObject, bool show) {
  TControl3D* holder = zoneObject.Child(0);
  auto* shape = dynamic_cast<TZeExtrudedShape3D*>(holder != nullptr ? holder->Child(0) : nullptr);
  if (shape == nullptr) return false;
  if (shape->ShowEdges != show) {
    shape->ShowEdges = show;
    shape->Repaint();
  }
  return true;
}

}  // namespace lumira
