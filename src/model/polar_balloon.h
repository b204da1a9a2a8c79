#pragma once
// The measured directivity of a model: for every polar set, elevation slice
// and azimuth measure, the measuring angles and one linear magnitude and
// one phase (radians) per frequency of the model's grid.
//
// Storage is flat and contiguous, [set][slice][measure][frequency], with
// magnitudes and phases in two separate buffers. Large buffers are mapped
// from the system, whose pages are zeros until written, so a large default
// balloon costs address space only until it is filled.

#include <cstddef>
#include <memory>
#include <span>

namespace lumira {

class TPolarBalloon {
public:
  // Resizes to the given counts, keeping every value whose indices remain in
  // range; new values are 0. Returns false, leaving the balloon unchanged,
  // when a count is negative, the size overflows or memory is short.
  bool Resize(int sets, int slices, int measures, int freqs);

  int NSets() const { return FSets; }
  int NSlices() const { return FSlices; }
  int NMeasures() const { return FMeasures; }
  int NFreqs() const { return FFreqs; }

  // One entry's values per frequency. Indices are checked (std::out_of_range).
  std::span<float> MagnitudePerFreq(int set, int slice, int measure);
  std::span<const float> MagnitudePerFreq(int set, int slice, int measure) const;
  std::span<float> PhasePerFreq(int set, int slice, int measure);
  std::span<const float> PhasePerFreq(int set, int slice, int measure) const;
  float& DegAzimuth(int set, int slice, int measure);
  float DegAzimuth(int set, int slice, int measure) const;
  float& DegElevation(int set, int slice, int measure);
  float DegElevation(int set, int slice, int measure) const;

  // Whole buffers in storage order, for fast readers; entry (s, e, a) starts
  // at EntryIndex(s, e, a) * NFreqs().
  std::span<const float> Magnitudes() const { return {FMag.get(), ValueCount()}; }
  std::span<const float> Phases() const { return {FPhase.get(), ValueCount()}; }
  size_t EntryIndex(int set, int slice, int measure) const;

private:
  struct FreeDeleter {
    size_t bytes;  // 0 in a default (empty) buffer
    void operator()(float* p) const;
  };
  using Buffer = std::unique_ptr<float[], FreeDeleter>;

  size_t EntryCount() const;
  size_t ValueCount() const { return EntryCount() * static_cast<size_t>(FFreqs); }
  static Buffer Allocate(size_t count);

  int FSets = 0;
  int FSlices = 0;
  int FMeasures = 0;
  int FFreqs = 0;
  Buffer FMag;
  Buffer FPhase;
  Buffer FDegAz;
  Buffer FDegEl;
  // Whether any value was handed out for writing: a model's loader sets
  // its counts one after another, and copying a balloon of zeros (hundreds
  // of megabytes at one degree) at each count is what loading cost.
  bool FWritable = false;
};

}  // namespace lumira
