// ColumnBand for one instruction set: this file is compiled once per
// version (LUMIRA_COLUMN_BAND_LEVEL names it; see src/engine/CMakeLists.txt).
// Fused multiply-adds are used where the instruction set has them.
//
// Two ways through the cells, the same arithmetic:
//  - along the cells, one band frequency at a time, written so that the
//    compiler vectorises it (each cell gathers its four balloon points);
//  - with AVX-512 and enough band frequencies, across the band frequencies:
//    a cell's balloon points are one contiguous block of eight band
//    frequencies each, so nothing is gathered; two cells fill a register,
//    and eight cells are turned back into the map's order in registers.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/column_band.h"

#if defined(__AVX512F__)
#include <immintrin.h>
#endif

#ifndef LUMIRA_COLUMN_BAND_LEVEL
#error "LUMIRA_COLUMN_BAND_LEVEL names the version this file is compiled as"
#endif
#define LUMIRA_COLUMN_BAND_NS_2(level) column_band_##level
#define LUMIRA_COLUMN_BAND_NS(level) LUMIRA_COLUMN_BAND_NS_2(level)

namespace lumira::LUMIRA_COLUMN_BAND_NS(LUMIRA_COLUMN_BAND_LEVEL) {

namespace {

// Adding and subtracting 1.5 * 2^23 rounds a float to the nearest whole
// number (ties to even) under the default rounding mode, for |x| < 2^22;
// 1.5 * 2^52 does the same for doubles below 2^51.
constexpr float kRoundF = 12582912.0f;
constexpr double kRoundD = 6755399441055744.0;
inline float RoundF(float x) { return (x + kRoundF) - kRoundF; }
// What an empty map cell holds.
constexpr float kEmptyCell = 1e-12f;
inline double RoundD(double x) { return (x + kRoundD) - kRoundD; }

inline float MulAdd(float a, float b, float c) {
#if defined(__FMA__)
  return __builtin_fmaf(a, b, c);
#else
  return a * b + c;
#endif
}

// Constants of the series below, shared by both ways through the cells.
constexpr float kLog2E = 1.44269504f, kLn2Hi = 0.693145752f, kLn2Lo = 1.42860677e-6f;
constexpr float kExp[] = {1.0f / 120.0f, 1.0f / 24.0f, 1.0f / 6.0f, 0.5f, 1.0f, 1.0f};
constexpr float kTwoPiF = 6.28318530717958647f;
constexpr float kSin[] = {-1.0f / 362880.0f, 1.0f / 5040.0f, -1.0f / 120.0f, 1.0f / 6.0f};
constexpr float kCos[] = {1.0f / 40320.0f, -1.0f / 720.0f, 1.0f / 24.0f, -0.5f, 1.0f};

// The step along the shorter arc between two phases in turns: the
// difference less its nearest whole number of turns.
inline float ShortArc(float diff) { return diff - RoundF(diff); }

// a + w (b - a) for magnitudes, and along the shorter arc for phases in
// turns (the result is not folded: only its fraction of a turn counts).
inline float Lerp(float a, float b, float w) { return MulAdd(w, b - a, a); }
inline float LerpTurns(float a, float b, float w) { return MulAdd(w, ShortArc(b - a), a); }

// e^x for the small negative exponents of air absorption. The argument is
// clamped to +-80 (far below a float's smallest normal result) so the
// exponent shift below can never overflow.
inline float ExpSmall(float x) {
  x = x < -80.0f ? -80.0f : (x > 80.0f ? 80.0f : x);
  const float n = RoundF(x * kLog2E);
  const float r = MulAdd(n, -kLn2Lo, MulAdd(n, -kLn2Hi, x));
  float p = kExp[0];
#pragma GCC unroll 8
  for (int i = 1; i < 6; ++i) p = MulAdd(p, r, kExp[i]);
  const int32_t e = static_cast<int32_t>(n);
  int32_t bits = 0;
  std::memcpy(&bits, &p, sizeof bits);
  bits += e * (1 << 23);
  float out = 0;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}

// Sine and cosine of 2 pi x for |x| <= 1/2 turn: the quarter turn nearest x
// taken off, then series of the rest (at most 1/8 turn) within 1e-7.
inline void SinCosTurns(float x, float& s, float& c) {
  const float q = RoundF(4.0f * x);
  const float a = MulAdd(q, -0.25f, x) * kTwoPiF;
  const float a2 = a * a;
  float sp = kSin[0];
#pragma GCC unroll 8
  for (int i = 1; i < 4; ++i) sp = MulAdd(sp, a2, kSin[i]);
  const float sa = MulAdd(-a * a2, sp, a);
  float cp = kCos[0];
#pragma GCC unroll 8
  for (int i = 1; i < 5; ++i) cp = MulAdd(cp, a2, kCos[i]);
  const float ca = cp;
  const int quadrant = static_cast<int>(q) & 3;
  s = quadrant == 0 ? sa : quadrant == 1 ? ca : quadrant == 2 ? -sa : -ca;
  c = quadrant == 0 ? ca : quadrant == 1 ? -sa : quadrant == 2 ? -ca : sa;
}

// The magnitude and the turns of a balloon value, read as one 64-bit value
// (gathering those is cheaper than gathering twice as many 32-bit ones).
struct TPoint {
  float Mag, Turns;
};
inline TPoint ReadPoint(const TMagTurns* __restrict b, int32_t at) {
  const TMagTurns v = b[at];
  return {MagOf(v), TurnsOf(v)};
}

// Along the cells: one band frequency (the balloon already offset to it),
// specialised on the two switches so that each version is one branch-free
// loop. The buffers are distinct; saying so lets it vectorise.
template <bool RealPhase, bool AirLoss>
void AlongCells(const TColumnCells& cells, const TMagTurns* __restrict b, const TBandLane& lane,
                float zeroPhase, float* __restrict re, float* __restrict im) {
  const int n = cells.N;
  const int32_t* __restrict p11 = cells.P11;
  const int32_t* __restrict p21 = cells.P21;
  const int32_t* __restrict p12 = cells.P12;
  const int32_t* __restrict p22 = cells.P22;
  const float* __restrict wAz = cells.WAz;
  const float* __restrict wEl = cells.WEl;
  const float* __restrict invDist = cells.InvDist;
  const float* __restrict airDist = cells.AirDist;
  const double* __restrict distLess1 = cells.DistLess1;
  const float axis = lane.AxisTurns * zeroPhase, dspMag = lane.DspMag, airCoef = lane.AirCoef;
  const float dspTurns = lane.DspTurns;
  const double turnsPerM = lane.TurnsPerM;
  for (int i = 0; i < n; ++i) {
    const TPoint v11 = ReadPoint(b, p11[i]), v21 = ReadPoint(b, p21[i]);
    const TPoint v12 = ReadPoint(b, p12[i]), v22 = ReadPoint(b, p22[i]);
    const float wa = wAz[i], we = wEl[i];
    const float m = Lerp(Lerp(v11.Mag, v21.Mag, wa), Lerp(v12.Mag, v22.Mag, wa), we);
    float g = m * dspMag * invDist[i];
    if constexpr (AirLoss) g *= ExpSmall(airCoef * airDist[i]);
    float speaker = axis;
    if constexpr (RealPhase) {
      const float j = LerpTurns(v11.Turns, v21.Turns, wa);
      const float p = LerpTurns(v12.Turns, v22.Turns, wa);
      speaker = LerpTurns(j, p, we) * zeroPhase;
    }
    // Whole turns off the distance's share in double, the rest in single.
    const double travel = distLess1[i] * turnsPerM;
    const float x = speaker + dspTurns - static_cast<float>(travel - RoundD(travel));
    float s = 0, c = 0;
    SinCosTurns(x - RoundF(x), s, c);
    re[i] = MulAdd(g, c, re[i]);
    im[i] = MulAdd(g, s, im[i]);
  }
}

template <bool RealPhase, bool AirLoss>
void AlongCellsAllBands(const TColumnCells& cells, const TSourceBands& bands, float zeroPhase, bool fromEmpty,
                        float* re, float* im, size_t plane) {
  for (int k = 0; k < bands.NFreqs; ++k) {
    float* __restrict kRe = re + static_cast<size_t>(k) * plane;
    float* __restrict kIm = im + static_cast<size_t>(k) * plane;
    if (fromEmpty) {
      for (int i = 0; i < cells.N; ++i) kRe[i] = kIm[i] = kEmptyCell;
    }
    AlongCells<RealPhase, AirLoss>(cells, bands.Balloon + k, bands.Lanes[k], zeroPhase, kRe, kIm);
  }
}

#if defined(__AVX512F__)

// Across the band frequencies, AVX-512. Registers hold two cells' values at
// one block of eight band frequencies: lanes 0-7 the first cell's, 8-15 the
// second's.

constexpr int kNearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
inline __m512 Round(__m512 x) { return _mm512_roundscale_ps(x, kNearest); }
inline __m512d Round(__m512d x) { return _mm512_roundscale_pd(x, kNearest); }

// Lanes 0-7 a, 8-15 b.
inline __m512 Halves(__m256 a, __m256 b) {
  return _mm512_castpd_ps(_mm512_insertf64x4(_mm512_castps_pd(_mm512_castps256_ps512(a)), _mm256_castps_pd(b), 1));
}
inline __m512 Halves(float a, float b) { return Halves(_mm256_set1_ps(a), _mm256_set1_ps(b)); }
inline __m256 LowHalf(__m512 v) { return _mm512_castps512_ps256(v); }
inline __m256 HighHalf(__m512 v) { return _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1)); }

