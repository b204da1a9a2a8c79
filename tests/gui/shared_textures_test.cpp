#include "viewport/shared_textures.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TBitmap Filled(int width, int height, TAlphaColor colour) {
  TBitmap bitmap(width, height);
  bitmap.Clear(colour);
  return bitmap;
}

// One texture per content: the last user of a content hands its texture
// back to be freed, and only then.
TEST(SharedTextures, IdenticalContentsShareOneTextureFreedWithTheLastUser) {
  TSharedTextures shared;
  TSharedTextures::TShare& first = shared.Join(Filled(1, 1, 0xFF808080u));
  first.Id = 7;
  TSharedTextures::TShare& twin = shared.Join(Filled(1, 1, 0xFF808080u));
  EXPECT_EQ(&twin, &first);
  EXPECT_EQ(twin.Users, 2u);
  // Another colour, or the same colour in another size, is another content.
  EXPECT_EQ(shared.Join(Filled(1, 1, 0xFF808081u)).Id, 0u);
  EXPECT_EQ(shared.Join(Filled(2, 1, 0xFF808080u)).Id, 0u);
  EXPECT_EQ(shared.Count(), 3u);
  EXPECT_EQ(shared.Leave(first), 0u);
  EXPECT_EQ(shared.Leave(first), 7u);
  EXPECT_EQ(shared.Count(), 2u);
  EXPECT_EQ(shared.Join(Filled(1, 1, 0xFF808080u)).Id, 0u);  // made again
}

TEST(SharedTextures, OnlySmallBitmapsAreShared) {
  EXPECT_TRUE(TSharedTextures::Shareable(Filled(1, 1, 0xFF000000u)));
  EXPECT_TRUE(TSharedTextures::Shareable(Filled(64, 64, 0xFF000000u)));
  EXPECT_FALSE(TSharedTextures::Shareable(Filled(65, 64, 0xFF000000u)));
  EXPECT_FALSE(TSharedTextures::Shareable(TBitmap()));
}

}  // namespace
}  // namespace lumira
