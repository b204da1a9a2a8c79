/*
 * Tests TBitmap, the pixel store used for scene textures. It refuses impossible sizes and keeps
 * its picture when it does. Reads and writes outside it fail, and stretched and rectangle draws
 * blend by opacity. It sends one change notification per edit, or one per BeginScene and EndScene
 * pair. The last tests cover TNotifier and TSubscription lifetimes and TMaterialLink, which calls
 * its owner back when a linked material changes or is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/material.h"

namespace lumira {
namespace {

TEST(Scene3dBitmap, SetSizeRefusesImpossibleSizesAndKeepsThePicture) {
  TBitmap bmp;
  ASSERT_TRUE(bmp.SetSize(3, 2));
  EXPECT_EQ(bmp.Pixels().size(), 6u);
  bmp.Clear(TAlphaColors::Red);
  // Negative sides and sides past kMaxSide are each refused, and the 3x2 red picture must survive
  // every attempt.
  for (auto [w, h] : {std::pair{-1, 2}, {2, -1}, {TBitmap::kMaxSide + 1, 1}, {1, TBitmap::kMaxSide + 1}}) {
    EXPECT_FALSE(bmp.SetSize(w, h)) << w << "x" << h;
    EXPECT_EQ(bmp.Width(), 3);
    EXPECT_EQ(bmp.Height(), 2);
    EXPECT_EQ(bmp.Pixel(2, 1), TAlphaColors::Red);
  }
  // A 0x0 size is accepted and leaves an empty bitmap.
  ASSERT_TRUE(bmp.SetSize(0, 0));
  EXPECT_TRUE(bmp.IsEmpty());
  // A negative size given to the constructor leaves width 0 instead of a refused object.
  EXPECT_EQ(TBitmap(-5, 5).Width(), 0);
}

TEST(Scene3dBitmap, PixelAccessIsBoundsChecked) {
  TBitmap bmp(2, 2);
  EXPECT_TRUE(bmp.SetPixel(1, 0, TAlphaColors::Blue));
  EXPECT_EQ(bmp.Pixel(1, 0), TAlphaColors::Blue);
  EXPECT_EQ(bmp.ScanLine(0)[1], TAlphaColors::Blue);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_FALSE(bmp.SetPixel(x, y, TAlphaColors::White));
    // A read outside the bitmap returns TAlphaColors::Null.
    EXPECT_EQ(bmp.Pixel(x, y), TAlphaColors::Null);
  }
  // A row index one past the last row gives an empty scan line.
  EXPECT_TRUE(bmp.ScanLine(2).empty());
}

TEST(Scene3dBitmap, StretchedDrawBlendsWithOpacity) {
  TBitmap src(1, 1);
  // At opacity 0.5 each channel lands midway: (200 + 0) / 2 = 100, (100 + 0) / 2 = 50, (0 + 100) /
  // 2 = 50, which is what the loop below checks.
  src.Clear(MakeColor(255, 200, 100, 0));
  TBitmap dst(4, 2);
  dst.Clear(MakeColor(255, 0, 0, 100));
  dst.DrawStretched(src, 0.5f);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), MakeColor(255, 100, 50, 50));
  // Full opacity replaces, zero opacity leaves alone; out-of-range clamps.
  TBitmap again(2, 2);
  // Opacity 2.0 is clamped to 1, so the source pixel replaces the target.
  again.DrawStretched(src, 2.0f);
  EXPECT_EQ(again.Pixel(1, 1), src.Pixel(0, 0));
  again.Clear(TAlphaColors::Black);
  again.DrawStretched(src, 0.0f);
  EXPECT_EQ(again.Pixel(0, 0), TAlphaColors::Black);
}

TEST(Scene3dBitmap, StretchPicksNearestSourcePixels) {
  TBitmap src(2, 1);
  src.SetPixel(0, 0, TAlphaColors::Red);
  src.SetPixel(1, 0, TAlphaColors::Blue);
  TBitmap dst(4, 1);
  // Destination centres 0.5, 1.5, 2.5 and 3.5 map to source x 0.25, 0.75, 1.25 and 1.75, which
  // fall in pixels 0, 0, 1 and 1.
  dst.DrawStretched(src, 1.0f);
  EXPECT_EQ(dst.Pixel(0, 0), TAlphaColors::Red);
  EXPECT_EQ(dst.Pixel(1, 0), TAlphaColors::Red);
  EXPECT_EQ(dst.Pixel(2, 0), TAlphaColors::Blue);
  EXPECT_EQ(dst.Pixel(3, 0), TAlphaColors::Blue);
}

TEST(Scene3dBitmap, ChangesAreNotifiedOncePerScene) {
  TBitmap bmp(2, 2);
  int count = 0;
  // The subscription lives as long as sub does; Reset ends it.
  TSubscription sub = bmp.Changes().Subscribe([&] { ++count; });
  bmp.Clear(TAlphaColors::White);
  EXPECT_EQ(count, 1);
  // Inside a scene, edits send no notification; EndScene sends a single one for all of them.
  ASSERT_TRUE(bmp.BeginScene());
  bmp.Clear(TAlphaColors::Black);
  bmp.SetPixel(0, 0, TAlphaColors::Red);
  EXPECT_EQ(count, 1);
  bmp.EndScene();
  EXPECT_EQ(count, 2);
  // An empty bitmap cannot begin a scene.
  EXPECT_FALSE(TBitmap().BeginScene());
  sub.Reset();
  bmp.Clear(TAlphaColors::White);
  EXPECT_EQ(count, 2);
}

TEST(Scene3dNotifier, SubscriptionsEndWithTheirOwnerOrTheNotifier) {
  int count = 0;
  TSubscription outlives;
  {
    TNotifier n;
    {
      TSubscription s = n.Subscribe([&] { ++count; });
      n.Notify();
      EXPECT_EQ(n.SubscriberCount(), 1u);
    }
    EXPECT_EQ(n.SubscriberCount(), 0u);
    outlives = n.Subscribe([&] { ++count; });
    // A copy starts without the original's subscribers.
    TNotifier copy(n);
    // The copy has no subscribers, so count stays at the 1 from the first Notify.
    copy.Notify();
    EXPECT_EQ(count, 1);
  }
  // The notifier has gone, so the subscription reports inactive.
  EXPECT_FALSE(outlives.Active());
  outlives.Reset();  // harmless after the notifier is gone
}

TEST(Scene3dMaterial, TextureEditsAndLinkLifetime) {
  int repaints = 0;
  TMaterialLink link([&] { ++repaints; });
  auto material = std::make_unique<TTextureMaterialSource>();
  // Set returns true only when the link changes, so linking the same material again returns false.
  EXPECT_TRUE(link.Set(material.get()));
  EXPECT_FALSE(link.Set(material.get()));
  // Resizing through TextureForWrite notifies the link, which calls the repaint callback once.
  ASSERT_TRUE(material->TextureForWrite().SetSize(2, 2));
  EXPECT_EQ(repaints, 1);
  TBitmap pic(1, 1);
  material->SetTexture(pic);
  EXPECT_EQ(repaints, 2);
  // Destroying the material clears the link and calls its owner once more.
  material.reset();  // the link lets go and tells its owner
  EXPECT_EQ(link.Get(), nullptr);
  EXPECT_EQ(repaints, 3);

  TColorMaterialSource color;
  link.Set(&color);
  color.SetColor(TAlphaColors::White);  // unchanged: no notification
  EXPECT_EQ(repaints, 3);
  color.SetColor(TAlphaColors::Red);
  EXPECT_EQ(repaints, 4);
}


TEST(Scene3dBitmap, DrawIntoPartOfTheTargetAndOntoItself) {
  TBitmap src(2, 2);
  src.Clear(TAlphaColors::Red);
  src.SetPixel(1, 1, TAlphaColors::Blue);
  TBitmap dst(4, 4);
  // The source rectangle covers only pixel (1,1), which is blue. Destination pixels whose centres
  // 0.5, 1.5, 2.5 and 3.5 fall inside 0.6 to 2.6 are pixels 1 and 2 on each axis.
  dst.DrawBitmap(src, TRectF(1, 1, 2, 2), TRectF(0.6f, 0.6f, 2.6f, 2.6f), 1.0f);
  // Pixels 1 and 2 have their centres inside; pixel 0 and 3 do not.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(dst.Pixel(x, y), inside ? TAlphaColors::Blue : TAlphaColors::Null) << x << "," << y;
    }
  // Onto itself, shifted by one: every pixel reads the old picture.
  TBitmap row(3, 1);
  row.SetPixel(0, 0, TAlphaColors::Red);
  row.SetPixel(1, 0, TAlphaColors::Lime);
  row.SetPixel(2, 0, TAlphaColors::Blue);
  // Pixels 0 and 1 are copied onto 1 and 2. If the copy read pixels already written, pixel 2 would
  // get red instead of lime.
  row.DrawBitmap(row, TRectF(0, 0, 2, 1), TRectF(1, 0, 3, 1), 1.0f);
  EXPECT_EQ(row.Pixel(0, 0), TAlphaColors::Red);
  EXPECT_EQ(row.Pixel(1, 0), TAlphaColors::Red);
  EXPECT_EQ(row.Pixel(2, 0), TAlphaColors::Lime);
}

}  // namespace
}  // namespace lumira