inline __m512 Polynomial(__m512 x, const float* c, int n) {
  __m512 p = _mm512_set1_ps(c[0]);
  for (int i = 1; i < n; ++i) p = _mm512_fmadd_ps(p, x, _mm512_set1_ps(c[i]));
  return p;
}

// ExpSmall and SinCosTurns, lane by lane.
inline __m512 Exp(__m512 x) {
  x = _mm512_min_ps(_mm512_max_ps(x, _mm512_set1_ps(-80.0f)), _mm512_set1_ps(80.0f));
  const __m512 n = Round(_mm512_mul_ps(x, _mm512_set1_ps(kLog2E)));
  const __m512 r =
      _mm512_fmadd_ps(n, _mm512_set1_ps(-kLn2Lo), _mm512_fmadd_ps(n, _mm512_set1_ps(-kLn2Hi), x));
  const __m512 p = Polynomial(r, kExp, 6);
  const __m512i e = _mm512_slli_epi32(_mm512_cvtps_epi32(n), 23);
  return _mm512_castsi512_ps(_mm512_add_epi32(_mm512_castps_si512(p), e));
}

inline void SinCos(__m512 x, __m512& s, __m512& c) {
  const __m512 q = Round(_mm512_mul_ps(x, _mm512_set1_ps(4.0f)));
  const __m512 a = _mm512_mul_ps(_mm512_fmadd_ps(q, _mm512_set1_ps(-0.25f), x), _mm512_set1_ps(kTwoPiF));
  const __m512 a2 = _mm512_mul_ps(a, a);
  const __m512 sp = Polynomial(a2, kSin, 4);
  const __m512 sa = _mm512_fmadd_ps(_mm512_sub_ps(_mm512_setzero_ps(), _mm512_mul_ps(a, a2)), sp, a);
  const __m512 ca = Polynomial(a2, kCos, 5);
  const __m512i quadrant = _mm512_and_si512(_mm512_cvtps_epi32(q), _mm512_set1_epi32(3));
  const __mmask16 odd = _mm512_test_epi32_mask(quadrant, _mm512_set1_epi32(1));
  const __m512 s0 = _mm512_mask_blend_ps(odd, sa, ca);
  const __m512 c0 = _mm512_mask_blend_ps(odd, ca, sa);
  // Sine negative in quadrants 2 and 3, cosine in 1 and 2.
  const __m512i sinSign = _mm512_slli_epi32(_mm512_and_si512(quadrant, _mm512_set1_epi32(2)), 30);
  const __m512i cosSign = _mm512_slli_epi32(
      _mm512_and_si512(_mm512_add_epi32(quadrant, _mm512_set1_epi32(1)), _mm512_set1_epi32(2)), 30);
  s = _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(s0), sinSign));
  c = _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(c0), cosSign));
}

