#pragma once
// The textures of small bitmaps, one per content: thousands of zones each
// carry a one-pixel picture of the same colour, and a texture made for
// each costs the first frame an upload per zone. Bitmaps larger than
// kMaxSharedPixels (maps, pictures) are rarely alike and stay the
// material's own. Knows nothing of OpenGL: the cache makes and frees the
// textures it names.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/scene3d/bitmap.h"

namespace lumira {

class TSharedTextures {
  struct TContent {
    int Width = 0;
    int Height = 0;
    std::vector<TAlphaColor> Pixels;
    bool operator==(const TContent&) const = default;
  };

public:
  static constexpr std::size_t kMaxSharedPixels = 64 * 64;

  struct TShare {
    std::uint32_t Id = 0;  // 0 until the texture is made
    bool HasAlpha = false;
    std::size_t Users = 0;
    const TContent* Content = nullptr;  // its key in the map
  };

  static bool Shareable(const TBitmap& bitmap) {
    return !bitmap.IsEmpty() && bitmap.Pixels().size() <= kMaxSharedPixels;
  }
  // The share of a shareable bitmap's content, with one user more; a new
  // one has Id 0, for the caller to make.
  TShare& Join(const TBitmap& bitmap);
  // One user fewer; the texture to free when it was the last, else 0.
  std::uint32_t Leave(const TShare& share);
  std::size_t Count() const { return shares_.size(); }

private:
  struct THash {
    std::size_t operator()(const TContent& content) const;
  };

  std::unordered_map<TContent, TShare, THash> shares_;
};

}  // namespace lumira
