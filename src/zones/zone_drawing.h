#pragma once
// What a zone's surface draws over its own meshes: the selection outline in
// its layer's colour, the pivot while the zone is selected, the highlight
// of the zone chosen in the venue list, and the vertex being typed in its
// row of the editor.

#include "platform/scene3d/material.h"
#include "platform/scene3d/render_context.h"

namespace lumira {

class TMappingZone;
class TZeExtrudedShape3D;

// Drawn in the shape's own frame (the context's matrix on entry).
// `highLight` takes the layer's colour; `coefMultZoom` sizes the vertex
// marker with the view's zoom.
void RenderZone(TRenderContext& context, TZeExtrudedShape3D& shape, const TMappingZone& zone,
                TLightMaterialSource& highLight, double coefMultZoom);

// Side of the cube marking the pivot of a selected object.
inline constexpr float kRotationPointSize = 0.1f;

}  // namespace lumira
