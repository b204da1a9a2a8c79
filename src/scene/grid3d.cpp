/*
 * Draws and picks a flat grid. GridLineCoordinates yields the line positions per axis,
 * WithoutMultiplesOf drops the fine lines that a mark line covers, and DrawLineSet draws vertical
 * lines at the x values and horizontal ones at the y values. Each setter repaints only when its
 * value changes.
 */
#include "scene/grid3d.h"

#include <cmath>

#include "platform/scene3d/intersect.h"

namespace lumira {
namespace {

bool IsMultipleOf(float value, float step) {
  // A step that is not positive, or NaN, counts nothing as a multiple, so an invalid Marks leaves
  // every fine line in place.
  if (!(step > 0.0f)) return false;
  const double q = double(value) / step;
  // The tolerance applies to the quotient: with step 4, the value 8.0002 gives 2.00005 and still
  // counts as a multiple.
  return std::abs(q - std::nearbyint(q)) < 1e-4;
}

std::vector<float> WithoutMultiplesOf(const std::vector<float>& values, float step) {
  std::vector<float> kept;
  kept.reserve(values.size());
  for (float v : values)
    if (!IsMultipleOf(v, step)) kept.push_back(v);
  return kept;
}

// Halves only the alpha byte: alpha 0x50 becomes 0x28, and the colour bytes stay.
TAlphaColor HalfAlpha(TAlphaColor c) { return (c & 0x00FFFFFFu) | (TAlphaColor(AlphaOf(c) / 2) << 24); }

}  // namespace

std::vector<float> GridLineCoordinates(float half, float step, int maxCount) {
  if (!(step > 0.0f) || !std::isfinite(step) || !(half >= 0.0f) || !std::isfinite(half)) return {};
  // A little slack so that a line on the edge is kept despite rounding.
  const double n = std::floor(double(half) / step + 1e-6);
  // With half 5 and step 1, n is 5 and the eleven values -5..5 are returned; each axis and each
  // set is checked against maxCount on its own.
  if (2.0 * n + 1.0 > maxCount) return {};
  const int count = static_cast<int>(n);
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(2 * count + 1));
  for (int k = -count; k <= count; ++k) values.push_back(static_cast<float>(k * double(step)));
  return values;
}

// Depth zero, since every line lies in the plane Z = 0.
TGrid3D::TGrid3D(TObject* owner) : TControl3D(owner) { WriteDepth(0.0f); }

void TGrid3D::SetFrequency(float value) {
  if (value == frequency_) return;
  frequency_ = value;
  Repaint();
}

void TGrid3D::SetMarks(float value) {
  if (value == marks_) return;
  marks_ = value;
  Repaint();
}

void TGrid3D::SetLineColor(TAlphaColor value) {
  if (value == lineColor_) return;
  lineColor_ = value;
  Repaint();
}

void TGrid3D::DrawLineSet(TRenderContext& context, const std::vector<float>& xs, const std::vector<float>& ys,
                          TAlphaColor color) const {
  const float hw = Width() / 2.0f;
  const float hh = Height() / 2.0f;
  const float opacity = AbsoluteOpacity();
  for (float x : xs) context.DrawLine({x, -hh, 0.0f}, {x, hh, 0.0f}, opacity, color);
  for (float y : ys) context.DrawLine({-hw, y, 0.0f}, {hw, y, 0.0f}, opacity, color);
}

void TGrid3D::DoRender(TRenderContext& context) {
  if (!(Width() > 0.0f) || !(Height() > 0.0f)) return;
  const float hw = Width() / 2.0f;
  const float hh = Height() / 2.0f;
  // The fine lines first, so that the marks lie on top of them.
  DrawLineSet(context, WithoutMultiplesOf(GridLineCoordinates(hw, frequency_, kMaxLinesPerAxis), marks_),
              WithoutMultiplesOf(GridLineCoordinates(hh, frequency_, kMaxLinesPerAxis), marks_),
              HalfAlpha(lineColor_));
  DrawLineSet(context, GridLineCoordinates(hw, marks_, kMaxLinesPerAxis),
              GridLineCoordinates(hh, marks_, kMaxLinesPerAxis), lineColor_);
}

bool TGrid3D::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  TPoint3D hit;
  if (!RayCastPlaneIntersect(rayPos, rayDir, {}, {0.0f, 0.0f, 1.0f}, hit)) return false;
  // The hit is converted with LocalToAbsolute, so the ray is taken in the grid's own frame; points
  // exactly on the edge still count.
  if (std::abs(hit.X) > Width() / 2.0f || std::abs(hit.Y) > Height() / 2.0f) return false;
  intersection = LocalToAbsolute(hit);
  return true;
}

}  // namespace lumira
