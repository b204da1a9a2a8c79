#pragma once
// What a zone's surface draws over its own meshes: the selection outline in
// its layer's colour, the pivot while the zone is selected, the highlight
// of the zone chosen in the venue list, the vertex being typed in its row
// of the editor, and the axis a rotation edit of the editor turns about
// while it has the focus.

#include <cstdint>

#include "platform/scene3d/material.h"
#include "platform/scene3d/render_context.h"

namespace lumira {

class TMappingZone;
class TZeExtrudedShape3D;

// The turn whose axis is shown: about the length (red), the vertical
// (blue) or the depth (green).
enum class TZoneGuide : std::uint8_t { None, TurnX, TurnY, TurnZ };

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

// Side of the cube marking the pivot of a selected object.
inline constexpr float kRotationPointSize = 0.1f;

}  // namespace lumira
