#pragma once
// Small cubes and boxes drawn as markers beside the scene's objects
// (outline points, pivots, the mechanics' points): filled or as edges, of
// one colour, centred on a point of the context's current frame.

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/render_context.h"

namespace lumira {

// A cube of side `size` at `centre` (in the frame the context's matrix
// holds on entry, which it holds again on return).
void DrawFilledCube(TRenderContext& context, const TPoint3D& centre, float size, TAlphaColor color, float opacity);
// A box of `size` (per axis) at `centre`, turned about the vertical by
// `turnY` degrees.
void DrawFilledBox(TRenderContext& context, const TPoint3D& centre, const TPoint3D& size, float turnY,
                   TAlphaColor color, float opacity);
// The twelve edges of a cube of side `size` at `centre`.
void DrawWireCube(TRenderContext& context, const TPoint3D& centre, float size, TAlphaColor color, float opacity);
// The twelve edges of a box of `size` (per axis) at `centre`.
void DrawWireBox(TRenderContext& context, const TPoint3D& centre, const TPoint3D& size, TAlphaColor color,
                 float opacity);

}  // namespace lumira