// Magnitudes in the even lanes, turns in the odd ones (as the balloon
// keeps them): a + w (b - a), the turns along the shorter arc.
constexpr __mmask16 kTurnsLanes = 0xAAAA;
inline __m512 LerpPairs(__m512 a, __m512 b, __m512 w) {
  __m512 d = _mm512_sub_ps(b, a);
  d = _mm512_mask_sub_ps(d, kTurnsLanes, d, Round(d));
  return _mm512_fmadd_ps(w, d, a);
}

// Cell i's magnitude and turns at the eight band frequencies of the block
// `b` starts at, interleaved.
inline __m512 CellBlock(const TColumnCells& c, const TMagTurns* b, int i) {
  const auto at = [b](int32_t offset) { return _mm512_loadu_ps(b + offset); };
  const __m512 wa = _mm512_set1_ps(c.WAz[i]), we = _mm512_set1_ps(c.WEl[i]);
  return LerpPairs(LerpPairs(at(c.P11[i]), at(c.P21[i]), wa), LerpPairs(at(c.P12[i]), at(c.P22[i]), wa), we);
}

// Index vectors of _mm512_permutex2var_ps (16 and up: the second source).
struct TIndex {
  alignas(64) int32_t v[16];
  __m512i Load() const { return _mm512_load_si512(v); }
};
constexpr TIndex Interleaved(int parity) {
  TIndex t{};
  for (int l = 0; l < 16; ++l) t.v[l] = (l < 8 ? 0 : 16) + 2 * (l % 8) + parity;
  return t;
}
// Eight cells' rows (two per register, eight band frequencies each) into
// columns: first cells 0-3 at band frequencies 4h..4h+3 (lane 4k + c), then
// two band frequencies per register (lane 8k + c).
constexpr TIndex FourCells(int h) {
  TIndex t{};
  for (int l = 0; l < 16; ++l) {
    const int k = 4 * h + l / 4, c = l % 4;
    t.v[l] = (c >= 2 ? 16 : 0) + (c % 2) * 8 + k;
  }
  return t;
}
constexpr TIndex EightCells(int q) {
  TIndex t{};
  for (int l = 0; l < 16; ++l) {
    const int k = (2 * q + l / 8) % 4, c = l % 8;
    t.v[l] = (c >= 4 ? 16 : 0) + 4 * k + c % 4;
  }
  return t;
}
constexpr TIndex kEven = Interleaved(0), kOdd = Interleaved(1);
constexpr TIndex kFour[2] = {FourCells(0), FourCells(1)};
constexpr TIndex kEight[2] = {EightCells(0), EightCells(1)};

