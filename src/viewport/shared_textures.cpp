/*
 * Counts the users of each distinct bitmap content; Join adds one, creating a share with Id 0 on
 * first sight, and Leave returns the Id once the last leaves.
 */
#include "viewport/shared_textures.h"

#include "platform/fnv_hash.h"

namespace lumira {

std::size_t TSharedTextures::THash::operator()(const TContent& content) const {
  TFnv1a hash;
  hash.Mix(static_cast<std::uint64_t>(content.Width));
  hash.Mix(static_cast<std::uint64_t>(content.Height));
  for (const TAlphaColor c : content.Pixels) hash.Mix(c);
  return hash.Value();
}

TSharedTextures::TShare& TSharedTextures::Join(const TBitmap& bitmap) {
  auto& [content, share] = *shares_.try_emplace(TContent{bitmap.Width(), bitmap.Height(), bitmap.Pixels()}).first;
  // Points at the map's own key, which Leave uses to find the share again.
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
