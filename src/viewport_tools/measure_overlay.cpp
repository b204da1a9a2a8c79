/*
 * Draws the overlay's rubber band and ruler marks through the render context, in scene coordinates
 * and with fixed colours.
 */
#include "viewport_tools/measure_overlay.h"

#include "scene/axis_colors.h"
#include "scene/cube_drawing.h"

namespace lumira {
namespace {

// The selection frame's colour, and the band's outline in the view.
constexpr TAlphaColor kBandBoxColor = 0xFF87949Fu;
constexpr TAlphaColor kBandFlatColor = 0xFF90EE90u;
constexpr TAlphaColor kRulerPointColor = 0xFFFFFF00u;

// The box with the viewing direction's extent dropped.
TPoint3D FlatSize(const TBoundingBox& box, TViewType view) {
  // The top view drops the height, the front view drops the X extent, and the side and 3D views
  // drop the depth, matching the axes each view shows.
  switch (view) {
    case TViewType::zeaTopView: return {box.Width(), 0, box.Depth()};
    case TViewType::zeaFrontView: return {0, box.Height(), box.Depth()};
    case TViewType::zeaSideView:
    case TViewType::zeaThreeDView: break;
  }
  return {box.Width(), box.Height(), 0};
}

}  // namespace

void RenderAreaBand(TRenderContext& context, const TBoundingBox& box, TViewType view) {
  // The full box goes first, then its flattened outline over it.
  DrawWireBox(context, box.CenterPoint(), box.Size(), kBandBoxColor, 0.5f);
  DrawWireBox(context, box.CenterPoint(), FlatSize(box, view), kBandFlatColor, 0.9f);
}

void RenderRulerMarks(TRenderContext& context, const TRulerTool& ruler) {
  const auto size = static_cast<float>(ruler.RulerWidth());
  const TPoint3D& m = ruler.RulerPointMove_3D();
  DrawFilledCube(context, m, size, kRulerPointColor, 1.0f);
  // Until the first point is set, only the moving point's cube is drawn.
  if (!ruler.IsRulerPoint1Set()) return;
  const TPoint3D& f = ruler.RulerPoint1_3D();
  DrawFilledCube(context, f, size, kRulerPointColor, 1.0f);
  // Each line changes one coordinate to the moving point's, so its length is that axis' distance:
  // from (0,0,0) to (3,2,1) the across line is 3 long.
  context.DrawLine(f, {m.X, f.Y, f.Z}, 1.0f, kAcrossColor);
  context.DrawLine(f, {f.X, m.Y, f.Z}, 1.0f, kVerticalColor);
  context.DrawLine(f, {f.X, f.Y, m.Z}, 1.0f, kDepthColor);
}

}  // namespace lumira
