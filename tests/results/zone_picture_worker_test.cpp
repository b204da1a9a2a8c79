#include "results/zone_picture_worker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "results/color_maps.h"
#include "results/zone_painter.h"

namespace lumira {
namespace {

// Keeps the pictures it gets; while closed, the worker waits in it, so the
// test can ask for more while one picture is in hand.
class TGateSink final : public IZonePictureSink {
public:
  void PictureReady(std::shared_ptr<TZonePicture> picture) override {
    std::unique_lock lock(mutex_);
    pictures_.push_back(std::move(picture));
    arrived_.notify_all();
    open_.wait(lock, [this] { return isOpen_; });
  }
  void Close() {
    const std::lock_guard lock(mutex_);
    isOpen_ = false;
  }
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      isOpen_ = true;
    }
    open_.notify_all();
  }
  void WaitFor(size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [&] { return pictures_.size() >= count; });
  }
  std::vector<std::shared_ptr<const TZonePicture>> Pictures() {
    const std::lock_guard lock(mutex_);
    return pictures_;
  }

private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::condition_variable open_;
  bool isOpen_ = true;
  std::vector<std::shared_ptr<const TZonePicture>> pictures_;
};

const TColorMapTable kColours = *ColorMapTable("MapLumira");

// A 3 x 2 level map (cell (x, y) at x * 2 + y) of the given render.
TZonePictureRequest LevelRequest(const void* zone, std::uint64_t render) {
  TZonePictureRequest request;
  request.Zone = zone;
  request.Render = render;
  request.Plane = {110, 100, 95, 90, 80, 60};
  request.Width = 3;
  request.Depth = 2;
  request.Colours.assign(kColours.begin(), kColours.end());
  request.Top = 110;
  request.Bottom = 36;
  return request;
}

TEST(ZonePictureWorker, PaintsTheColoursOfThePainterOffTheCallersThread) {
  TGateSink sink;
  TZonePictureWorker worker(sink);
  const int zone = 0;
  TZonePictureRequest phase = LevelRequest(&zone, 1);
  phase.Kind = TZonePictureKind::Phase;
  phase.Top = 100;
  phase.Bottom = 80;
  const TZonePictureRequest level = LevelRequest(&zone, 1);
  ASSERT_TRUE(worker.Request(level));
  worker.WaitIdle();
  ASSERT_TRUE(worker.Request(phase));
  worker.WaitIdle();

  const std::vector<std::shared_ptr<const TZonePicture>> pictures = sink.Pictures();
  ASSERT_EQ(pictures.size(), 2u);
  TBitmap expected(3, 2);
  ASSERT_TRUE(PaintLevelPlane({level.Plane, 3, 2}, kColours, 110, 36, expected));
  EXPECT_EQ(pictures[0]->Picture.Pixels(), expected.Pixels());
  ASSERT_TRUE(PaintPhasePlane({phase.Plane, 3, 2}, kColours, 100, 80, expected));
  EXPECT_EQ(pictures[1]->Picture.Pixels(), expected.Pixels());
  EXPECT_FALSE(worker.IsCurrent(*pictures[0]));
  EXPECT_TRUE(worker.IsCurrent(*pictures[1]));
}

