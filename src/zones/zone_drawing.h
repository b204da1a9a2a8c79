#pragma once
// What a zone's surface draws over its own meshes: the selection outline in
// its layer's colour, the pivot while the zone is selected, the highlight
// of the zone chosen in the venue list, the vertex being typed in its row
// of the editor, the axis a rotation edit of the editor turns about while
// it has the focus, and the rise a trapezium's height edit sets.

#include <cstdint>

#include "platform/scene3d/material.h"
#include "platform/scene3d/render_context.h"

namespace lumira {

class TMappingZone;
class TZeExtrudedShape3D;

// The turn whose axis is shown: about the length (red), the vertical
// (blue) or the depth (green); or the rise of a trapezium's far end (red).
enum class TZoneGuide : std::uint8_t { None, TurnX, TurnY, TurnZ, TrapezHeight };

struct TZoneDrawing {
  // Takes the layer's colour when the zone is highlighted.
  TLightMaterialSource* HighLight = nullptr;
  // The view's zoom factor, which sizes the vertex marker.
  double CoefMultZoom = 0;
  TZoneGuide Guide = TZoneGuide::None;
};

// Drawn in the shape's own frame (the context's matrix on entry, which it
// holds again on return); the axis of a turn in the frame of the node that
// carries that turn.
void RenderZone(TRenderContext& context, TZeExtrudedShape3D& shape, const TMappingZone& zone,
                const TZoneDrawing& drawing);

}  // namespace lumira
