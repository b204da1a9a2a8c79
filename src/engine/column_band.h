#pragma once
// The innermost loop of a cabinet's map: its sources' pressure at every
// band frequency summed into the depth cells of a width column. It is compiled once
// per instruction set (plain, AVX2, AVX-512; the wide ones fuse
// multiply-adds, so each rounds a little differently, all well inside the
// map's tolerance) and the widest one the processor runs is used.
//
// Single precision throughout, the phase kept as a fraction of a turn,
// except the distance's share of the phase: whole turns are taken off it in
// double precision first, since at 20 kHz and 100 m it is thousands of turns.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace lumira {

// One balloon point at one band frequency: the linear magnitude in the low
// 32 bits, the phase in turns ([0, 1)) in the high 32 bits, both single
// precision, so that one load reads both.
using TMagTurns = uint64_t;
inline TMagTurns PackMagTurns(float mag, float turns) {
  uint32_t m = 0, t = 0;
  std::memcpy(&m, &mag, sizeof m);
  std::memcpy(&t, &turns, sizeof t);
  return static_cast<TMagTurns>(t) << 32 | m;
}
inline float MagOf(TMagTurns v) {
  const uint32_t bits = static_cast<uint32_t>(v);
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
inline float TurnsOf(TMagTurns v) { return MagOf(v >> 32); }

struct TCellSwitches {
  float ZeroPhase = 1;  // 0 ignores the speaker's own phase
  bool UseRealPhase = true;
  bool AirLoss = false;
};

// The cells of one depth column of a map seen from one source (the same at
// every band frequency): where each cell reads the band balloon (entry
// offsets, already times the balloon's stride), its weights between the
// balloon points (tenths over tenths per step), and its distance terms.
struct TColumnCells {
  int N = 0;
  const int32_t* P11 = nullptr;
  const int32_t* P21 = nullptr;
  const int32_t* P12 = nullptr;
  const int32_t* P22 = nullptr;
  const float* WAz = nullptr;
  const float* WEl = nullptr;
  const float* InvDist = nullptr;  // 1 / max(d, 1)
  const float* AirDist = nullptr;  // max(d, 1)
  const double* DistLess1 = nullptr;  // d - 1
  // d - 1 as two floats, hi + lo (hi the float nearest, lo the rest): the
  // wide versions' phase arithmetic is single precision throughout.
  const float* DistHi = nullptr;
  const float* DistLo = nullptr;
};

// One band frequency of a source: the on-axis phase and the source's
// constants at this frequency.
struct TBandLane {
  float AxisTurns = 0;
  float DspMag = 1;
  float AirCoef = 0;   // -alpha ln10 / 20, per metre
  float DspTurns = 0;  // the DSP phase in turns
  double TurnsPerM = 0;
};

// Whole blocks of band frequencies: the band balloon keeps this many values
// per entry, the unused ones zero, so that a block is read at once.
inline constexpr int kBandBlock = 8;

// Everything of one source the band loop reads: its band balloon (entry by
// entry, Stride values each, the band frequencies first) and its constants
// at each of the NFreqs band frequencies.
struct TSourceBands {
  const TMagTurns* Balloon = nullptr;
  int Stride = 0;
  int NFreqs = 0;
  const TBandLane* Lanes = nullptr;
};

// Sets the N cells of re and im at every band frequency to the empty map
// value 1e-12 plus the pressure of each source in turn (cells[j] and
// bands[j] one source's, all of the same N cells and band frequencies):
// band frequency k's cells start at re + k * plane. The wide versions sum
// the sources of a few cells in registers and store each value once.
void ColumnBand(std::span<const TColumnCells> cells, std::span<const TSourceBands> bands, const TCellSwitches& sw,
                float* re, float* im, size_t plane);

// The versions of ColumnBand, from the plainest up.
enum class TKernelLevel : uint8_t { Plain, Avx2, Avx512 };
const char* KernelLevelName(TKernelLevel level);
// The versions this processor runs.
std::vector<TKernelLevel> SupportedKernelLevels();
// The version in use: the widest the processor runs unless chosen (tests
// compare every version with the reference). Choosing one the processor
// does not run is ignored.
TKernelLevel ColumnBandLevel();
void SetColumnBandLevel(TKernelLevel level);

}  // namespace lumira
