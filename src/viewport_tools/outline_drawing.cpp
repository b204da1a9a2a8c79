/*
 * Draws the outline tool's state in the frame of the input plane. Each stored point is turned by
 * InputRotMatrix, and each segment is drawn with cubes at both of its ends. After that comes
 * either the closing line with a larger green first point, when the pointer is on it, or the
 * pointer's cube and the line from the last point to it.
 */
#include "viewport_tools/outline_drawing.h"

#include "scene/cube_drawing.h"

namespace lumira {
namespace {

constexpr TAlphaColor kLineColor = 0xFFFFFFFFu;
constexpr TAlphaColor kPointColor = 0xFFFF0000u;
constexpr TAlphaColor kFirstPointColor = 0xFF00FF00u;
constexpr float kLineOpacity = 0.9f;
constexpr float kCubeOpacity = 0.9f;

}  // namespace

void RenderSurfacePoints(TRenderContext& context, const TOutlineTool& outline, const TMatrix3D& inputRotMatrix,
                         double coefMultZoom) {
  if (!outline.Active()) return;
  // This is the same size as the closing distance, so a cube shows the area around the first point
  // where a press closes the outline.
  const auto s = static_cast<float>(TOutlineTool::MarkerSize(coefMultZoom));
  std::vector<TPoint3D> points;
  for (const TPoint3D& p : outline.SurfacePoints()) points.push_back(p * inputRotMatrix);
  for (std::size_t i = 1; i < points.size(); ++i) {
    context.DrawLine(points[i - 1], points[i], kLineOpacity, kLineColor);
    DrawFilledCube(context, points[i - 1], s, kPointColor, kCubeOpacity);
    DrawFilledCube(context, points[i], s, kPointColor, kCubeOpacity);
  }
  // A lone point has no segment, so the loop draws no cube for it; it is drawn here at full
  // opacity.
  if (points.size() == 1) DrawFilledCube(context, points[0], s, kPointColor, 1.0f);
  if (outline.IsEndPointSurface() && !points.empty()) {
    DrawFilledCube(context, points.front(), 1.2f * s, kFirstPointColor, 1.0f);
    context.DrawLine(points.back(), points.front(), kLineOpacity, kLineColor);
    return;
  }
  const TPoint3D& m = outline.MouseMovePoint();
  // The pointer is a scene point, so it is put in the plane's frame (X, -Z, Y) like the stored
  // points before it is turned.
  const TPoint3D pointer = TPoint3D(m.X, -m.Z, m.Y) * inputRotMatrix;
  DrawFilledCube(context, pointer, s, kPointColor, 1.0f);
  if (!points.empty()) context.DrawLine(points.back(), pointer, kLineOpacity, kLineColor);
}

}  // namespace lumira
