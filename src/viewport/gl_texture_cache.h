#pragma once
// OpenGL textures of the materials, one per material source. A texture is
// uploaded when first drawn and again after its material announced a
// change (a new or edited bitmap); a destroyed material's texture is
// released at the next frame. Use with the owning context current.

#include <QOpenGLFunctions>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/material.h"
#include "platform/scene3d/notifier.h"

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
  // How many uploads happened so far (for tests of re-uploading).
  std::size_t UploadCount() const { return uploads_; }

private:
  struct Entry {
    TGLTexture Texture;
    int Width = 0;  // of the texture's storage, kept while the size does not change
    int Height = 0;
    bool Stale = true;
    TSubscription Changed;
    TSubscription Freed;
  };
  void Upload(QOpenGLFunctions& gl, Entry& entry, const TBitmap& bitmap);
  const unsigned char* RgbaBytes(const std::vector<TAlphaColor>& pixels);
  void Forget(const TMaterialSource* material);

  std::unordered_map<const TMaterialSource*, std::unique_ptr<Entry>> entries_;
  std::vector<GLuint> garbage_;
  // The bytes of a bitmap in RGBA order, where the pixels cannot go as
  // they are; kept so that no upload allocates.
  std::vector<unsigned char> rgba_;
  std::size_t uploads_ = 0;
};

}  // namespace lumira
