#include "viewport/warm_up_scene.h"

#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/custom_mesh.h"
#include "scene/camera.h"
#include "scene/light.h"

namespace lumira {
namespace {

enum class TKind { Lit, LitTextured, Textured, Line };

constexpr TAlphaColor kGrey = 0xFF808080u;

struct TLook {
  TDepthLayer Layer;
  TKind Kind;
  int TextureSide;  // a power of two or not: the rasterizer's variants differ
  bool SeeThrough;  // drawn blended, without writing depth
};

constexpr TLook kLooks[] = {
    {TDepthLayer::SurfaceTop, TKind::Textured, 3, false},  // a level map
    {TDepthLayer::SurfaceTop, TKind::Textured, 3, true},   // a see-through one
    {TDepthLayer::Surface, TKind::Lit, 0, false},          // a zone's faces
    {TDepthLayer::SurfaceTop, TKind::Textured, 4, false},  // a zone's picture or colour
    {TDepthLayer::Scene, TKind::Lit, 0, false},              // a cabinet
    {TDepthLayer::Scene, TKind::LitTextured, 4, false},      // a textured object
    {TDepthLayer::Scene, TKind::Line, 0, false},             // an edge
};

// A triangle over the middle of the camera's view, or a line across it,
// drawn at its layer.
class TLookMesh final : public TCustomMesh {
public:
  explicit TLookMesh(const TLook& look)
      : TCustomMesh(nullptr, TMeshDataMode::RawLocal), layer_(look.Layer), line_(look.Kind == TKind::Line) {
    TMeshData& data = Data();
    (void)data.SetVertexCount(3);
    (void)data.SetIndexCount(3);
    const TPoint3D normal(0, 0, -1);
    data.SetVertex(0, {{-1, -1, 0}, normal, {0, 0}});
    data.SetVertex(1, {{1, -1, 0}, normal, {1, 0}});
    data.SetVertex(2, {{0, 1, 0}, normal, {0.5f, 1}});
    for (uint32_t i = 0; i < 3; ++i) data.SetIndex(i, i);
  }

protected:
  void DoRender(TRenderContext& context) override {
    context.SetDepthLayer(layer_);
    if (line_)
      context.DrawLine({-1, 0, 0}, {1, 0, 0}, 1.0f, kGrey);
    else
      RenderMesh(context);
  }

private:
  TDepthLayer layer_;
  bool line_;
};

TBitmap Texture(const TLook& look) {
  TBitmap bitmap(look.TextureSide, look.TextureSide);
  bitmap.Clear(kGrey);
  if (look.SeeThrough) bitmap.SetPixel(0, 0, 0x00000000u);
  return bitmap;
}

// None for a line, which has its colour.
std::unique_ptr<TMaterialSource> MaterialOf(const TLook& look) {
  if (look.Kind == TKind::Line) return nullptr;
  if (look.Kind == TKind::Textured) {
    auto material = std::make_unique<TTextureMaterialSource>();
    material->SetTexture(Texture(look));
    return material;
  }
  auto material = std::make_unique<TLightMaterialSource>();
  if (look.Kind == TKind::LitTextured) material->SetTexture(Texture(look));
  return material;
}

}  // namespace

TWarmUpScene::TWarmUpScene() : root_(std::make_unique<TDummy>()) {
  camera_ = root_->AddObject(std::make_unique<TCamera>());
  camera_->SetPosition({0.0f, 0.0f, -10.0f});
  // Lit looks are drawn as lit only in a scene with lights; as the views'
  // own, without a cone.
  camera_->AddObject(std::make_unique<TLight>(nullptr, TLightType::Point));
  for (const TLook& look : kLooks) {
    materials_.push_back(MaterialOf(look));
    auto mesh = std::make_unique<TLookMesh>(look);
    mesh->SetMaterialSource(materials_.back().get());
    looks_.push_back(root_->AddObject(std::move(mesh)));
  }
}

TControl3D& TWarmUpScene::Root(int step) {
  for (std::size_t i = 0; i < looks_.size(); ++i) looks_[i]->SetVisible(static_cast<int>(i) == step);
  return *root_;
}

}  // namespace lumira
