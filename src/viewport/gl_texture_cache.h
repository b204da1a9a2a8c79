#pragma once
// OpenGL textures of the materials, one per material source, or one per
// content for small bitmaps (TSharedTextures). A texture is uploaded when
// first drawn and again after its material announced a change (a new or
// edited bitmap); a destroyed material's texture is released at the next
// frame. Use with the owning context current.

#include <QOpenGLFunctions>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/material.h"
#include "platform/scene3d/notifier.h"
#include "viewport/shared_textures.h"

namespace lumira {

struct TGLTexture {
  GLuint Id = 0;
  bool HasAlpha = false;  // some pixel is not fully opaque
};

class TGLTextureCache {
public:
  TGLTextureCache() = default;
  TGLTextureCache(const TGLTextureCache&) = delete;
  TGLTextureCache& operator=(const TGLTextureCache&) = delete;

  // The texture of `material` showing `bitmap`; Id 0 when the bitmap is
  // empty or larger than the GPU takes.
  TGLTexture Prepare(QOpenGLFunctions& gl, const TMaterialSource& material, const TBitmap& bitmap);
  // Releases the textures of destroyed materials.
  void CollectGarbage(QOpenGLFunctions& gl);
  void ReleaseAll(QOpenGLFunctions& gl);
  std::size_t Count() const { return entries_.size(); }
  // Of small bitmaps, shared by content.
  std::size_t SharedCount() const { return shared_.Count(); }
  // How many uploads happened so far (for tests of re-uploading).
  std::size_t UploadCount() const { return uploads_; }

private:
  struct Entry {
    TGLTexture Texture;
    TSharedTextures::TShare* Share = nullptr;  // when Texture is shared, not its own
    int Width = 0;  // of its own texture's storage, kept while the size does not change
    int Height = 0;
    bool Stale = true;
    TSubscription Changed;
    TSubscription Freed;
  };
  void Upload(QOpenGLFunctions& gl, Entry& entry, const TBitmap& bitmap);
  // Its own texture, if any, freed at the next frame; a share is kept.
  void Disown(Entry& entry);
  void Leave(const TSharedTextures::TShare& share);
  // The bitmap into texture `id` (a new one when 0) of storage width x
  // height, which follow the bitmap's size; the texture's id.
  GLuint Store(QOpenGLFunctions& gl, GLuint id, int& width, int& height, const TBitmap& bitmap);
  const unsigned char* RgbaBytes(const std::vector<TAlphaColor>& pixels);
  void Forget(const TMaterialSource* material);

  std::unordered_map<const TMaterialSource*, std::unique_ptr<Entry>> entries_;
  TSharedTextures shared_;
  std::vector<GLuint> garbage_;
  // The bytes of a bitmap in RGBA order, where the pixels cannot go as
  // they are; kept so that no upload allocates.
  std::vector<unsigned char> rgba_;
  std::size_t uploads_ = 0;
};

}  // namespace lumira
