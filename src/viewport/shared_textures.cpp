#include "viewport/shared_textures.h"

namespace lumira {

std::size_t TSharedTextures::THash::operator()(const TContent& content) const {
  // FNV-1a over the size and the pixels.
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](std::uint64_t word) { h = (h ^ word) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(content.Width));
  mix(static_cast<std::uint64_t>(content.Height));
  for (const TAlphaColor c : content.Pixels) mix(c);
  return static_cast<std::size_t>(h);
}

TSharedTextures::TShare& TSharedTextures::Join(const TBitmap& bitmap) {
  auto& [content, share] = *shares_.try_emplace(TContent{bitmap.Width(), bitmap.Height(), bitmap.Pixels()}).first;
  share.Content = &content;
  ++share.Users;
  return share;
}

std::uint32_t TSharedTextures::Leave(const TShare& share) {
  const auto it = shares_.find(*share.Content);
  if (it == shares_.end() || --it->second.Users > 0) return 0;
  const std::uint32_t id = it->second.Id;
  shares_.erase(it);
  return id;
}

}  // namespace lumira
