#include "viewport/gl_texture_cache.h"

#include <QOpenGLContext>
#include <bit>
#include <utility>

// Desktop OpenGL headers have it; an OpenGL ES build never uploads with it.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

#include "platform/logger.h"

namespace lumira {

namespace {

bool IsOpenGLES() {
  const QOpenGLContext* context = QOpenGLContext::currentContext();
  return context != nullptr && context->isOpenGLES();
}

// Whether some pixel is not fully opaque: the alpha of all pixels ANDed
// together (a loop the compiler vectorises).
bool HasAlpha(const std::vector<TAlphaColor>& pixels) {
  TAlphaColor all = ~TAlphaColor{0};
  for (const TAlphaColor c : pixels) all &= c;
  return AlphaOf(all) != 0xFF;
}

}  // namespace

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
  // A share left is left after the new one is joined, so that a content
  // drawn again as it was keeps its texture.
  TSharedTextures::TShare* left = std::exchange(entry.Share, nullptr);
  if (left != nullptr) entry.Texture = {};
  GLint maxSide = 0;
  gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  if (bitmap.IsEmpty() || bitmap.Width() > maxSide || bitmap.Height() > maxSide) {
    if (!bitmap.IsEmpty()) Logger::Log("Viewport: texture larger than the graphics card takes; drawn without it");
    Disown(entry);
  } else if (TSharedTextures::Shareable(bitmap)) {
    Disown(entry);
    TSharedTextures::TShare& share = shared_.Join(bitmap);
    if (share.Id == 0) {
      int width = 0, height = 0;
      share.Id = Store(gl, 0, width, height, bitmap);
      share.HasAlpha = HasAlpha(bitmap.Pixels());
    }
    entry.Share = &share;
    entry.Texture = {share.Id, share.HasAlpha};
  } else {
    entry.Texture.Id = Store(gl, entry.Texture.Id, entry.Width, entry.Height, bitmap);
    entry.Texture.HasAlpha = HasAlpha(bitmap.Pixels());
  }
  if (left != nullptr) Leave(*left);
}

void TGLTextureCache::Disown(Entry& entry) {
  if (entry.Texture.Id != 0 && entry.Share == nullptr) garbage_.push_back(entry.Texture.Id);
  entry.Texture = {};
  entry.Width = entry.Height = 0;
}

void TGLTextureCache::Leave(const TSharedTextures::TShare& share) {
  if (const GLuint id = shared_.Leave(share); id != 0) garbage_.push_back(id);
}

GLuint TGLTextureCache::Store(QOpenGLFunctions& gl, GLuint id, int& width, int& height, const TBitmap& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const bool fresh = id == 0;
  if (fresh) gl.glGenTextures(1, &id);
  gl.glBindTexture(GL_TEXTURE_2D, id);
  if (fresh) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<TAlphaColor>& pixels = bitmap.Pixels();
  // ARGB words are BGRA bytes on a little-endian machine, which desktop
  // OpenGL takes as they are; elsewhere they are converted to RGBA bytes.
  const bool asTheyAre = std::endian::native == std::endian::little && !IsOpenGLES();
  const GLenum format = asTheyAre ? GL_BGRA : GL_RGBA;
  const void* data = asTheyAre ? static_cast<const void*>(pixels.data()) : RgbaBytes(pixels);
  // Same size: the storage is kept and only its content replaced.
  if (!fresh && width == w && height == h) {
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, data);
  } else {
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, format, GL_UNSIGNED_BYTE, data);
    width = w;
    height = h;
  }
  ++uploads_;
  return id;
}

const unsigned char* TGLTextureCache::RgbaBytes(const std::vector<TAlphaColor>& pixels) {
  rgba_.resize(pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const TAlphaColor c = pixels[i];
    rgba_[4 * i] = RedOf(c);
    rgba_[4 * i + 1] = GreenOf(c);
    rgba_[4 * i + 2] = BlueOf(c);
    rgba_[4 * i + 3] = AlphaOf(c);
  }
  return rgba_.data();
}

void TGLTextureCache::Forget(const TMaterialSource* material) {
  const auto it = entries_.find(material);
  if (it == entries_.end()) return;
  Disown(*it->second);
  if (it->second->Share != nullptr) Leave(*it->second->Share);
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
  for (auto& [material, entry] : entries_) {
    Disown(*entry);
    if (entry->Share != nullptr) Leave(*entry->Share);
  }
  entries_.clear();
  CollectGarbage(gl);
}

}  // namespace lumira
