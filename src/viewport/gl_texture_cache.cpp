#include "viewport/gl_texture_cache.h"

#include "platform/logger.h"

namespace lumira {

TGLTexture TGLTextureCache::Prepare(QOpenGLFunctions& gl, const TMaterialSource& material, const TBitmap& bitmap) {
  auto it = entries_.find(&material);
  if (it == entries_.end()) {
    auto entry = std::make_unique<Entry>();
    Entry* raw = entry.get();
    // The material is not changed here; the subscriptions only listen.
    auto& source = const_cast<TMaterialSource&>(material);
    raw->Changed = source.Changes().Subscribe([raw] { raw->Stale = true; });
    raw->Freed = source.FreeNotifications().Subscribe([this, key = &material] { Forget(key); });
    it = entries_.emplace(&material, std::move(entry)).first;
  }
  Entry& entry = *it->second;
  if (entry.Stale) Upload(gl, entry, bitmap);
  return entry.Texture;
}

void TGLTextureCache::Upload(QOpenGLFunctions& gl, Entry& entry, const TBitmap& bitmap) {
  entry.Stale = false;
  GLint maxSide = 0;
  gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  if (bitmap.IsEmpty() || bitmap.Width() > maxSide || bitmap.Height() > maxSide) {
    if (!bitmap.IsEmpty()) Logger::Log("Viewport: texture larger than the graphics card takes; drawn without it");
    if (entry.Texture.Id != 0) garbage_.push_back(entry.Texture.Id);
    entry.Texture = {};
    return;
  }
  // Straight ARGB words into RGBA bytes, rows from the top.
  const std::vector<TAlphaColor>& pixels = bitmap.Pixels();
  std::vector<unsigned char> rgba(pixels.size() * 4);
  bool hasAlpha = false;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const TAlphaColor c = pixels[i];
    rgba[4 * i] = RedOf(c);
    rgba[4 * i + 1] = GreenOf(c);
    rgba[4 * i + 2] = BlueOf(c);
    rgba[4 * i + 3] = AlphaOf(c);
    hasAlpha = hasAlpha || AlphaOf(c) != 0xFF;
  }
  if (entry.Texture.Id == 0) gl.glGenTextures(1, &entry.Texture.Id);
  gl.glBindTexture(GL_TEXTURE_2D, entry.Texture.Id);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.Width(), bitmap.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba.data());
  entry.Texture.HasAlpha = hasAlpha;
  ++uploads_;
}

void TGLTextureCache::Forget(const TMaterialSource* material) {
  const auto it = entries_.find(material);
  if (it == entries_.end()) return;
  if (it->second->Texture.Id != 0) garbage_.push_back(it->second->Texture.Id);
  // Erasing drops the running subscription too; the notifier keeps the
  // callback alive until it returns.
  entries_.erase(it);
}

void TGLTextureCache::CollectGarbage(QOpenGLFunctions& gl) {
  if (garbage_.empty()) return;
  gl.glDeleteTextures(static_cast<GLsizei>(garbage_.size()), garbage_.data());
  garbage_.clear();
}

void TGLTextureCache::ReleaseAll(QOpenGLFunctions& gl) {
  for (auto& [material, entry] : entries_)
    if (entry->Texture.Id != 0) garbage_.push_back(entry->Texture.Id);
  entries_.clear();
  CollectGarbage(gl);
}

}  // namespace lumira