// rows[r]: cells 2r and 2r+1 at eight band frequencies. Adds band frequency
// k of the first `cells` of the eight cells to out + k * plane (to the empty
// value, not to what is there, when fromEmpty), for the first `count` band
// frequencies.
inline void AddColumns(const __m512 rows[4], int count, int cells, bool fromEmpty, float* out, size_t plane) {
  const __m512 lo01 = _mm512_permutex2var_ps(rows[0], kFour[0].Load(), rows[1]);
  const __m512 hi01 = _mm512_permutex2var_ps(rows[0], kFour[1].Load(), rows[1]);
  const __m512 lo23 = _mm512_permutex2var_ps(rows[2], kFour[0].Load(), rows[3]);
  const __m512 hi23 = _mm512_permutex2var_ps(rows[2], kFour[1].Load(), rows[3]);
  const __m512 cols[4] = {_mm512_permutex2var_ps(lo01, kEight[0].Load(), lo23),
                          _mm512_permutex2var_ps(lo01, kEight[1].Load(), lo23),
                          _mm512_permutex2var_ps(hi01, kEight[0].Load(), hi23),
                          _mm512_permutex2var_ps(hi01, kEight[1].Load(), hi23)};
  alignas(32) static constexpr int32_t kFirst[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirst + 8 - cells));
  const __m256 empty = _mm256_set1_ps(kEmptyCell);
  for (int k = 0; k < count; ++k) {
    float* at = out + static_cast<size_t>(k) * plane;
    const __m256 v = k % 2 == 0 ? LowHalf(cols[k / 2]) : HighHalf(cols[k / 2]);
    if (cells == 8) {
      _mm256_storeu_ps(at, _mm256_add_ps(fromEmpty ? empty : _mm256_loadu_ps(at), v));
    } else {
      _mm256_maskstore_ps(at, mask, _mm256_add_ps(fromEmpty ? empty : _mm256_maskload_ps(at, mask), v));
    }
  }
}

