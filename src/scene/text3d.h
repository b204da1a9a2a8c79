#pragma once
// TText3D: a line of text on a flat layer in the node's local XY plane,
// Width x Height units centred on the origin, read from the -Z side (as a
// camera looking along +Z sees it). The text is laid out at Resolution
// pixels per unit, centred, and drawn by the registered ITextRasterizer
// (the interface supplies it); without one the layer stays empty.
//
// The texture is rasterised for the size the layer is drawn at on screen
// (twice its pixels, so that filtering keeps the glyphs whole and sharp),
// within kMaxTextureSide; outside a screen (no pixel size known) at
// Resolution.
// It is redrawn when the text, its font or the layer's size change, and
// when the drawn size moves away from the rasterised one by a quarter.

#include <cstdint>
#include <string>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/control3d.h"
#include "platform/scene3d/material.h"
#include "platform/scene3d/mesh_data.h"

namespace lumira {

struct TTextStyle {
  std::string FontFamily = "Arial";
  float FontSize = 12.0f;  // in texture pixels
  TAlphaColor Color = TAlphaColors::Black;
  // The line drawn as large as the layer holds (FontSize then only sets
  // the quality of the layout, not the size).
  bool FitToLayer = false;
  bool operator==(const TTextStyle&) const = default;
};

// Draws text centred into a bitmap of the given size (transparent where no
// text is). Registered in the service registry.
class ITextRasterizer {
public:
  virtual ~ITextRasterizer() = default;
  virtual bool RenderText(const std::string& text, const TTextStyle& style, int width, int height,
                          TBitmap& target) = 0;
};

class TText3D : public TControl3D {
public:
  // Largest texture side; larger layers are drawn at a lower resolution.
  static constexpr int kMaxTextureSide = 2048;

  explicit TText3D(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TText3D"; }

  const std::string& Text() const { return text_; }
  void SetText(const std::string& value);
  const TTextStyle& Style() const { return style_; }
  void SetStyle(const TTextStyle& value);
  void SetFontFamily(const std::string& value);
  void SetFontSize(float value);
  void SetColor(TAlphaColor value);
  // Texture pixels per unit of the layer; at least 1.
  float Resolution() const { return resolution_; }
  void SetResolution(float value);

  void SetWidth(float value) override;
  void SetHeight(float value) override;

  // The picture drawn on the layer (empty until first drawn).
  const TBitmap& Texture() const { return material_.Texture(); }
  // Draws the text into the texture now when something changed.
  void UpdateTexture();
  // Texture pixels per unit of the texture shown.
  float RasterResolution() const { return rasterResolution_; }

protected:
  void DoRender(TRenderContext& context) override;
  bool DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) override;

private:
  void Invalidate();
  // The raster resolution for a layer drawn at `pixelsPerUnit` screen
  // pixels per unit of its own (0: unknown).
  float WantedResolution(float pixelsPerUnit) const;

  std::string text_;
  TTextStyle style_;
  float resolution_ = 50.0f;
  bool textureStale_ = true;
  float wantedResolution_ = 0.0f;  // 0: the layout's own
  float rasterResolution_ = 0.0f;
  TTextureMaterialSource material_;
  TMeshData quad_;
};

}  // namespace lumira
