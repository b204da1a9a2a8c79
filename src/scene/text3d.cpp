/*
 * Implements the text layer: setters mark the texture stale and repaint, and drawing rasterises
 * lazily. DoRender computes the resolution wanted at the current screen size, UpdateTexture
 * decides whether to redraw and asks the registered ITextRasterizer for the bitmap, and the unit
 * quad is then scaled to Width x Height. An empty texture skips the draw.
 */
#include "scene/text3d.h"

#include <algorithm>
#include <cmath>

#include "platform/scene3d/intersect.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

// A unit square facing -Z; texture row 0 at the top (negative Y is up).
void MakeUnitQuad(TMeshData& quad) {
  // If either count is refused the quad is left unfilled.
  if (!quad.SetVertexCount(4) || !quad.SetIndexCount(6)) return;
  const TPoint3D normal(0.0f, 0.0f, -1.0f);
  quad.SetVertex(0, {{-0.5f, -0.5f, 0.0f}, normal, {0.0f, 0.0f}});
  quad.SetVertex(1, {{0.5f, -0.5f, 0.0f}, normal, {1.0f, 0.0f}});
  quad.SetVertex(2, {{0.5f, 0.5f, 0.0f}, normal, {1.0f, 1.0f}});
  quad.SetVertex(3, {{-0.5f, 0.5f, 0.0f}, normal, {0.0f, 1.0f}});
  const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < 6; ++i) quad.SetIndex(i, indices[i]);
}

// Pixels for `size` units; 0 when there is nothing to draw.
int TextureSide(float size, float resolution) {
  // Example: 10 units at 50 pixels per unit give 500; 0.005 units round to 0, and NaN fails the
  // test below, both giving 0.
  const double pixels = std::nearbyint(double(size) * resolution);
  if (!(pixels >= 1.0)) return 0;
  return static_cast<int>(std::min<double>(pixels, TText3D::kMaxTextureSide));
}

// Screen pixels per texture pixel aimed at, and the change of drawn size
// that asks for a new texture.
constexpr float kSupersample = 2.0f;
constexpr float kRedrawRatio = 1.25f;

// Length of a node's local unit along its Y axis, in the scene.
float UnitLength(const TMatrix3D& absolute) {
  return TPoint3D(absolute(1, 0), absolute(1, 1), absolute(1, 2)).Length();
}

}  // namespace

TText3D::TText3D(TObject* owner) : TControl3D(owner) {
  WriteDepth(0.0f);
  MakeUnitQuad(quad_);
}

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
  // A non-finite value keeps the current one; anything below 1 becomes 1, so UpdateTexture's
  // FontSize scaling never divides by zero.
  const float v = std::isfinite(value) ? std::max(value, 1.0f) : resolution_;
  if (v == resolution_) return;
  resolution_ = v;
  Invalidate();
}

void TText3D::SetWidth(float value) {
  if (value == Width()) return;
  TControl3D::SetWidth(value);
  Invalidate();
}

void TText3D::SetHeight(float value) {
  if (value == Height()) return;
  TControl3D::SetHeight(value);
  Invalidate();
}

float TText3D::WantedResolution(float pixelsPerUnit) const {
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return resolution_;
  const float largest = std::max(Width(), Height());
  const float ceiling = largest > 0.0f ? TText3D::kMaxTextureSide / largest : resolution_;
  // Example: 30 screen pixels per unit on a 10 x 4 layer ask for 60; the ceiling 2048 / 10 = 204.8
  // keeps the long side within kMaxTextureSide.
  return std::clamp(pixelsPerUnit * kSupersample, 1.0f, std::max(ceiling, 1.0f));
}

void TText3D::UpdateTexture() {
  const float wanted = wantedResolution_ > 0.0f ? wantedResolution_ : resolution_;
  // A drawn texture is kept while wanted stays within a factor 1.25: raster 100 with wanted 120
  // gives 1.2, kept; 130 gives 1.3, redrawn.
  if (!textureStale_ && rasterResolution_ > 0.0f) {
    const float ratio = wanted / rasterResolution_;
    if (ratio < kRedrawRatio && ratio > 1.0f / kRedrawRatio) return;
  }
  textureStale_ = false;
  rasterResolution_ = wanted;
  TBitmap picture;
  const int w = TextureSide(Width(), wanted);
  const int h = TextureSide(Height(), wanted);
  TTextStyle style = style_;
  // The font scales with the raster so the text keeps its size on the layer: FontSize 12 at
  // Resolution 50, rastered at 100, becomes 24.
  style.FontSize = style_.FontSize * wanted / resolution_;
  const auto rasterizer = ServiceRegistry::Current().Get<ITextRasterizer>();
  const bool drawn = w > 0 && h > 0 && rasterizer && rasterizer->RenderText(text_, style, w, h, picture);
  // A failed or impossible draw leaves an empty texture, so DoRender skips the layer.
  material_.SetTexture(drawn ? picture : TBitmap());
}

void TText3D::DoRender(TRenderContext& context) {
  wantedResolution_ = WantedResolution(context.PixelsPerUnit(AbsolutePosition()) * UnitLength(AbsoluteMatrix()));
  UpdateTexture();
  if (material_.Texture().IsEmpty()) return;
  context.SetMatrix(TMatrix3D::CreateScaling({Width(), Height(), 1.0f}) * AbsoluteMatrix());
  context.DrawTriangles(quad_, &material_, AbsoluteOpacity());
}

bool TText3D::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  TPoint3D hit;
  if (!RayCastPlaneIntersect(rayPos, rayDir, {}, {0.0f, 0.0f, 1.0f}, hit)) return false;
  if (std::abs(hit.X) > Width() / 2.0f || std::abs(hit.Y) > Height() / 2.0f) return false;
  intersection = LocalToAbsolute(hit);
  return true;
}

}  // namespace lumira
