#pragma once
// The outline being drawn, over the input plane of the view: white lines
// between the points with red cubes at them, the pointer's cube and the
// line to it, or, on the first point, a green cube and the closing line.
// Drawn in the plane's frame, each point turned by the view's
// InputRotMatrix.

#include "platform/scene3d/matrix3d.h"
#include "platform/scene3d/render_context.h"
#include "viewport_tools/outline_tool.h"

namespace lumira {

void RenderSurfacePoints(TRenderContext& context, const TOutlineTool& outline, const TMatrix3D& inputRotMatrix,
                         double coefMultZoom);

}  // namespace lumira
