#pragma once
// TSceneOverlays: the render handlers that draw helper geometry with the
// scene's sources and ornaments, after each node's own drawing, in its
// frame: a cabinet's throw and coverage lines, selection box and pivot
// (single cabinets and the cabinets of arrays, clusters and columns), the
// pick points of a selected line array, the beams of a column, an
// ornament's box and highlight. The builders attach them where they attach
// the mouse handlers (Bind). Zones draw their own (zones/zone_drawing).
//
// Cabinets draw nothing while the Mechanical Info window shows an array.

#include "viewport_tools/overlay_geometry.h"
#include "viewport_tools/sender_objects.h"

namespace lumira {

class TAcousticProject;
class TRenderContext;

// What the drawing reads of the window.
class ISceneOverlayHost {
public:
  virtual ~ISceneOverlayHost() = default;
  // The menu items and the coverage-line length as they are now.
  virtual TOverlaySwitches Switches() const = 0;
  // The Mechanical Info window shows an array.
  virtual bool MechanicalView() const = 0;
};

class TSceneOverlays {
public:
  // The objects are found from the nodes as a press finds them.
  explicit TSceneOverlays(const TAcousticProject& project) : project_(project) {}
  TSceneOverlays(const TSceneOverlays&) = delete;
  TSceneOverlays& operator=(const TSceneOverlays&) = delete;

  // The window; set before the first drawing.
  void SetHost(const ISceneOverlayHost& host) { host_ = &host; }

  // Attaches the drawing of `kind` to the node carrying its mouse handlers;
  // a column cabinet's mesh also gives the column's container the beams'
  // drawing. Zones and microphones draw nothing here.
  void Bind(TControl3D& carrier, TMouseKind kind);

  // --- the render handlers ----------------------------------------------------
  void CabinetRender(const TControl3D& mesh, TRenderContext& context) const;
  // The pick points of a selected array, drawn by its rigging frame's mesh.
  void ArrayRender(const TControl3D& mesh, TRenderContext& context) const;
  void BeamRender(const TControl3D& container, TRenderContext& context) const;
  void OrnamentRender(const TControl3D& mesh, TRenderContext& context) const;

private:
  const TAcousticProject& project_;
  const ISceneOverlayHost* host_ = nullptr;
};

}  // namespace lumira
