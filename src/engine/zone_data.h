#pragma once
// One zone's complex pressure map: for every band frequency and every cell
// of the zone's grid, the real and imaginary pressure in single precision.
//
// Storage is one flat buffer per part, index order [frequency][x][y], so
// the depth cells of one width column are contiguous. A resize keeps a
// buffer its new size fits in (writing fresh memory is what costs).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/map_bytes_ahead.h"
#include "engine/map_storage.h"

namespace lumira {

class TZoneData {
public:
  static constexpr float kEmptyValue = 1e-12f;

  // A zone that is a picture or has no map sides gets a 1 x 1 grid that
  // counts as calculated already.
  TZoneData(int nFreqs, int widthPixels, int depthPixels, int zoneId, bool unmappedZone);
  // A cabinet's new map of a zone: its size only recorded, as by
  // ResizeLater, for the cabinet's thread to size it (an unmapped zone's
  // single cell is sized at once).
  static std::unique_ptr<TZoneData> SizedLater(int nFreqs, int widthPixels, int depthPixels, int zoneId,
                                               bool unmappedZone);
  TZoneData(const TZoneData&) = delete;
  TZoneData& operator=(const TZoneData&) = delete;

  // What a sizing leaves in the cells: kEmptyValue, or nothing for the
  // thread that writes every cell next, before anything reads them.
  enum class TCells : uint8_t { Empty, Unset };

  // Resizes both parts to [nFreq][widthPx][depthPx] and clears them.
  // Negative counts or a size beyond memory leave the map empty (all counts
  // kept) and return false. The buffers are kept when the new size fits in
  // them (what they hold beyond it is given back).
  bool SetZoneLength(int nFreq, int widthPx, int depthPx, TCells cells = TCells::Empty);
  // Every value of both parts back to 1e-12.
  void ClearData();
  // Empties both parts, keeping the counts (the maps are rebuilt later) and
  // the buffers: the next sizing, on the thread that fills the map, frees
  // what it does not reuse.
  void ReleaseData();
  // Takes new counts and empties both parts, leaving the sizing (the
  // allocation, the release of what is no longer needed and the clearing)
  // to the thread that computes the map next: a change of grid costs the
  // interface thread no system call and no write to the map. The new
  // buffers it will need are announced, to be written ahead.
  void ResizeLater(int nFreq, int widthPx, int depthPx);
  // Sizes the parts to the counts when ResizeLater left them to be sized;
  // false when that memory cannot be had. A map emptied otherwise stays so.
  bool SizeIfPending(TCells cells = TCells::Empty);

  int NFreqs() const { return FNFreqs; }
  int WidthPixels() const { return FWidthPixels; }
  int DepthPixels() const { return FDepthPixels; }
  void SetNFreqs(int value);
  void SetWidthPixels(int value);
  void SetDepthPixels(int value);

  // True when the parts hold NFreqs x WidthPixels x DepthPixels values.
  bool HasStorage() const;
  // The bytes of each part of a map of these counts; 0 when a count is
  // negative or both parts would pass the address range.
  static size_t PartBytes(int nFreq, int widthPx, int depthPx);
  size_t PlaneSize() const { return static_cast<size_t>(FWidthPixels) * static_cast<size_t>(FDepthPixels); }
  size_t Index(int freq, int x, int y) const {
    return static_cast<size_t>(freq) * PlaneSize() + static_cast<size_t>(x) * static_cast<size_t>(FDepthPixels) +
           static_cast<size_t>(y);
  }
  float& Real(int freq, int x, int y) { return MapRealFreq.at(Index(freq, x, y)); }
  float& Imag(int freq, int x, int y) { return MapImagFreq.at(Index(freq, x, y)); }
  float Real(int freq, int x, int y) const { return MapRealFreq.at(Index(freq, x, y)); }
  float Imag(int freq, int x, int y) const { return MapImagFreq.at(Index(freq, x, y)); }

  // Largest value of the first frequency plane of the real part, starting
  // from 0 (so never negative).
  double MaxdBSPL() const;

  // Pending calculations of this map. Incremented on the interface thread
  // and served by the cabinet's map thread, hence atomic.
  void IncrementCalcCounter() { CalcCounter.fetch_add(1, std::memory_order_acq_rel); }
  // Marks the map not calculated. Every reset goes through here so that a
  // run finishing meanwhile cannot mark it calculated again.
  void Invalidate() {
    Generation.fetch_add(1);
    ZoneCalculated.store(false);
  }
  uint64_t CurrentGeneration() const { return Generation.load(std::memory_order_acquire); }

  // What a run over this map takes on when it starts: the requests pending
  // then, and the generation it computes.
  struct TCalcTicket {
    int Pending = 0;
    uint64_t Generation = 0;
  };
  TCalcTicket BeginCalc() const;
  // End of the run that took `ticket`: the requests made before it are
  // served, and the map is complete unless it was invalidated during the
  // run. Every change of what the map reads invalidates it, so a request
  // that came during the run without invalidating this map (one that asks
  // for another zone) wants nothing but this run's result: it does not void
  // it. A run cut short never ends, so the requests it took on stay pending
  // for the next run, which serves them all at once.
  void EndCalc(const TCalcTicket& ticket);

  TMapValues MapRealFreq;
  TMapValues MapImagFreq;
  int ZoneID = 0;
  std::atomic<int> CalcCounter{0};
  std::atomic<bool> ZoneCalculated{false};
  std::atomic<uint64_t> Generation{0};

private:
  int FNFreqs = 0;
  int FWidthPixels = 0;
  int FDepthPixels = 0;
  // Set when the map is made, before any other thread can see it, or by
  // ResizeLater on the interface thread while the map's thread is paused;
  // read by that thread when it runs again (its start orders them).
  bool FSizePending = false;
  // The values of each part for the counts; false when a count is negative
  // or both parts would pass the address range.
  bool PartValues(size_t& count) const;
  static bool PartValuesOf(int nFreq, int widthPx, int depthPx, size_t& count);
  // The new buffers the pending sizing will take, for writing ahead.
  TMapBuffersAhead FAhead;
};

}  // namespace lumira
