#pragma once
// Small cubes drawn as markers beside the scene's objects (outline points,
// pivots): filled, of one colour, centred on a point of the context's
// current frame.

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/render_context.h"

namespace lumira {

// A cube of side `size` at `centre` (in the frame the context's matrix
// holds on entry, which it holds again on return).
void DrawFilledCube(TRenderContext& context, const TPoint3D& centre, float size, TAlphaColor color, float opacity);

}  // namespace lumira