TEST(ZonePictureWorker, TheNewestRenderOfAZoneWinsAndARemovedZoneIsDropped) {
  TGateSink sink;
  TZonePictureWorker worker(sink);
  const int a = 0, b = 0, removed = 0;
  sink.Close();
  ASSERT_TRUE(worker.Request(LevelRequest(&a, 5)));
  sink.WaitFor(1);  // the worker holds a's picture of render 5
  ASSERT_TRUE(worker.Request(LevelRequest(&a, 6)));
  EXPECT_FALSE(worker.Request(LevelRequest(&a, 4)));  // late: an older render
  ASSERT_TRUE(worker.Request(LevelRequest(&b, 1)));
  ASSERT_TRUE(worker.Request(LevelRequest(&b, 2)));  // replaces b's waiting request
  ASSERT_TRUE(worker.Request(LevelRequest(&removed, 1)));
  worker.Forget(&removed);
  sink.Open();
  worker.WaitIdle();

  const std::vector<std::shared_ptr<const TZonePicture>> pictures = sink.Pictures();
  std::vector<std::pair<const void*, std::uint64_t>> painted, current;
  for (const auto& picture : pictures) {
    painted.emplace_back(picture->Zone, picture->Render);
    if (worker.IsCurrent(*picture)) current.emplace_back(picture->Zone, picture->Render);
  }
  using TSeen = std::vector<std::pair<const void*, std::uint64_t>>;
  EXPECT_EQ(painted, (TSeen{{&a, 5}, {&a, 6}, {&b, 2}}));
  EXPECT_EQ(current, (TSeen{{&a, 6}, {&b, 2}}));
  // Forgotten after it was painted: no longer current either.
  worker.Forget(&b);
  EXPECT_FALSE(worker.IsCurrent(*pictures[2]));
}

TEST(ZonePictureWorker, DestructionJoinsWithRequestsStillWaiting) {
  TGateSink sink;
  std::vector<int> zones(64);
  {
    TZonePictureWorker worker(sink);
    for (const int& zone : zones) worker.Request(LevelRequest(&zone, 1));
  }
  // Joined: whatever it delivered, it delivered before it was gone.
  EXPECT_LE(sink.Pictures().size(), zones.size());
}

TEST(ZonePictureWorker, AMapThatDoesNotCoverItsPictureGivesNone) {
  TGateSink sink;
  TZonePictureWorker worker(sink);
  const int zone = 0;
  TZonePictureRequest shortPlane = LevelRequest(&zone, 1);
  shortPlane.Plane.pop_back();
  TZonePictureRequest noColours = LevelRequest(&zone, 1);
  noColours.Colours.clear();
  for (TZonePictureRequest* request : {&shortPlane, &noColours}) {
    worker.Request(std::move(*request));
    worker.WaitIdle();
  }
  EXPECT_TRUE(sink.Pictures().empty());
}

// A plane lent for the call (the sum thread's) is painted before the call
// returns, and is not read after it; a lent request that a newer one
// replaces while it waits lets its caller go without being painted.
TEST(ZonePictureWorker, APlaneLentForTheCallIsPaintedOrDroppedBeforeTheCallReturns) {
  TGateSink sink;
  TZonePictureWorker worker(sink);
  const int zone = 0;
  TZonePictureRequest lent = LevelRequest(&zone, 1);
  std::vector<float> plane = std::exchange(lent.Plane, {});
  ASSERT_TRUE(worker.RequestAndWait(lent, plane));
  ASSERT_EQ(sink.Pictures().size(), 1u);
  TBitmap expected(3, 2);
  ASSERT_TRUE(PaintLevelPlane({plane, 3, 2}, kColours, 110, 36, expected));
  EXPECT_EQ(sink.Pictures()[0]->Picture.Pixels(), expected.Pixels());

  sink.Close();
  ASSERT_TRUE(worker.Request(LevelRequest(&zone, 2)));
  sink.WaitFor(2);  // the worker holds render 2's picture
  lent.Render = 3;
  std::thread sum([&] { EXPECT_TRUE(worker.RequestAndWait(lent, plane)); });
  // Render 4 replaces the lent request whenever it comes: the sum thread's
  // call ends while the worker is still held.
  while (!worker.Asked(lent)) std::this_thread::yield();
  ASSERT_TRUE(worker.Request(LevelRequest(&zone, 4)));
  sum.join();
  EXPECT_FALSE(worker.RequestAndWait(LevelRequest(&zone, 3), plane));  // late: an older render
  sink.Open();
  worker.WaitIdle();
  std::vector<std::uint64_t> renders;
  for (const auto& picture : sink.Pictures()) renders.push_back(picture->Render);
  EXPECT_EQ(renders, (std::vector<std::uint64_t>{1, 2, 4}));
}

}  // namespace
}  // namespace lumira
