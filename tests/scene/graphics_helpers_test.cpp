/*
 * Checks the colour and bitmap helpers: lightening and darkening by a percent of 255, clearing
 * pixels near a key colour, and filling an image list item with a copy of a bitmap. Each expected
 * value is traced from the rule the helper applies.
 */
#include "scene/graphics_helpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumira {

TEST(Colors, LightenAndDarkenKeepAlphaAndStayInRange) {
  struct Case {
    TAlphaColor color;
    std::int32_t percent;
    TAlphaColor lighter, darker;
  };
  // Each channel moves by c = Trunc(255 x percent / 100) and is clamped to 0..255, while alpha is
  // kept: with c = 25, 0x10 - 25 clamps to 0 and 0x20 - 25 gives 0x07. A negative percent swaps
  // lighter and darker, and the int32 maximum drives every channel to its limit.
  const Case cases[] = {
      {0xFF102030u, 10, 0xFF293949u, 0xFF000717u},  // c = 25
      {0x80102030u, 0, 0x80102030u, 0x80102030u},
      {0x00F0F0F0u, 100, 0x00FFFFFFu, 0x00000000u},
      {0xFF7F7F7Fu, 1, 0xFF818181u, 0xFF7D7D7Du},   // c = Trunc(2.55) = 2
      {0xFF102030u, -10, 0xFF000717u, 0xFF293949u},
      {0xFF102030u, std::numeric_limits<std::int32_t>::max(), 0xFFFFFFFFu, 0xFF000000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LightenColor(c.color, c.percent), c.lighter) << c.percent;
    EXPECT_EQ(DarkenColor(c.color, c.percent), c.darker) << c.percent;
  }
}

TEST(Colors, MakeColorTransparentClearsStrictlyNearPixels) {
  TBitmap bitmap(3, 2);
  const TAlphaColor pixels[] = {0xFF8A8A8Au, 0xFF8C8080u, 0xFF747474u,
                                0xFF757575u, 0x10808080u, 0xFF808081u};
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(bitmap.SetPixel(i % 3, i / 3, pixels[i]));
  const TBitmap original(bitmap);

  // Tolerance 0 (t = 0) and keys of alpha $20 or less change nothing.
  EXPECT_EQ(&MakeColorTransparent(bitmap, 0xFF808080u, 0), &bitmap);
  EXPECT_EQ(bitmap.Pixels(), original.Pixels());
  MakeColorTransparent(bitmap, 0x20808080u, 50);
  EXPECT_EQ(bitmap.Pixels(), original.Pixels());

  // Tolerance 10: t = Trunc(2550 / 200) = 12, so each byte in 117..139.
  int notifications = 0;
  auto subscription = bitmap.Changes().Subscribe([&] { ++notifications; });
  MakeColorTransparent(bitmap, 0x21808080u, 10);
  // 0x8A (138) and 0x75 (117) fall in range and are cleared, as are the pixel of alpha 0x10 whose
  // channels match and the one a single step off. 0x8C (140) and 0x74 (116) lie outside the range
  // and stay.
  const TAlphaColor expected[] = {0u, 0xFF8C8080u, 0xFF747474u, 0u, 0u, 0u};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bitmap.Pixel(i % 3, i / 3), expected[i]) << i;
  // The whole pass sends one change notification, not one per cleared pixel.
  EXPECT_EQ(notifications, 1);

  TBitmap empty;
  MakeColorTransparent(empty, 0xFF000000u, 100);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(ImageList, SetImageListBitmapFillsTheItem) {
  TImageList list;
  list.Add("first");
  const int index = list.Add("second");
  TBitmap picture(4, 3);
  picture.Clear(0xFF112233u);

  // An empty bitmap, or an index outside the two items, gives -1 and stores nothing.
  EXPECT_EQ(SetImageListBitmap(list, index, TBitmap()), -1);
  EXPECT_TRUE(list.SourceItem(index)->Bitmaps.empty());
  EXPECT_EQ(SetImageListBitmap(list, 5, picture), -1);
  EXPECT_EQ(SetImageListBitmap(list, -1, picture), -1);

  list.DestinationItem(index)->Layers.push_back({"other", TRectF()});
  EXPECT_EQ(SetImageListBitmap(list, index, picture), index);
  picture.Clear(0u);  // the list keeps its own copy
  // The second call replaces the first picture, so the item holds one bitmap of scale 1 at 2 x 2.
  EXPECT_EQ(SetImageListBitmap(list, index, TBitmap(2, 2)), index);  // replaces

  const TImageSource& source = *list.SourceItem(index);
  EXPECT_EQ(source.TransparentColor, 0xFFFF00FFu);
  EXPECT_EQ(source.SizeKind, TImageSizeKind::Source);
  EXPECT_EQ(source.Width, 2);
  EXPECT_EQ(source.Height, 2);
  ASSERT_EQ(source.Bitmaps.size(), 1u);
  EXPECT_EQ(source.Bitmaps[0].Scale, 1.0f);
  EXPECT_EQ(source.Bitmaps[0].Bitmap.Width(), 2);
  // The item's last layer takes the item's name and the full rect of the new picture.
  const auto& layers = list.DestinationItem(index)->Layers;
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].SourceRect, TRectF());  // only the last layer changes
  EXPECT_EQ(layers[1].Name, "second");
  EXPECT_EQ(layers[1].SourceRect, TRectF(0, 0, 2, 2));
}

TEST(ImageList, CopiesThePixels) {
  TImageList list;
  const int index = list.Add("icon");
  TBitmap picture(4, 3);
  picture.Clear(0xFF112233u);
  ASSERT_EQ(SetImageListBitmap(list, index, picture), index);
  const TBitmap& kept = list.SourceItem(index)->BitmapOfScale(1.0f);
  // Clearing the caller's bitmap afterwards leaves the stored pixels and size as they were.
  picture.Clear(0u);
  EXPECT_EQ(kept.Width(), 4);
  EXPECT_EQ(kept.Pixel(3, 2), 0xFF112233u);
}

}  // namespace lumira
