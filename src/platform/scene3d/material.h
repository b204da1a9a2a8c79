#pragma once
// Material sources: how a mesh is coloured. Each announces changes through
// Changes() and its destruction through FreeNotifications(), so that the
// meshes linked to it repaint or unlink themselves.

#include <functional>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/notifier.h"
#include "platform/scene3d/object.h"

namespace lumira {

class TMaterialSource : public TObject {
public:
  ~TMaterialSource() override;
  std::string_view ClassName() const override { return "TMaterialSource"; }

  TNotifier& Changes() { return changes_; }
  TNotifier& FreeNotifications() { return freed_; }

protected:
  TMaterialSource() = default;
  void Changed() { changes_.Notify(); }
  // Stores `value` into `field` and announces it, unless unchanged.
  template <typename T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

private:
  TNotifier changes_;
  TNotifier freed_;
};

// Flat colour, unlit.
class TColorMaterialSource : public TMaterialSource {
public:
  explicit TColorMaterialSource(TAlphaColor color = TAlphaColors::White) : color_(color) {}
  std::string_view ClassName() const override { return "TColorMaterialSource"; }
  TAlphaColor Color() const { return color_; }
  void SetColor(TAlphaColor value) { Assign(color_, value); }

private:
  TAlphaColor color_;
};

// A bitmap owned by a material; changes of its pixels are the material's.
class TMaterialTexture {
public:
  explicit TMaterialTexture(std::function<void()> onChange);
  const TBitmap& Texture() const { return bitmap_; }
  TBitmap& TextureForWrite() { return bitmap_; }
  void SetTexture(const TBitmap& value) { bitmap_.Assign(value); }

private:
  TBitmap bitmap_;
  TSubscription subscription_;
};

// The colours a lit material answers the light with.
struct TLightColors {
  TAlphaColor Diffuse;
  TAlphaColor Ambient;
  TAlphaColor Specular;
};

// Lit material: diffuse colour with lighting terms and an optional texture.
class TLightMaterialSource : public TMaterialSource {
public:
  TLightMaterialSource();
  std::string_view ClassName() const override { return "TLightMaterialSource"; }

  TAlphaColor Diffuse() const { return diffuse_; }
  void SetDiffuse(TAlphaColor v) { Assign(diffuse_, v); }
  TAlphaColor Ambient() const { return ambient_; }
  void SetAmbient(TAlphaColor v) { Assign(ambient_, v); }
  TAlphaColor Emissive() const { return emissive_; }
  void SetEmissive(TAlphaColor v) { Assign(emissive_, v); }
  TAlphaColor Specular() const { return specular_; }
  void SetSpecular(TAlphaColor v) { Assign(specular_, v); }
  void SetColors(const TLightColors& c) {
    SetDiffuse(c.Diffuse);
    SetAmbient(c.Ambient);
    SetSpecular(c.Specular);
  }
  int Shininess() const { return shininess_; }
  void SetShininess(int v) { Assign(shininess_, v); }

  const TBitmap& Texture() const { return texture_.Texture(); }
  TBitmap& TextureForWrite() { return texture_.TextureForWrite(); }
  void SetTexture(const TBitmap& value) { texture_.SetTexture(value); }

private:
  TAlphaColor diffuse_ = 0xFFA0A0A0u;
  TAlphaColor ambient_ = 0xFF202020u;
  TAlphaColor emissive_ = TAlphaColors::Null;
  TAlphaColor specular_ = 0xFF606060u;
  int shininess_ = 30;
  TMaterialTexture texture_;
};

// Texture only, unlit.
class TTextureMaterialSource : public TMaterialSource {
public:
  TTextureMaterialSource();
  std::string_view ClassName() const override { return "TTextureMaterialSource"; }

  const TBitmap& Texture() const { return texture_.Texture(); }
  TBitmap& TextureForWrite() { return texture_.TextureForWrite(); }
  void SetTexture(const TBitmap& value) { texture_.SetTexture(value); }

private:
  TMaterialTexture texture_;
};

// A mesh's non-owning link to a material source: calls onChange when the
// source changes, and drops the link (then calls onChange) when the source
// is destroyed.
class TMaterialLink {
public:
  explicit TMaterialLink(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  TMaterialLink(const TMaterialLink&) = delete;
  TMaterialLink& operator=(const TMaterialLink&) = delete;

  TMaterialSource* Get() const { return source_; }
  // Returns False when `source` is already the linked one (nothing done).
  bool Set(TMaterialSource* source);

private:
  void Unlink();

  std::function<void()> onChange_;
  TMaterialSource* source_ = nullptr;
  TSubscription changed_;
  TSubscription freed_;
};

}  // namespace lumira
