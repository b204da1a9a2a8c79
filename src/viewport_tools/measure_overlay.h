#pragma once
// What the overlay in front of the scene draws, in scene coordinates: the
// rubber band's box with its outline flattened for the view, and the
// ruler's marks (a cube at each point, three lines along the axes from the
// first point).

#include "model/acoustic_project.h"
#include "platform/scene3d/render_context.h"
#include "viewport_tools/ruler_tool.h"

namespace lumira {

void RenderAreaBand(TRenderContext& context, const TBoundingBox& box, TViewType view);
void RenderRulerMarks(TRenderContext& context, const TRulerTool& ruler);

}  // namespace lumira
