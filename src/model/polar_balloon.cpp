/*
 * Stores a balloon as four flat buffers sized by checked products of its counts. Each buffer comes
 * from Allocate, which either maps pages directly or uses calloc, and the buffer's deleter keeps
 * the byte count so it can release the block the same way. Resize builds the new buffers, copies
 * the overlapping values and then swaps them in. Every accessor goes through EntryIndex, which
 * checks the indices against the current counts, and the writable ones set FWritable.
 */
#include "model/polar_balloon.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/pages_from_heap.h"

namespace lumira {

namespace {

// a * b, or false when the product does not fit.
bool CheckedMul(size_t a, size_t b, size_t& out) {
  // This is a GCC/Clang builtin, so the product is checked without any division.
  return !__builtin_mul_overflow(a, b, &out);
}

// Large buffers are mapped on their own: calloc cannot be relied on for
// them, since once the allocator has freed a mapped block it serves blocks
// up to 32 MiB from its heap and clears them by writing, which commits
// every page of a balloon that is never filled (a model's default one
// included).
bool MappedDirectly(size_t bytes) { return PagesMappedFromSystem(bytes); }

}  // namespace

void TPolarBalloon::FreeDeleter::operator()(float* p) const {
#if !defined(LUMIRA_PAGES_FROM_HEAP)
  // The byte count saved at allocation gets the same test Allocate made, so a mapped block is
  // unmapped and a calloc block is freed.
  if (MappedDirectly(bytes)) {
    munmap(p, bytes);
    return;
  }
#endif
  std::free(p);
}

TPolarBalloon::Buffer TPolarBalloon::Allocate(size_t count) {
  size_t bytes = 0;
  // A zero count or an overflowing size yields an empty (null) buffer. Resize tells this apart
  // from a failure by checking whether the count was positive.
  if (count == 0 || !CheckedMul(count, sizeof(float), bytes)) return Buffer();
#if !defined(LUMIRA_PAGES_FROM_HEAP)
  if (MappedDirectly(bytes)) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Anonymous private pages read as zeros until written, which matches calloc's contents.
    return at == MAP_FAILED ? Buffer() : Buffer(static_cast<float*>(at), FreeDeleter{bytes});
  }
#endif
  return Buffer(static_cast<float*>(std::calloc(count, sizeof(float))), FreeDeleter{bytes});
}

size_t TPolarBalloon::EntryCount() const {
  return static_cast<size_t>(FSets) * static_cast<size_t>(FSlices) *
         static_cast<size_t>(FMeasures);
}

