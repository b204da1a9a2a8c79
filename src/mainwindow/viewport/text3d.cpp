/*
 * A flat text label in the 3D scene: a unit quad, scaled to the control's width and height,
 * textured with the text as drawn by the registered text rasterizer. Every change to the text,
 * style, resolution or size marks the texture stale and repaints; the next render redraws the
 * texture once, at resolution pixels per unit, and then draws the quad. Ray casts hit the label's
 * plane only inside its rectangle.
 */
#include "mainwindow/viewport/text3d.h"

#include <algorithm>
#include <cmath>

#include "platform/scene3d/intersect.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

// A unit square facing -Z; texture row 0 at the top (negative Y is up).
void MakeUnitQuad(TMeshData& quad) {
  // If either count cannot be set, the quad is left without geometry.
  if (!quad.SetVertexCount(4) || !quad.SetIndexCount(6)) return;
  const TPoint3D normal(0.0f, 0.0f, -1.0f);
  quad.SetVertex(0, {{-0.5f, -0.5f, 0.0f}, normal, {0.0f, 0.0f}});
  quad.SetVertex(1, {{0.5f, -0.5f, 0.0f}, normal, {1.0f, 0.0f}});
  quad.SetVertex(2, {{0.5f, 0.5f, 0.0f}, normal, {1.0f, 1.0f}});
  quad.SetVertex(3, {{-0.5f, 0.5f, 0.0f}, normal, {0.0f, 1.0f}});
  // Two triangles, 0-1-2 and 0-2-3, cover the square.
  const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < 6; ++i) quad.SetIndex(i, indices[i]);
}

// Pixels for `size` units; 0 when there is nothing to draw.
int TextureSide(float size, float resolution) {
  // Rounds to the nearest pixel: 0.3 units at 2 px/unit gives 0.6 → 1 and draws; 0.2 units gives
  // 0.4 → 0 and does not.
  const double pixels = std::nearbyint(double(size) * resolution);
  // Written as !(pixels >= 1) so that NaN is refused too.
  if (!(pixels >= 1.0)) return 0;
  // Larger sides are held to kMaxTextureSide.
  return static_cast<int>(std::min<double>(pixels, TText3D::kMaxTextureSide));
}

}  // namespace

TText3D::TText3D(TObject* owner) : TControl3D(owner) {
  WriteDepth(0.0f);
  MakeUnitQuad(quad_);
}

// Only flags the texture; UpdateTexture rebuilds it on the next render, so several changes in a
// row cost one redraw.
void TText3D::Invalidate() {
  textureStale_ = true;
  Repaint();
}

void TText3D::SetText(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  Invalidate();
}

void TText3D::SetStyle(const TTextStyle& value) {
  if (value == style_) return;
  style_ = value;
  Invalidate();
}

void TText3D::SetFontFamily(const std::string& value) {
  // The one-field setters go through SetStyle, whose equality check decides whether a redraw is
  // needed.
  TTextStyle s = style_;
  s.FontFamily = value;
  SetStyle(s);
}

void TText3D::SetFontSize(float value) {
  TTextStyle s = style_;
  s.FontSize = value;
  SetStyle(s);
}

void TText3D::SetColor(TAlphaColor value) {
  TTextStyle s = style_;
  s.Color = value;
  SetStyle(s);
}

void TText3D::SetResolution(float value) {
  // A non-finite value keeps the current resolution; anything below 1 becomes 1 pixel per unit.
  const float v = std::isfinite(value) ? std::max(value, 1.0f) : resolution_;
  if (v == resolution_) return;
  resolution_ = v;
  Invalidate();
}

void TText3D::SetWidth(float value) {
  // A new size changes the texture's pixel dimensions, so the texture is marked stale as well.
  if (value == Width()) return;
  TControl3D::SetWidth(value);
  Invalidate();
}

void TText3D::SetHeight(float value) {
  if (value == Height()) return;
  TControl3D::SetHeight(value);
  Invalidate();
}

void TText3D::UpdateTexture() {
  if (!textureStale_) return;
  // Cleared before drawing, so a failed draw is not retried until something changes again.
  textureStale_ = false;
  TBitmap picture;
  const int w = TextureSide(Width(), resolution_);
  const int h = TextureSide(Height(), resolution_);
  const auto rasterizer = ServiceRegistry::Current().Get<ITextRasterizer>();
  const bool drawn = w > 0 && h > 0 && rasterizer && rasterizer->RenderText(text_, style_, w, h, picture);
  // With no rasterizer, a zero side or a failed draw, the texture is emptied and DoRender draws
  // nothing.
  material_.SetTexture(drawn ? picture : TBitmap());
}

void TText3D::DoRender(TRenderContext& context) {
  UpdateTexture();
  if (material_.Texture().IsEmpty()) return;
  // The unit quad is scaled to Width × Height before the absolute matrix is applied, so the text
  // fills the control's rectangle.
  context.SetMatrix(TMatrix3D::CreateScaling({Width(), Height(), 1.0f}) * AbsoluteMatrix());
  context.DrawTriangles(quad_, &material_, AbsoluteOpacity());
}

bool TText3D::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  TPoint3D hit;
  // The ray is tested against the local plane z = 0; only hits within half the width and half the
  // height count.
  if (!RayCastPlaneIntersect(rayPos, rayDir, {}, {0.0f, 0.0f, 1.0f}, hit)) return false;
  if (std::abs(hit.X) > Width() / 2.0f || std::abs(hit.Y) > Height() / 2.0f) return false;
  intersection = LocalToAbsolute(hit);
  return true;
}

}  // namespace lumira
