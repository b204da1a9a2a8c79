// ColumnBand for one instruction set: this file is compiled once per
// version (LUMIRA_COLUMN_BAND_LEVEL names it; see src/engine/CMakeLists.txt).
// Fused multiply-adds are used where the instruction set has them.
//
// Two ways through the cells, the same arithmetic:
//  - along the cells, one band frequency at a time, written so that the
//    compiler vectorises it (each cell gathers its four balloon points);
//  - with AVX2 or AVX-512 and enough band frequencies, across the band
//    frequencies: a cell's balloon points are one contiguous block of eight
//    band frequencies each, so nothing is gathered; one cell (AVX2) or two
//    (AVX-512) fill a register, and eight cells are turned back into the
//    map's order in registers.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/column_band.h"

#include <bit>
#include <type_traits>

#if defined(__FMA__)
#include <immintrin.h>
#endif

#ifndef LUMIRA_COLUMN_BAND_LEVEL
#error "LUMIRA_COLUMN_BAND_LEVEL names the version this file is compiled as"
#endif
#define LUMIRA_COLUMN_BAND_NS_2(level) column_band_##level
#define LUMIRA_COLUMN_BAND_NS(level) LUMIRA_COLUMN_BAND_NS_2(level)

// The wide generic vectors below pass only between functions of this file,
// all inlined, so how they would be passed across a call does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace lumira::LUMIRA_COLUMN_BAND_NS(LUMIRA_COLUMN_BAND_LEVEL) {

