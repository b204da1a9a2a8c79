#pragma once
// Which scene objects take the mouse, switched in bulk: the three input
// planes (only the current view's, and none in ruler mode), the zones'
// surfaces and the single cabinets' meshes, for hit testing and for
// keeping the mouse while a button is held (automatic capture).

#include "model/acoustic_project.h"

namespace lumira {

class TControl3D;

struct TInputPlanes {
  TControl3D* Side = nullptr;
  TControl3D* Top = nullptr;
  TControl3D* Front = nullptr;
};

void SetInputAxesHitTest(const TInputPlanes& planes, bool value);
// Ruler mode: none; the side view: the side plane; the top and 3D views:
// the top plane; the front view: the front plane.
void SetInputAxisAcordingViews(const TInputPlanes& planes, TViewType view, bool rulerMode);

void SetZonesHitTest(const TAcousticProject& project, bool value);
void SetZonesAutoCapture(const TAcousticProject& project, bool value);
void SetCabinetsHitTest(const TAcousticProject& project, bool value);
void SetCabinetsAutoCapture(const TAcousticProject& project, bool value);
// Every node of a line array that carries the array's handlers.
void SetArraysAutoCapture(const TAcousticProject& project, bool value);

// A single cabinet's mesh: the first child of its 3D object, or null.
TControl3D* CabinetMesh(const TCabinet& cabinet);

}  // namespace lumira
