#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/map_bytes_ahead.h"
#include "engine/map_storage.h"
#include "engine/zone_data.h"
#include "platform/headless_ui_queue.h"

namespace lumira {
namespace {

TEST(ZoneData, UnmappedZoneGetsOneCalculatedCell) {
  TZoneData picture(7, 40, 30, 2, true);
  EXPECT_EQ(picture.WidthPixels(), 1);
  EXPECT_EQ(picture.DepthPixels(), 1);
  EXPECT_TRUE(picture.ZoneCalculated);
  EXPECT_EQ(picture.MapRealFreq.size(), 7u);
  TZoneData mapped(7, 40, 30, 2, false);
  EXPECT_FALSE(mapped.ZoneCalculated);
  EXPECT_EQ(mapped.ZoneID, 2);
  EXPECT_EQ(mapped.CalcCounter, 0);
}

TEST(ZoneData, ClearDataAndTheIndexOrder) {
  TZoneData map(3, 2, 2, 0, false);
  map.Real(2, 1, 0) = 5;
  map.Imag(0, 0, 1) = 6;
  EXPECT_EQ(map.MapRealFreq[2 * 4 + 1 * 2 + 0], 5);  // [frequency][x][y]
  map.ClearData();
  ASSERT_EQ(map.MapRealFreq.size() + map.MapImagFreq.size(), 24u);
  for (float v : map.MapRealFreq) EXPECT_EQ(v, 1e-12f);
  for (float v : map.MapImagFreq) EXPECT_EQ(v, 1e-12f);
}

TEST(ZoneData, MaxOfTheFirstPlaneStartsFromZero) {
  TZoneData map(2, 3, 2, 0, false);
  EXPECT_DOUBLE_EQ(map.MaxdBSPL(), static_cast<double>(1e-12f));
  for (float& v : map.MapRealFreq) v = -4;
  EXPECT_DOUBLE_EQ(map.MaxdBSPL(), 0);
  map.Real(0, 2, 1) = 93.5f;
  map.Real(1, 0, 0) = 120;  // second plane: not looked at
  EXPECT_DOUBLE_EQ(map.MaxdBSPL(), 93.5);
}

TEST(ZoneData, ImpossibleSizesLeaveAnEmptyMapInsteadOfFailing) {
  TZoneData map(1, 2, 2, 0, false);
  EXPECT_FALSE(map.SetZoneLength(-1, 2, 2));
  EXPECT_FALSE(map.HasStorage());
  EXPECT_FALSE(map.SetZoneLength(1 << 30, 1 << 30, 1 << 30));
  EXPECT_FALSE(map.HasStorage());
  EXPECT_TRUE(map.SetZoneLength(2, 3, 4));
  EXPECT_TRUE(map.HasStorage());
  map.ReleaseData();
  EXPECT_FALSE(map.HasStorage());
  EXPECT_EQ(map.WidthPixels(), 3);  // counts kept
}

// A change of grid only takes the counts; the map's own thread sizes it
// before computing. A map emptied on purpose is never sized that way.
TEST(ZoneData, AResizeLeftForLaterIsSizedByTheComputingThreadOnly) {
  TZoneData map(1, 2, 2, 0, false);
  map.ResizeLater(2, 5, 4);
  EXPECT_EQ(map.NFreqs(), 2);
  EXPECT_EQ(map.WidthPixels(), 5);
  EXPECT_FALSE(map.HasStorage());
  EXPECT_TRUE(map.SizeIfPending());
  EXPECT_TRUE(map.HasStorage());
  EXPECT_EQ(map.MapRealFreq.size(), 40u);
  EXPECT_EQ(map.Real(1, 4, 3), TZoneData::kEmptyValue);
  map.ResizeLater(1, 3, 3);
  map.ReleaseData();
  EXPECT_TRUE(map.SizeIfPending());
  EXPECT_FALSE(map.HasStorage());
  map.ResizeLater(1 << 30, 1 << 30, 1 << 30);
  EXPECT_FALSE(map.SizeIfPending());
  EXPECT_FALSE(map.HasStorage());
}

bool AllEmpty(const TZoneData& map) {
  const auto empty = [](float v) { return v == TZoneData::kEmptyValue; };
  return std::all_of(map.MapRealFreq.begin(), map.MapRealFreq.end(), empty) &&
         std::all_of(map.MapImagFreq.begin(), map.MapImagFreq.end(), empty);
}

// Writing fresh memory is what a resize costs: a map keeps the buffer its
// new size fits in, cleared, unless the map became much smaller; a failed
// sizing frees it. The 4 MiB parts take the system's own mappings.
TEST(ZoneData, AResizeKeepsTheBufferItFitsInAndAFailedSizingFreesIt) {
  for (const int side : {64, 1024}) {
    TZoneData map(2, side, side, 0, false);
    const float* buffer = map.MapRealFreq.data();
    std::fill(map.MapRealFreq.begin(), map.MapRealFreq.end(), 3.0f);
    map.ResizeLater(2, side, side * 3 / 4);
    EXPECT_FALSE(map.HasStorage()) << side;
    ASSERT_TRUE(map.SizeIfPending());
    EXPECT_EQ(map.MapRealFreq.data(), buffer) << side;
    EXPECT_TRUE(AllEmpty(map)) << side;
    map.ResizeLater(2, side, side);  // back within the buffer
    ASSERT_TRUE(map.SizeIfPending());
    EXPECT_EQ(map.MapRealFreq.data(), buffer) << side;
    EXPECT_TRUE(AllEmpty(map)) << side;
    map.ResizeLater(1, side / 8, side / 8);
    ASSERT_TRUE(map.SizeIfPending());
    if (side == 64) {
      EXPECT_EQ(map.MapRealFreq.capacity(), map.MapRealFreq.size());  // a small buffer is freed
    }
    EXPECT_TRUE(AllEmpty(map)) << side;
    map.ResizeLater(2, side * 2, side);
    ASSERT_TRUE(map.SizeIfPending());
    EXPECT_TRUE(AllEmpty(map)) << side;
    EXPECT_FALSE(map.SetZoneLength(1 << 30, 1 << 30, 1 << 30));
    EXPECT_EQ(map.MapRealFreq.capacity() + map.MapImagFreq.capacity(), 0u) << side;
  }
}

// Large buffers are cut from the system's mappings and freed by length:
// each one stays whole when its neighbours are freed, and keeps its values.
TEST(ZoneData, LargeMapBuffersStayWholeWhenNeighboursAreFreed) {
  constexpr size_t kA = (5u << 20) + 123, kB = (9u << 20) + 3 * 4096 + 7, kSmall = (300u << 10) + 5;
  auto* a = static_cast<unsigned char*>(AllocateMapBytes(kA));
  auto* b = static_cast<unsigned char*>(AllocateMapBytes(kB));
  auto* c = static_cast<unsigned char*>(AllocateMapBytes(kA));
  auto* s = static_cast<unsigned char*>(AllocateMapBytes(kSmall));
  for (auto [at, size] : {std::pair{a, kA}, {b, kB}, {c, kA}, {s, kSmall}}) std::memset(at, 1, size);
  FreeMapBytes(a, kA);
  FreeMapBytes(c, kA);
  std::memset(b, 2, kB);
  EXPECT_EQ(std::count(b, b + kB, 2), static_cast<std::ptrdiff_t>(kB));
  EXPECT_EQ(std::count(s, s + kSmall, 1), static_cast<std::ptrdiff_t>(kSmall));
  FreeMapBytes(b, kB);
  FreeMapBytes(s, kSmall);
}

// A freed large buffer is kept, as it is, for the next buffer that fits in
// it, which takes its start; a large rest stays kept for the one after.
// (Sizes no other test uses, so that no other kept buffer fits better.)
TEST(ZoneData, AFreedLargeBufferIsTakenAsItIsByTheNextThatFitsInIt) {
  // The part takes whole pages: 37 MiB and one page, leaving 296 KiB.
  constexpr size_t kPart = (37u << 20) + 3, kWhole = (37u << 20) + (300u << 10), kRest = (296u << 10);
  auto* whole = static_cast<char*>(AllocateMapBytes(kWhole));
  std::memset(whole, 7, kWhole);
  const size_t kept = KeptMapBytes();
  FreeMapBytes(whole, kWhole);
  if (KeptMapBytes() == kept) GTEST_SKIP() << "maps come from the heap in this build";
  auto* part = static_cast<char*>(AllocateMapBytes(kPart));
  EXPECT_EQ(part, whole);
  EXPECT_EQ(part[kPart - 1], 7);
  auto* rest = static_cast<char*>(AllocateMapBytes(kRest));
  EXPECT_EQ(rest, whole + (37u << 20) + 4096);
  EXPECT_EQ(rest[kRest - 1], 7);
  FreeMapBytes(part, kPart);
  FreeMapBytes(rest, kRest);
}

// A closed project's kept buffers go back to the system down to what the
// next project's maps will take: unwritten rests first, then the largest.
TEST(ZoneData, KeptBuffersGoBackToTheSystemDownToWhatIsStillWanted) {
  constexpr size_t kSmall = (size_t{41} << 20) + 4096, kLarge = (size_t{43} << 20) + 4096;
  WaitForMapBytesAhead();
  ReleaseKeptMapBytesBeyond(0);  // what other tests left
  auto* small = static_cast<char*>(AllocateMapBytes(kSmall));
  auto* large = static_cast<char*>(AllocateMapBytes(kLarge));
  std::memset(small, 1, kSmall);
  std::memset(large, 1, kLarge);
  FreeMapBytes(small, kSmall);
  FreeMapBytes(large, kLarge);
  if (KeptMapBytes() < kSmall + kLarge) GTEST_SKIP() << "maps come from the heap in this build";
  ReleaseKeptMapBytesBeyond(kSmall + kLarge);
  EXPECT_EQ(KeptMapBytes(), kSmall + kLarge);
  EXPECT_TRUE(MapBytesNotKeptWritten({kSmall, kLarge}).empty());
  ReleaseKeptMapBytesBeyond(kSmall);
  EXPECT_EQ(KeptMapBytes(), kSmall);
  EXPECT_EQ(MapBytesNotKeptWritten({kSmall, kLarge}), std::vector<size_t>{kLarge});
  ReleaseKeptMapBytesBeyond(0);
  EXPECT_EQ(KeptMapBytes(), 0u);
}

#if defined(__linux__)
// True when every page of the `bytes` at `at` is in memory.
bool Resident(const void* at, size_t bytes) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = reinterpret_cast<uintptr_t>(at) / page * page;
  const uintptr_t end = reinterpret_cast<uintptr_t>(at) + bytes;
  std::vector<unsigned char> in((end - first + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, in.data()) != 0) return false;
  return std::all_of(in.begin(), in.end(), [](unsigned char p) { return (p & 1) != 0; });
}

// A map left to be sized later announces the new buffers it will need; they
// are written ahead, so that its sizing takes memory already in place. A
// map dropped or sized takes its announcement back.
TEST(ZoneData, TheBuffersAMapWillNeedAreWrittenAheadOfItsSizing) {
  constexpr size_t kPart = size_t{3} * 1024 * 1024 * sizeof(float);
  const size_t before = AnnouncedMapBytes();
  { const auto dropped = TZoneData::SizedLater(3, 1024, 1024, 0, false); }
  EXPECT_EQ(AnnouncedMapBytes(), before);

  const auto map = TZoneData::SizedLater(3, 1024, 1024, 0, false);
  if (AnnouncedMapBytes() == before) GTEST_SKIP() << "maps come from the heap in this build";
  EXPECT_EQ(AnnouncedMapBytes(), before + 2 * kPart);
  WaitForMapBytesAhead();
  EXPECT_GE(KeptMapBytes(), AnnouncedMapBytes());
  ASSERT_TRUE(map->SizeIfPending(TZoneData::TCells::Unset));
  EXPECT_EQ(AnnouncedMapBytes(), before);
  EXPECT_TRUE(Resident(map->MapRealFreq.data(), kPart));
  EXPECT_TRUE(Resident(map->MapImagFreq.data(), kPart));

  // A coarser grid fits in the buffers it has: nothing new is announced.
  map->ResizeLater(3, 512, 1024);
  EXPECT_EQ(AnnouncedMapBytes(), before);
}

// Written buffers kept (a closed project's maps) serve what they can; only
// the rest is written ahead.
TEST(ZoneData, OnlyWhatTheWrittenBuffersKeptCannotServeIsWrittenAhead) {
  constexpr size_t kPart = (size_t{48} << 20) + 4096;  // larger than any other test's
  if (MapBytesNotKeptWritten({kPart, kPart}).size() != 2) GTEST_SKIP() << "maps come from the heap in this build";
  auto* old = static_cast<char*>(AllocateMapBytes(kPart));
  std::memset(old, 1, kPart);
  FreeMapBytes(old, kPart);
  EXPECT_EQ(MapBytesNotKeptWritten({kPart, kPart}), std::vector<size_t>{kPart});

  const size_t kept = KeptMapBytes();
  const auto map = TZoneData::SizedLater(1, static_cast<int>(kPart / sizeof(float)), 1, 0, false);
  WaitForMapBytesAhead();
  EXPECT_TRUE(MapBytesNotKeptWritten({kPart, kPart}).empty());
  EXPECT_EQ(KeptMapBytes(), kept + kPart);
  ASSERT_TRUE(map->SizeIfPending(TZoneData::TCells::Unset));
  EXPECT_TRUE(map->MapRealFreq.data() == reinterpret_cast<float*>(old) ||
              map->MapImagFreq.data() == reinterpret_cast<float*>(old));
}

// One who waits for the writing is told on the interface thread, once what
// was announced before the wait is written, and never before; a wait that
// ends first is told nothing.
TEST(ZoneData, AWaiterIsToldOnTheInterfaceThreadOnceTheAnnouncedBuffersAreWritten) {
  constexpr size_t kPart = (size_t{45} << 20) + 4096;  // whole pages
  struct TWaiter final : IMapBytesAheadWaiter {
    void MapBytesWritten(size_t, size_t total) override { toldTotal = total; }
    void AllMapBytesWritten() override { ++toldAll; }
    size_t toldTotal = 0;
    int toldAll = 0;
  } waiter, leaving;
  WaitForMapBytesAhead();
  ReleaseKeptMapBytesBeyond(0);  // what other tests left
  THeadlessUi ui;
  auto hold = std::make_optional<TMapBytesAheadHold>();
  const auto map = TZoneData::SizedLater(1, static_cast<int>(kPart / sizeof(float)), 1, 0, false);
  if (MapBytesNotKeptWritten({kPart}).empty()) GTEST_SKIP() << "maps come from the heap in this build";
  const TMapBytesAheadWait wait(waiter);
  auto left = std::make_optional<TMapBytesAheadWait>(leaving);

  ui.ProcessMessages();
  EXPECT_EQ(waiter.toldAll, 0);
  EXPECT_FALSE(MapBytesAheadWritten());
  EXPECT_EQ(MapBytesNotKeptWritten({kPart, kPart}).size(), 2u);
  left.reset();
  hold.reset();
  WaitForMapBytesAhead();
  ui.ProcessMessages();
  EXPECT_TRUE(MapBytesAheadWritten());
  EXPECT_EQ(waiter.toldAll, 1);
  EXPECT_EQ(waiter.toldTotal, 2 * kPart);
  EXPECT_TRUE(MapBytesNotKeptWritten({kPart, kPart}).empty());
  EXPECT_EQ(leaving.toldAll + leaving.toldTotal, 0u);
}
#endif

// A run serves every request made before it began on the map; an
// invalidation while it ran voids it, a request alone (one for another
// zone) does not. A run cut short by a pause never ends: its requests wait
// for the next run, which serves them all, also those made during the
// pause.
TEST(ZoneData, ARunServesTheRequestsMadeBeforeItAndOnlyAnInvalidationVoidsIt) {
  TZoneData map(1, 2, 2, 0, false);
  map.IncrementCalcCounter();
  map.IncrementCalcCounter();
  map.EndCalc(map.BeginCalc());
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);

  map.Invalidate();
  map.IncrementCalcCounter();
  TZoneData::TCalcTicket run = map.BeginCalc();
  map.IncrementCalcCounter();  // a request for another zone while the run goes on
  map.EndCalc(run);
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 1);
  map.EndCalc(map.BeginCalc());
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);

  map.Invalidate();
  map.IncrementCalcCounter();
  run = map.BeginCalc();
  map.Invalidate();  // a reset while the run goes on
  map.EndCalc(run);
  EXPECT_FALSE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);

  map.IncrementCalcCounter();
  (void)map.BeginCalc();         // paused before its end
  map.IncrementCalcCounter();    // a change during the pause
  map.EndCalc(map.BeginCalc());  // the run after the pause
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);
}

}  // namespace
}  // namespace lumira