namespace {

// One cell's values at a block of eight band frequencies (the generic
// vectors of the compiler: one register with AVX2, two without).
using TVec8 = float __attribute__((vector_size(32)));
using TInt8 = int32_t __attribute__((vector_size(32)));
using TDouble8 = double __attribute__((vector_size(64)));

// The lane arithmetic below reads the same for one float and for TVec8.
template <class T>
struct TLanes;
template <>
struct TLanes<float> {
  using Int = int32_t;
  static Int ToInt(float x) { return static_cast<int32_t>(x); }
};
template <>
struct TLanes<TVec8> {
  using Int = TInt8;
  static Int ToInt(TVec8 x) { return __builtin_convertvector(x, TInt8); }
};
template <class T>
inline T Splat(float v) {
  return T{} + v;
}

// Adding and subtracting 1.5 * 2^23 rounds a float to the nearest whole
// number (ties to even) under the default rounding mode, for |x| < 2^22;
// 1.5 * 2^52 does the same for doubles below 2^51.
constexpr float kRoundF = 12582912.0f;
constexpr double kRoundD = 6755399441055744.0;
template <class T>
inline T RoundF(T x) {
  return (x + kRoundF) - kRoundF;
}
// What an empty map cell holds.
constexpr float kEmptyCell = 1e-12f;
template <class T>
inline T RoundD(T x) {
  return (x + kRoundD) - kRoundD;
}

// a b + c, fused where the instruction set has it.
template <class T>
inline T MulAdd(T a, T b, T c) {
#if defined(__FMA__)
  if constexpr (std::is_same_v<T, float>) {
    return __builtin_fmaf(a, b, c);
  } else {
    return _mm256_fmadd_ps(a, b, c);
  }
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

template <class T, int N>
inline T Series(T x, const float (&c)[N]) {
  T p = Splat<T>(c[0]);
#pragma GCC unroll 8
  for (int i = 1; i < N; ++i) p = MulAdd(p, x, Splat<T>(c[i]));
  return p;
}

// The step along the shorter arc between two phases in turns: the
// difference less its nearest whole number of turns.
template <class T>
inline T ShortArc(T diff) {
  return diff - RoundF(diff);
}

// a + w (b - a) for magnitudes, and along the shorter arc for phases in
// turns (the result is not folded: only its fraction of a turn counts).
inline float Lerp(float a, float b, float w) { return MulAdd(w, b - a, a); }
inline float LerpTurns(float a, float b, float w) { return MulAdd(w, ShortArc(b - a), a); }

// e^x for the small negative exponents of air absorption. The argument is
// clamped to +-80 (far below a float's smallest normal result) so the
// exponent shift below can never overflow.
template <class T>
inline T ExpSmall(T x) {
  using Int = typename TLanes<T>::Int;
  x = x < Splat<T>(-80.0f) ? Splat<T>(-80.0f) : (x > Splat<T>(80.0f) ? Splat<T>(80.0f) : x);
  const T n = RoundF(x * kLog2E);
  const T r = MulAdd(n, Splat<T>(-kLn2Lo), MulAdd(n, Splat<T>(-kLn2Hi), x));
  const T p = Series(r, kExp);
  const Int e = TLanes<T>::ToInt(n);
  return std::bit_cast<T>(std::bit_cast<Int>(p) + e * (1 << 23));
}

// Sine and cosine of 2 pi x for |x| <= 1/2 turn: the quarter turn nearest x
// taken off, then series of the rest (at most 1/8 turn) within 1e-7.
template <class T>
inline void SinCosTurns(T x, T& s, T& c) {
  using Int = typename TLanes<T>::Int;
  const T q = RoundF(4.0f * x);
  const T a = MulAdd(q, Splat<T>(-0.25f), x) * kTwoPiF;
  const T a2 = a * a;
  const T sa = MulAdd(-a * a2, Series(a2, kSin), a);
  const T ca = Series(a2, kCos);
  const Int quadrant = TLanes<T>::ToInt(q) & 3;
  const auto odd = (quadrant & 1) != 0;
  const T s0 = odd ? ca : sa, c0 = odd ? sa : ca;
  // Sine negative in quadrants 2 and 3, cosine in 1 and 2.
  s = std::bit_cast<T>(std::bit_cast<Int>(s0) ^ ((quadrant & 2) << 30));
  c = std::bit_cast<T>(std::bit_cast<Int>(c0) ^ (((quadrant + 1) & 2) << 30));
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

#elif defined(__AVX2__)

// Across the band frequencies with AVX2: one cell's eight band frequencies
// per register, eight cells turned into the map's order at once. (Without
// AVX2 the shuffles cost more than the gathers they save.)

template <int... I>
inline TVec8 Pick(TVec8 a, TVec8 b) {
  return __builtin_shufflevector(a, b, I...);
}

// a + w (b - a) of two balloon blocks as stored (magnitude and turns
// interleaved), the turns along the shorter arc.
inline TVec8 LerpPairs(TVec8 a, TVec8 b, TVec8 w) {
  const TInt8 turnsLanes = {0, -1, 0, -1, 0, -1, 0, -1};
  const TVec8 d = b - a;
  return MulAdd(w, turnsLanes ? ShortArc(d) : d, a);
}

// Cell i's magnitudes and turns at the eight band frequencies of the block
// `b` starts at.
inline void CellBlock(const TColumnCells& c, const TMagTurns* b, int i, TVec8& mag, TVec8& turns) {
  const auto at = [b](int32_t offset, int half) {
    TVec8 v;
    std::memcpy(&v, b + offset + 4 * half, sizeof v);
    return v;
  };
  const TVec8 wa = Splat<TVec8>(c.WAz[i]), we = Splat<TVec8>(c.WEl[i]);
  TVec8 h[2];
  for (int half = 0; half < 2; ++half) {
    h[half] = LerpPairs(LerpPairs(at(c.P11[i], half), at(c.P21[i], half), wa),
                        LerpPairs(at(c.P12[i], half), at(c.P22[i], half), wa), we);
  }
  mag = Pick<0, 2, 4, 6, 8, 10, 12, 14>(h[0], h[1]);
  turns = Pick<1, 3, 5, 7, 9, 11, 13, 15>(h[0], h[1]);
}

// rows[c]: cell c at eight band frequencies. Adds band frequency k of the
// first `cells` cells to out + k * plane (to the empty value, not to what
// is there, when fromEmpty), for the first `count` band frequencies.
inline void AddColumns(const TVec8 (&rows)[8], int count, int cells, bool fromEmpty, float* out, size_t plane) {
  TVec8 t[8], u[8];
  for (int r = 0; r < 8; r += 2) {
    t[r] = Pick<0, 8, 1, 9, 4, 12, 5, 13>(rows[r], rows[r + 1]);
    t[r + 1] = Pick<2, 10, 3, 11, 6, 14, 7, 15>(rows[r], rows[r + 1]);
  }
  for (int r = 0; r < 8; r += 4) {
    u[r] = Pick<0, 1, 8, 9, 4, 5, 12, 13>(t[r], t[r + 2]);
    u[r + 1] = Pick<2, 3, 10, 11, 6, 7, 14, 15>(t[r], t[r + 2]);
    u[r + 2] = Pick<0, 1, 8, 9, 4, 5, 12, 13>(t[r + 1], t[r + 3]);
    u[r + 3] = Pick<2, 3, 10, 11, 6, 7, 14, 15>(t[r + 1], t[r + 3]);
  }
  TVec8 cols[8];
  for (int k = 0; k < 4; ++k) {
    cols[k] = Pick<0, 1, 2, 3, 8, 9, 10, 11>(u[k], u[k + 4]);
    cols[k + 4] = Pick<4, 5, 6, 7, 12, 13, 14, 15>(u[k], u[k + 4]);
  }
  for (int k = 0; k < count; ++k) {
    float* at = out + static_cast<size_t>(k) * plane;
    if (cells == 8) {
      TVec8 v = Splat<TVec8>(kEmptyCell);
      if (!fromEmpty) std::memcpy(&v, at, sizeof v);
      v += cols[k];
      std::memcpy(at, &v, sizeof v);
    } else {
      for (int c = 0; c < cells; ++c) at[c] = (fromEmpty ? kEmptyCell : at[c]) + cols[k][c];
    }
  }
}

template <bool RealPhase, bool AirLoss>
void AcrossBlock(const TColumnCells& c, const TMagTurns* b, const TBandLane* lanes, int count, float zeroPhase,
                 bool fromEmpty, float* re, float* im, size_t plane) {
  TVec8 dspMag{}, airCoef{}, dspTurns{}, axis{};
  TDouble8 turnsPerM{};
  for (int k = 0; k < count; ++k) {
    dspMag[k] = lanes[k].DspMag;
    airCoef[k] = lanes[k].AirCoef;
    dspTurns[k] = lanes[k].DspTurns;
    axis[k] = lanes[k].AxisTurns * zeroPhase;
    turnsPerM[k] = lanes[k].TurnsPerM;
  }
  for (int i0 = 0; i0 < c.N; i0 += 8) {
    const int cells = c.N - i0 < 8 ? c.N - i0 : 8;
    TVec8 rowsRe[8], rowsIm[8];
    for (int r = 0; r < 8; ++r) {
      // The last group repeats its last cell in the lanes it lacks.
      const int i = i0 + r < c.N ? i0 + r : c.N - 1;
      TVec8 mag, turns;
      CellBlock(c, b, i, mag, turns);
      TVec8 g = mag * dspMag * c.InvDist[i];
      if constexpr (AirLoss) g *= ExpSmall(airCoef * c.AirDist[i]);
      const TVec8 speaker = RealPhase ? turns * zeroPhase : axis;
      const TDouble8 travel = c.DistLess1[i] * turnsPerM;
      const TVec8 x = speaker + dspTurns - __builtin_convertvector(travel - RoundD(travel), TVec8);
      TVec8 s, co;
      SinCosTurns(x - RoundF(x), s, co);
      rowsRe[r] = g * co;
      rowsIm[r] = g * s;
    }
    AddColumns(rowsRe, count, cells, fromEmpty, re + i0, plane);
    AddColumns(rowsIm, count, cells, fromEmpty, im + i0, plane);
  }
}

#endif

#if defined(__AVX2__)
// Fewer band frequencies fill too few lanes: along the cells then.
constexpr int kAcrossFrom = 5;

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
#endif

template <bool RealPhase, bool AirLoss>
void AllBands(const TColumnCells& cells, const TSourceBands& bands, float zeroPhase, bool fromEmpty, float* re,
              float* im, size_t plane) {
#if defined(__AVX2__)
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