// For example, going from (1, 2, 3, 10) to (1, 2, 4, 8) moves entry (0, 1, 2) from index 5 to
// index 6, and copies 8 floats from FMag[50] to mag[48].
bool TPolarBalloon::Resize(int sets, int slices, int measures, int freqs) {
  if (sets < 0 || slices < 0 || measures < 0 || freqs < 0) return false;
  if (sets == FSets && slices == FSlices && measures == FMeasures && freqs == FFreqs) {
    return true;
  }
  size_t entries = 0;
  size_t values = 0;
  size_t bytes = 0;
  // Each product is checked in turn, so counts whose product or byte size overflows size_t are
  // refused before anything is allocated.
  if (!CheckedMul(static_cast<size_t>(sets), static_cast<size_t>(slices), entries) ||
      !CheckedMul(entries, static_cast<size_t>(measures), entries) ||
      !CheckedMul(entries, static_cast<size_t>(freqs), values) ||
      !CheckedMul(values, sizeof(float), bytes)) {
    return false;
  }
  Buffer mag = Allocate(values);
  Buffer phase = Allocate(values);
  Buffer degAz = Allocate(entries);
  Buffer degEl = Allocate(entries);
  // An early return leaves the old buffers and counts in place; the new buffers are released by
  // their deleters.
  if ((values > 0 && (!mag || !phase)) || (entries > 0 && (!degAz || !degEl))) {
    return false;
  }
  // Copy the part that stays in range, one entry's frequency run at a time
  // (the new buffers are zeros, as a balloon never written is).
  const int keepSets = FWritable ? std::min(sets, FSets) : 0;
  const int keepSlices = std::min(slices, FSlices);
  const int keepMeasures = std::min(measures, FMeasures);
  const size_t keepFreqs = static_cast<size_t>(std::min(freqs, FFreqs));
  for (int s = 0; s < keepSets; ++s) {
    for (int e = 0; e < keepSlices; ++e) {
      for (int a = 0; a < keepMeasures; ++a) {
        // `from` uses the old counts, through EntryIndex, and `to` uses the new ones. This is why
        // the counts are updated only after the loop.
        const size_t from = EntryIndex(s, e, a);
        const size_t to = (static_cast<size_t>(s) * slices + e) * measures + a;
        degAz[to] = FDegAz[from];
        degEl[to] = FDegEl[from];
        if (keepFreqs == 0) continue;
        std::memcpy(&mag[to * freqs], &FMag[from * FFreqs], keepFreqs * sizeof(float));
        std::memcpy(&phase[to * freqs], &FPhase[from * FFreqs], keepFreqs * sizeof(float));
      }
    }
  }
  // The counts change only after all four buffers exist and the copy is done, so a failed Resize
  // never leaves counts and buffers out of step.
  FSets = sets;
  FSlices = slices;
  FMeasures = measures;
  FFreqs = freqs;
  FMag = std::move(mag);
  FPhase = std::move(phase);
  FDegAz = std::move(degAz);
  FDegEl = std::move(degEl);
  return true;
}

size_t TPolarBalloon::EntryIndex(int set, int slice, int measure) const {
  if (set < 0 || set >= FSets || slice < 0 || slice >= FSlices || measure < 0 ||
      measure >= FMeasures) {
    throw std::out_of_range("polar balloon index out of range");
  }
  // For example, with 2 slices and 3 measures, entry (1, 1, 2) is (1*2+1)*3+2 = 11.
  return (static_cast<size_t>(set) * FSlices + slice) * FMeasures + measure;
}

std::span<float> TPolarBalloon::MagnitudePerFreq(int set, int slice, int measure) {
  // The flag is set before the index check runs, so it also stays set when the call throws.
  FWritable = true;
  return {FMag.get() + EntryIndex(set, slice, measure) * FFreqs, static_cast<size_t>(FFreqs)};
}

std::span<const float> TPolarBalloon::MagnitudePerFreq(int set, int slice, int measure) const {
  return {FMag.get() + EntryIndex(set, slice, measure) * FFreqs, static_cast<size_t>(FFreqs)};
}

std::span<float> TPolarBalloon::PhasePerFreq(int set, int slice, int measure) {
  FWritable = true;
  return {FPhase.get() + EntryIndex(set, slice, measure) * FFreqs, static_cast<size_t>(FFreqs)};
}

std::span<const float> TPolarBalloon::PhasePerFreq(int set, int slice, int measure) const {
  return {FPhase.get() + EntryIndex(set, slice, measure) * FFreqs, static_cast<size_t>(FFreqs)};
}

float& TPolarBalloon::DegAzimuth(int set, int slice, int measure) {
  FWritable = true;
  return FDegAz[EntryIndex(set, slice, measure)];
}

float TPolarBalloon::DegAzimuth(int set, int slice, int measure) const {
  return FDegAz[EntryIndex(set, slice, measure)];
}

float& TPolarBalloon::DegElevation(int set, int slice, int measure) {
  FWritable = true;
  return FDegEl[EntryIndex(set, slice, measure)];
}

float TPolarBalloon::DegElevation(int set, int slice, int measure) const {
  return FDegEl[EntryIndex(set, slice, measure)];
}

}  // namespace lumira
