/*
 * Renders the cube as one filled box of its size about its origin.
 */
#include "scene/cube3d.h"

#include "scene/cube_drawing.h"

namespace lumira {

void TCube::DoRender(TRenderContext& context) {
  DrawFilledBox(context, {}, {Width(), Height(), Depth()}, 0, color_, AbsoluteOpacity());
}

}  // namespace lumira