// One block of eight band frequencies of the source (`count` of them in
// use) for the cells in groups of eight (the last group repeats its last
// cell in the lanes it lacks, which are not stored).
template <bool RealPhase, bool AirLoss>
void AcrossBlock(const TColumnCells& c, const TMagTurns* b, const TBandLane* lanes, int count, float zeroPhase,
                 bool fromEmpty, float* re, float* im, size_t plane) {
  alignas(64) float dspMag[16] = {}, airCoef[16] = {}, dspTurns[16] = {}, axis[16] = {};
  alignas(64) double turnsPerM[8] = {};
  for (int k = 0; k < count; ++k) {
    for (int h : {0, 8}) {
      dspMag[h + k] = lanes[k].DspMag;
      airCoef[h + k] = lanes[k].AirCoef;
      dspTurns[h + k] = lanes[k].DspTurns;
      axis[h + k] = lanes[k].AxisTurns * zeroPhase;
    }
    turnsPerM[k] = lanes[k].TurnsPerM;
  }
  const __m512 vDspMag = _mm512_load_ps(dspMag), vAirCoef = _mm512_load_ps(airCoef);
  const __m512 vDspTurns = _mm512_load_ps(dspTurns), vAxis = _mm512_load_ps(axis);
  const __m512 vZero = _mm512_set1_ps(zeroPhase);
  const __m512d vTurnsPerM = _mm512_load_pd(turnsPerM);
  const __m512i even = kEven.Load(), odd = kOdd.Load();
  const auto fraction = [&](int i) {
    const __m512d t = _mm512_mul_pd(_mm512_set1_pd(c.DistLess1[i]), vTurnsPerM);
    return _mm512_cvtpd_ps(_mm512_sub_pd(t, Round(t)));
  };
  for (int i0 = 0; i0 < c.N; i0 += 8) {
    const int cells = c.N - i0 < 8 ? c.N - i0 : 8;
    __m512 rowsRe[4], rowsIm[4];
    for (int r = 0; r < 4; ++r) {
      const int i = i0 + 2 * r < c.N ? i0 + 2 * r : c.N - 1;
      const int j = i0 + 2 * r + 1 < c.N ? i0 + 2 * r + 1 : c.N - 1;
      const __m512 p0 = CellBlock(c, b, i), p1 = CellBlock(c, b, j);
      const __m512 mag = _mm512_permutex2var_ps(p0, even, p1);
      __m512 g = _mm512_mul_ps(_mm512_mul_ps(mag, vDspMag), Halves(c.InvDist[i], c.InvDist[j]));
      if constexpr (AirLoss) {
        g = _mm512_mul_ps(g, Exp(_mm512_mul_ps(vAirCoef, Halves(c.AirDist[i], c.AirDist[j]))));
      }
      __m512 speaker = vAxis;
      if constexpr (RealPhase) speaker = _mm512_mul_ps(_mm512_permutex2var_ps(p0, odd, p1), vZero);
      __m512 x = _mm512_sub_ps(_mm512_add_ps(speaker, vDspTurns), Halves(fraction(i), fraction(j)));
      x = _mm512_sub_ps(x, Round(x));
      __m512 s, co;
      SinCos(x, s, co);
      rowsRe[r] = _mm512_mul_ps(g, co);
      rowsIm[r] = _mm512_mul_ps(g, s);
    }
    AddColumns(rowsRe, count, cells, fromEmpty, re + i0, plane);
    AddColumns(rowsIm, count, cells, fromEmpty, im + i0, plane);
  }
}

template <bool RealPhase, bool AirLoss>
void AcrossBands(const TColumnCells& cells, const TSourceBands& bands, float zeroPhase, bool fromEmpty, float* re,
                 float* im, size_t plane) {
  for (int k0 = 0; k0 < bands.NFreqs; k0 += kBandBlock) {
    const int count = bands.NFreqs - k0 < kBandBlock ? bands.NFreqs - k0 : kBandBlock;
    const size_t at = static_cast<size_t>(k0) * plane;
    AcrossBlock<RealPhase, AirLoss>(cells, bands.Balloon + k0, bands.Lanes + k0, count, zeroPhase, fromEmpty,
                                    re + at, im + at, plane);
  }
}

// Fewer band frequencies fill too few lanes: along the cells then.
constexpr int kAcrossFrom = 5;

#endif

template <bool RealPhase, bool AirLoss>
void AllBands(const TColumnCells& cells, const TSourceBands& bands, float zeroPhase, bool fromEmpty, float* re,
              float* im, size_t plane) {
#if defined(__AVX512F__)
  if (bands.NFreqs >= kAcrossFrom) {
    AcrossBands<RealPhase, AirLoss>(cells, bands, zeroPhase, fromEmpty, re, im, plane);
    return;
  }
#endif
  AlongCellsAllBands<RealPhase, AirLoss>(cells, bands, zeroPhase, fromEmpty, re, im, plane);
}

}  // namespace

void ColumnBand(const TColumnCells& cells, const TSourceBands& bands, const TCellSwitches& sw, bool fromEmpty,
                float* re, float* im, size_t plane) {
  if (cells.N <= 0) return;
  const float z = sw.ZeroPhase;
  if (sw.UseRealPhase) {
    sw.AirLoss ? AllBands<true, true>(cells, bands, z, fromEmpty, re, im, plane)
               : AllBands<true, false>(cells, bands, z, fromEmpty, re, im, plane);
  } else {
    sw.AirLoss ? AllBands<false, true>(cells, bands, z, fromEmpty, re, im, plane)
               : AllBands<false, false>(cells, bands, z, fromEmpty, re, im, plane);
  }
}

}  // namespace lumira::LUMIRA_COLUMN_BAND_NS(LUMIRA_COLUMN_BAND_LEVEL)
