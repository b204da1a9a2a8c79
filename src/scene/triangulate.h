#pragma once
// Ear-clipping triangulation of a simple plane polygon, wound either way.
// The zone shapes run it on every rebuild; its triangles become the index
// lists of their flat faces.

#include <cstdint>
#include <vector>

#include "platform/work_pulse.h"
#include "scene/polygon.h"

namespace lumira {

class TTriangulate {
public:
  // Three consecutive entries form one triangle (copies of input points).
  std::vector<TPointF> OutTriangles;
  // Parallel to OutTriangles: the input index of every triangle corner.
  std::vector<int32_t> TrianglesIndex;

  int32_t NTriangles() const;

  // Cuts the polygon (last point repeats the first and is never read) into
  // counter-clockwise triangles. False when it could not be cut completely;
  // the triangles cut before the failure stay in the lists. Each cut beats
  // `pulse`: an outline of thousands of points takes a while.
  bool Process(const TPolygon& contour, IWorkPulse& pulse = SilentPulse());

  // Signed shoelace area of the first Length - 1 points; positive when
  // counter-clockwise in a Y-up frame.
  static float Area(const TPolygon& contour);

  // P inside or on the border of the counter-clockwise triangle ABC.
  static bool InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx,
                             float Cy, float Px, float Py);

private:
  static bool IsEar(const TPolygon& contour, std::size_t u, std::size_t v,
                    std::size_t w, std::size_t n,
                    const std::vector<std::size_t>& order);
};

}  // namespace lumira
