#pragma once
// A model's balloon at the band frequencies only, as the map's cell loop
// reads it, and the store that lets every cabinet of a model share one.

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "engine/column_band.h"

namespace lumira {

class TCabModel;
class TPolarBalloon;

// Storage on 64-byte boundaries: a block of band frequencies (64 bytes)
// then lies on one cache line, so the wide band loop reads it at once.
template <class T>
struct TCacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlign{64};
  TCacheLineAllocator() = default;
  template <class U>
  explicit TCacheLineAllocator(const TCacheLineAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlign)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlign); }
  friend bool operator==(const TCacheLineAllocator&, const TCacheLineAllocator&) { return true; }
};

// The balloon of one polar set at the band frequencies only, entry by entry
// with the band frequencies innermost, each value its magnitude and its
// phase wrapped and in turns: what the cell loop reads, compact and in
// reading order.
struct TBandBalloon {
  int Stride = 0;  // the band frequencies padded to whole blocks
  int Measures = 0;
  std::vector<TMagTurns, TCacheLineAllocator<TMagTurns>> Values;

  // modelPoints: the model's grid points of the band frequencies. Slice by
  // slice in parallel when `parallel`.
  TBandBalloon(const TPolarBalloon& b, int set, const std::vector<int>& modelPoints, bool parallel);
  size_t At(int slice, int measure) const {
    return (static_cast<size_t>(slice) * static_cast<size_t>(Measures) + static_cast<size_t>(measure)) *
           static_cast<size_t>(Stride);
  }
  static int BandStride(size_t nFreqs) {
    return static_cast<int>((nFreqs + kBandBlock - 1) / kBandBlock * kBandBlock);
  }
};

// The band balloons most recently asked for, by model, polar set and band
// frequencies: the cabinets of one model read one balloon, built once,
// instead of each building its own copy for every map. A model's balloon
// is not changed once it is in use (it is filled when the model loads);
// one that is resized gets a new entry. Entries of models that are gone
// are dropped. Safe to call from several map threads at once.
class TBandBalloonStore {
public:
  std::shared_ptr<const TBandBalloon> Get(const std::shared_ptr<const TCabModel>& model, int set,
                                          const std::vector<int>& modelPoints, bool parallel);
  size_t Size() const;

  // The store the map threads share.
  static TBandBalloonStore& Shared();

private:
  struct TEntry {
    std::weak_ptr<const TCabModel> Model;
    const float* Magnitudes = nullptr;  // the balloon's storage when built
    int Set = 0;
    std::vector<int> Points;
    std::shared_ptr<const TBandBalloon> Balloon;
  };
  // A few models' worth: a venue's cabinets are mostly of a few models.
  static constexpr size_t kMaxEntries = 8;
  mutable std::mutex FMutex;
  std::vector<TEntry> FEntries;  // the most recently used last
};

}  // namespace lumira
