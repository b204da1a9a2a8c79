/*
 * Keeps a zone's real and imaginary maps sized to [frequency][x][y] and tracks whether they hold a
 * finished calculation. SetZoneLength sizes them at once. ResizeLater instead records the counts
 * and announces the buffers through FAhead, and SizeIfPending then sizes them on the thread that
 * fills the map. BeginCalc and EndCalc bracket a run, and a generation bumped by Invalidate
 * meanwhile keeps that run from marking the map calculated.
 */
#include "engine/zone_data.h"

#include <algorithm>
#include <limits>
#include <new>

#include "platform/pages_from_heap.h"

namespace lumira {

TZoneData::TZoneData(int nFreqs, int widthPixels, int depthPixels, int zoneId, bool unmappedZone)
    : ZoneID(zoneId), FNFreqs(nFreqs), FWidthPixels(widthPixels), FDepthPixels(depthPixels) {
  if (unmappedZone) {
    FWidthPixels = 1;
    FDepthPixels = 1;
    ZoneCalculated = true;
  }
  SetZoneLength(FNFreqs, FWidthPixels, FDepthPixels);
}

std::unique_ptr<TZoneData> TZoneData::SizedLater(int nFreqs, int widthPixels, int depthPixels, int zoneId,
                                                 bool unmappedZone) {
  if (unmappedZone) return std::make_unique<TZoneData>(nFreqs, widthPixels, depthPixels, zoneId, true);
  // Made with zero counts so the constructor allocates nothing; ResizeLater then records the real
  // counts and the pending flag.
  auto map = std::make_unique<TZoneData>(0, 0, 0, zoneId, false);
  map->ResizeLater(nFreqs, widthPixels, depthPixels);
  return map;
}

bool TZoneData::SetZoneLength(int nFreq, int widthPx, int depthPx, TCells cells) {
  FSizePending = false;
  FAhead.Withdraw();
  FNFreqs = nFreq;
  FWidthPixels = widthPx;
  FDepthPixels = depthPx;
  const auto fail = [this] {
    // Moved from, not assigned {} (which would keep the buffers).
    MapRealFreq = TMapValues();
    MapImagFreq = TMapValues();
    return false;
  };
  size_t count = 0;
  // The counts are stored before this check, so a refused size keeps them while both parts are
  // left empty.
  if (!PartValues(count)) return fail();
  ReuseOrFree(MapRealFreq, count);
  ReuseOrFree(MapImagFreq, count);
  // An allocation failure empties both parts and returns false instead of propagating.
  try {
    if (cells == TCells::Empty) {
      MapRealFreq.assign(count, kEmptyValue);
      MapImagFreq.assign(count, kEmptyValue);
    } else {
      MapRealFreq.resize(count);
      MapImagFreq.resize(count);
    }
  } catch (const std::bad_alloc&) {
    return fail();
  }
  return true;
}

void TZoneData::ClearData() {
  std::fill(MapRealFreq.begin(), MapRealFreq.end(), kEmptyValue);
  std::fill(MapImagFreq.begin(), MapImagFreq.end(), kEmptyValue);
}

void TZoneData::ReleaseData() {
  FSizePending = false;
  FAhead.Withdraw();
  MapRealFreq.clear();
  MapImagFreq.clear();
}

void TZoneData::ResizeLater(int nFreq, int widthPx, int depthPx) {
  ReleaseData();
  FNFreqs = nFreq;
  FWidthPixels = widthPx;
  FDepthPixels = depthPx;
  FSizePending = true;
  // Only a buffer too small is replaced (see ReuseOrFree); a size beyond
  // memory is left to the sizing to refuse.
  size_t count = 0;
  if (PartValues(count) && count > 0) {
    // Counts how many of the two buffers cannot hold the new size and so need new memory: 0, 1 or
    // 2.
    const int parts = (count > MapRealFreq.capacity() ? 1 : 0) + (count > MapImagFreq.capacity() ? 1 : 0);
    if (PagesMappedFromSystem(count * sizeof(float))) FAhead.Announce(count * sizeof(float), parts);
  }
}

bool TZoneData::SizeIfPending(TCells cells) {
  if (!FSizePending) return true;
  return SetZoneLength(FNFreqs, FWidthPixels, FDepthPixels, cells);
}

void TZoneData::SetNFreqs(int value) {
  if (value != FNFreqs) SetZoneLength(value, FWidthPixels, FDepthPixels);
}

void TZoneData::SetWidthPixels(int value) {
  if (value != FWidthPixels) SetZoneLength(FNFreqs, value, FDepthPixels);
}

void TZoneData::SetDepthPixels(int value) {
  if (value != FDepthPixels) SetZoneLength(FNFreqs, FWidthPixels, value);
}

bool TZoneData::PartValues(size_t& count) const { return PartValuesOf(FNFreqs, FWidthPixels, FDepthPixels, count); }

bool TZoneData::PartValuesOf(int nFreq, int widthPx, int depthPx, size_t& count) {
  if (nFreq < 0 || widthPx < 0 || depthPx < 0) return false;
  const size_t plane = static_cast<size_t>(widthPx) * static_cast<size_t>(depthPx);
  // Half the float range, so both parts together stay addressable. The division keeps nFreq *
  // plane from overflowing: 100 frequencies on a 1000 x 1000 grid gives 1e8 values, 400 MB per
  // part.
  constexpr size_t kMost = std::numeric_limits<size_t>::max() / sizeof(float) / 2;
  if (plane != 0 && static_cast<size_t>(nFreq) > kMost / plane) return false;
  count = static_cast<size_t>(nFreq) * plane;
  return true;
}

size_t TZoneData::PartBytes(int nFreq, int widthPx, int depthPx) {
  size_t count = 0;
  return PartValuesOf(nFreq, widthPx, depthPx, count) ? count * sizeof(float) : 0;
}

bool TZoneData::HasStorage() const {
  size_t count = 0;
  return PartValues(count) && MapRealFreq.size() == count && MapImagFreq.size() == count;
}

double TZoneData::MaxdBSPL() const {
  double result = 0;
  // Only the first frequency plane is scanned; the min gives 0 for a map without storage.
  const size_t plane = std::min(PlaneSize(), MapRealFreq.size());
  for (size_t i = 0; i < plane; ++i) result = std::max(result, static_cast<double>(MapRealFreq[i]));
  return result;
}

TZoneData::TCalcTicket TZoneData::BeginCalc() const {
  return {CalcCounter.load(std::memory_order_acquire), CurrentGeneration()};
}

void TZoneData::EndCalc(const TCalcTicket& ticket) {
  // Only the requests taken on at BeginCalc are removed: with 3 then and 1 arriving during the
  // run, 1 stays pending.
  CalcCounter.fetch_sub(ticket.Pending, std::memory_order_acq_rel);
  // Sequentially consistent against Invalidate on another thread: either
  // this run sees the new generation, or the invalidation's own clearing
  // comes after the store below.
  ZoneCalculated.store(true);
  // A generation that changed since BeginCalc means the run computed superseded input, so the flag
  // just set is taken back.
  if (Generation.load() != ticket.Generation) ZoneCalculated.store(false);
}

}  // namespace lumira
