#include "engine/band_balloon.h"

#include <algorithm>
#include <utility>

#include "dsp/phase_wrap.h"
#include "engine/engine_constants.h"
#include "model/cab_model.h"
#include "platform/parallel.h"

namespace lumira {

// The values picked lie far apart in the model's balloon, so reading them
// waits on memory: slice by slice in parallel.
TBandBalloon::TBandBalloon(const TPolarBalloon& b, int set, const std::vector<int>& modelPoints, bool parallel)
    : Stride(BandStride(modelPoints.size())), Measures(b.NMeasures()) {
  const size_t measures = static_cast<size_t>(b.NMeasures());
  Values.resize(static_cast<size_t>(b.NSlices()) * measures * static_cast<size_t>(Stride));
  const float* mag = b.Magnitudes().data();
  const float* ph = b.Phases().data();
  const size_t first = b.EntryIndex(set, 0, 0);
  // The entries lie a whole spectrum apart: the values a few entries on
  // are asked for early, so that their reads overlap.
  constexpr size_t kAhead = 4;
  const size_t entries = static_cast<size_t>(b.NSlices()) * measures;
  const auto slice = [&](int s) {
    for (size_t e = static_cast<size_t>(s) * measures; e < static_cast<size_t>(s + 1) * measures; ++e) {
      const size_t from = (first + e) * static_cast<size_t>(b.NFreqs());
      if (e + kAhead < entries && !modelPoints.empty()) {
        const size_t ahead = from + kAhead * static_cast<size_t>(b.NFreqs());
        for (const int point : {modelPoints.front(), modelPoints.back()}) {
          __builtin_prefetch(mag + ahead + static_cast<size_t>(point));
          __builtin_prefetch(ph + ahead + static_cast<size_t>(point));
        }
      }
      for (size_t k = 0; k < modelPoints.size(); ++k) {
        const size_t at = from + static_cast<size_t>(modelPoints[k]);
        // Most phases are wrapped already.
        const double phase = ph[at] >= 0 && ph[at] < kTwoPiDouble ? ph[at] : WrapPhase2Pi(ph[at]);
        Values[e * static_cast<size_t>(Stride) + k] = PackMagTurns(mag[at], static_cast<float>(phase / kTwoPiExact));
      }
    }
  };
  ParallelFor(0, b.NSlices() - 1, slice, parallel);
}

std::shared_ptr<const TBandBalloon> TBandBalloonStore::Get(const std::shared_ptr<const TCabModel>& model, int set,
                                                           const std::vector<int>& modelPoints, bool parallel) {
  const float* magnitudes = model->PolarData.Magnitudes().data();
  // Built under the lock: the cabinets of a model that start together
  // wait for one build rather than each making its own.
  const std::lock_guard lock(FMutex);
  std::erase_if(FEntries, [](const TEntry& e) { return e.Model.expired(); });
  const auto same = [&](const TEntry& e) {
    return !e.Model.owner_before(model) && !model.owner_before(e.Model) && e.Magnitudes == magnitudes &&
           e.Set == set && e.Points == modelPoints;
  };
  auto it = std::find_if(FEntries.begin(), FEntries.end(), same);
  if (it == FEntries.end()) {
    if (FEntries.size() == kMaxEntries) FEntries.erase(FEntries.begin());
    FEntries.push_back({model, magnitudes, set, modelPoints,
                        std::make_shared<const TBandBalloon>(model->PolarData, set, modelPoints, parallel)});
    it = FEntries.end() - 1;
  } else {
    std::rotate(it, it + 1, FEntries.end());  // now the most recently used
    it = FEntries.end() - 1;
  }
  return it->Balloon;
}

size_t TBandBalloonStore::Size() const {
  const std::lock_guard lock(FMutex);
  return FEntries.size();
}

TBandBalloonStore& TBandBalloonStore::Shared() {
  static TBandBalloonStore store;
  return store;
}

}  // namespace lumira
