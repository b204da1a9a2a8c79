#include "scene/triangulate.h"

#include <limits>

namespace lumira {

namespace {

// Vertex count of a closed polygon: its closing point is not a vertex.
std::size_t VertexCount(const TPolygon& contour) {
  return contour.empty() ? 0 : contour.size() - 1;
}

std::size_t NextPosition(std::size_t position, std::size_t count) {
  return position + 1 >= count ? 0 : position + 1;
}

}  // namespace

int32_t TTriangulate::NTriangles() const {
  return static_cast<int32_t>(OutTriangles.size() / 3);
}

float TTriangulate::Area(const TPolygon& contour) {
  const std::size_t n = VertexCount(contour);
  float sum = 0.0f;
  for (std::size_t q = 0; q < n; ++q) {
    const std::size_t p = q == 0 ? n - 1 : q - 1;
    const double cross = static_cast<double>(contour[p].X) * contour[q].Y -
                         static_cast<double>(contour[q].X) * contour[p].Y;
    // The running sum is kept in single precision on purpose: results must
    // match the stored behaviour bit for bit near zero area.
    sum = static_cast<float>(static_cast<double>(sum) + cross);
  }
  return static_cast<float>(static_cast<double>(sum) * 0.5);
}

bool TTriangulate::InsideTriangle(float Ax, float Ay, float Bx, float By,
                                  float Cx, float Cy, float Px, float Py) {
  // Each edge test in single precision; a point on an edge counts inside.
  const auto edge = [](float x1, float y1, float x2, float y2, float px,
                       float py) {
    const float ex = x2 - x1;
    const float ey = y2 - y1;
    const float dx = px - x1;
    const float dy = py - y1;
    const float a = ex * dy;
    const float b = ey * dx;
    const float r = a - b;
    return r >= 0.0f;
  };
  return edge(Bx, By, Cx, Cy, Px, Py) && edge(Cx, Cy, Ax, Ay, Px, Py) &&
         edge(Ax, Ay, Bx, By, Px, Py);
}

bool TTriangulate::IsEar(const TPolygon& contour, std::size_t u, std::size_t v,
                         std::size_t w, std::size_t n,
                         const std::vector<std::size_t>& order) {
  const TPointF& a = contour[order[u]];
  const TPointF& b = contour[order[v]];
  const TPointF& c = contour[order[w]];
  const double turn =
      (static_cast<double>(b.X) - a.X) * (static_cast<double>(c.Y) - a.Y) -
      (static_cast<double>(b.Y) - a.Y) * (static_cast<double>(c.X) - a.X);
  if (turn < 1e-10) return false;  // clockwise or degenerate
  for (std::size_t p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    const TPointF& q = contour[order[p]];
    if (InsideTriangle(a.X, a.Y, b.X, b.Y, c.X, c.Y, q.X, q.Y)) return false;
  }
  return true;
}

bool TTriangulate::Process(const TPolygon& contour, IWorkPulse& pulse) {
  OutTriangles.clear();
  TrianglesIndex.clear();
  const std::size_t n = VertexCount(contour);
  if (n < 3) return false;
  // Corner indices are reported as 32-bit signed values.
  if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return false;

  // Walk the remaining polygon counter-clockwise whichever way it is given.
  std::vector<std::size_t> order(n);
  const bool counterClockwise = Area(contour) > 0.0f;
  for (std::size_t i = 0; i < n; ++i) order[i] = counterClockwise ? i : n - 1 - i;

  std::size_t nv = n;
  std::size_t guard = 2 * nv;
  std::size_t v = 0;  // so that the first candidate is (0, 1, 2)
  while (nv > 2) {
    if (guard == 0) return false;  // not simple, or only collinear points left
    --guard;
    // Each candidate starts at the previous middle position.
    const std::size_t u = v >= nv ? 0 : v;
    v = NextPosition(u, nv);
    const std::size_t w = NextPosition(v, nv);
    if (!IsEar(contour, u, v, w, nv, order)) continue;
    for (const std::size_t position : {u, v, w}) {
      OutTriangles.push_back(contour[order[position]]);
      TrianglesIndex.push_back(static_cast<int32_t>(order[position]));
    }
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(v));
    --nv;
    pulse.Beat(static_cast<int64_t>(n - nv), static_cast<int64_t>(n - 2));
    guard = 2 * nv;
  }
  return true;
}

}  // namespace lumira
