// ColumnBand for one instruction set: this file is compiled once per
// version (LUMIRA_COLUMN_BAND_LEVEL names it; see src/engine/CMakeLists.txt).
// Fused multiply-adds are used where the instruction set has them.
//
// Two ways through the cells, each within the map's tolerance:
//  - along the cells, one band frequency at a time, written so that the
//    compiler vectorises it (each cell gathers its four balloon points);
//  - with AVX2 or AVX-512 and enough band frequencies, across the band
//    frequencies: a cell's balloon points are one contiguous block of eight
//    band frequencies each, so nothing is gathered; one cell (AVX2) or two
//    (AVX-512) fill a register, and eight cells are turned back into the
//    map's order. These take fewer instructions per value (see below).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/column_band.h"

#include <bit>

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

// The lane arithmetic along the cells is written once for a lane type
// (one float; the compiler vectorises the loop around it).
template <class T>
struct TLanes;
template <>
struct TLanes<float> {
  using Int = int32_t;
  static Int ToInt(float x) { return static_cast<int32_t>(x); }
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

#if defined(__AVX2__)

// The wide versions below rearrange the arithmetic for fewer instructions,
// within the same tolerance: the distance's turns in single precision split
// exactly (no double lanes), the quadrant of the sine and cosine applied as
// a turn by a whole number of quarter turns, and air absorption as a power
// of two.

// sin(2 pi r) / r and cos(2 pi r) for |r| <= 1/8 turn, and 2^r for
// |r| <= 1/2: polynomials in r^2 (in r for 2^r) fitted for the smallest
// largest error over those ranges (below 2e-9, 3e-8 and 3e-6 of the value,
// as good as their series one degree higher).
constexpr float kSinTurn[] = {-75.2401117f, 81.5881260f, -41.3416281f, 6.28318522f};
constexpr float kCosTurn[] = {-83.5926135f, 64.9212529f, -19.7391522f, 0.999999972f};
constexpr float kExp2[] = {9.57009667e-3f, 5.59178599e-2f, 2.40247450e-1f, 6.93121815e-1f, 0.999999261f};
// ExpSmall's clamp, in powers of two.
constexpr float kExp2Limit = 80.0f * kLog2E;

// The source's constants at one block of band frequencies, lane l holding
// band frequency bandOf(l) (zero past `count`): the DSP magnitude, the air
// absorption in powers of two per metre, the phase every cell starts from
// (the DSP's, plus the speaker's on-axis one when the balloon's phase is
// not used) and the turns per metre as two floats, hi + lo.
struct TBlockConstants {
  alignas(64) float DspMag[16] = {};
  alignas(64) float Air2[16] = {};
  alignas(64) float Base[16] = {};
  alignas(64) float TurnsHi[16] = {};
  alignas(64) float TurnsLo[16] = {};
};
template <bool RealPhase, class BandOf>
TBlockConstants BlockConstants(const TBandLane* lanes, int count, float zeroPhase, int nLanes, BandOf bandOf) {
  TBlockConstants b;
  for (int l = 0; l < nLanes; ++l) {
    const int k = bandOf(l);
    if (k >= count) continue;
    const TBandLane& lane = lanes[k];
    b.DspMag[l] = lane.DspMag;
    b.Air2[l] = lane.AirCoef * kLog2E;
    b.Base[l] = RealPhase ? lane.DspTurns : lane.DspTurns + lane.AxisTurns * zeroPhase;
    b.TurnsHi[l] = static_cast<float>(lane.TurnsPerM);
    b.TurnsLo[l] = static_cast<float>(lane.TurnsPerM - static_cast<double>(b.TurnsHi[l]));
  }
  return b;
}

#endif

#if defined(__AVX512F__)

// Across the band frequencies, AVX-512. Registers hold two neighbouring
// cells' values at one block of eight band frequencies, interleaved: lane
// 2k the first cell's at band frequency k, lane 2k + 1 the second's. A
// per-cell term of both cells is then one 64-bit load, broadcast, where
// cells side by side in halves would need two loads and a shuffle.

constexpr int kNearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
inline __m512 Round(__m512 x) { return _mm512_roundscale_ps(x, kNearest); }

// v[i] in the even lanes, v[i + 1] in the odd ones.
inline __m512 PairOf(const float* v, int i) {
  double two = 0;
  std::memcpy(&two, v + i, sizeof two);
  return _mm512_castpd_ps(_mm512_set1_pd(two));
}
inline __m256 LowHalf(__m512 v) { return _mm512_castps512_ps256(v); }
inline __m256 HighHalf(__m512 v) { return _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1)); }

inline __m512 Set16(float v) { return _mm512_set1_ps(v); }

// The long chains of dependent steps below (the power of two, the sine and
// cosine) are taken for R register rows at once, step by step: R chains
// side by side keep the units busy where one would leave them waiting on
// each step's latency. The arithmetic per lane is the same.
template <int R, class F>
inline void EachRow(F&& f) {
#pragma GCC unroll 8
  for (int u = 0; u < R; ++u) f(u);
}

template <int R, int N>
inline void Poly16(const __m512 (&x)[R], const float (&c)[N], __m512 (&p)[R]) {
  EachRow<R>([&](int u) { p[u] = Set16(c[0]); });
#pragma GCC unroll 8
  for (int i = 1; i < N; ++i) EachRow<R>([&](int u) { p[u] = _mm512_fmadd_ps(p[u], x[u], Set16(c[i])); });
}

// g times 2^x, x clamped as ExpSmall clamps; the power of two applied by
// scaling.
template <int R>
inline void ScaleByExp2(__m512 (&x)[R], __m512 (&g)[R]) {
  __m512 n[R], p[R];
  EachRow<R>([&](int u) {
    x[u] = _mm512_min_ps(_mm512_max_ps(x[u], Set16(-kExp2Limit)), Set16(kExp2Limit));
    n[u] = Round(x[u]);
    x[u] = _mm512_sub_ps(x[u], n[u]);
  });
  Poly16(x, kExp2, p);
  EachRow<R>([&](int u) { g[u] = _mm512_mul_ps(g[u], _mm512_scalef_ps(p[u], n[u])); });
}

// g cos(2 pi x) and g sin(2 pi x): the quarter turn nearest x taken off
// (rounded to a quarter in one step), the series of the rest, then turned
// by q quarter turns (q in -2..2, so cos(q/4 turn) = 1 - |q| and
// sin(q/4 turn) = q (2 - |q|), exact).
template <int R>
inline void GainSinCos(const __m512 (&g)[R], const __m512 (&x)[R], __m512 (&re)[R], __m512 (&im)[R]) {
  __m512 r[R], r2[R], s[R], c[R], q[R];
  EachRow<R>([&](int u) {
    const __m512 folded = _mm512_sub_ps(x[u], Round(x[u]));
    const __m512 quarter = _mm512_roundscale_ps(folded, (2 << 4) | kNearest);
    r[u] = _mm512_sub_ps(folded, quarter);
    q[u] = _mm512_mul_ps(quarter, Set16(4.0f));
    r2[u] = _mm512_mul_ps(r[u], r[u]);
  });
  Poly16(r2, kSinTurn, s);
  Poly16(r2, kCosTurn, c);
  EachRow<R>([&](int u) {
    s[u] = _mm512_mul_ps(r[u], s[u]);
    const __m512 cq = _mm512_sub_ps(Set16(1.0f), _mm512_abs_ps(q[u]));
    const __m512 gc = _mm512_mul_ps(g[u], cq), gs = _mm512_mul_ps(g[u], _mm512_fmadd_ps(q[u], cq, q[u]));
    re[u] = _mm512_fmsub_ps(gc, c[u], _mm512_mul_ps(gs, s[u]));
    im[u] = _mm512_fmadd_ps(gc, s[u], _mm512_mul_ps(gs, c[u]));
  });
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
// 128-bit quarters 2h and 2h + 1 of two registers, interleaved: a's, b's,
// a's next, b's next.
constexpr TIndex QuarterPairs(int h) {
  TIndex t{};
  for (int l = 0; l < 16; ++l) t.v[l] = (l / 4 % 2) * 16 + (2 * h + l / 8) * 4 + l % 4;
  return t;
}
constexpr TIndex kQuarters[2] = {QuarterPairs(0), QuarterPairs(1)};

// The pair's lanes of two cells' balloon blocks (magnitude and turns
// interleaved): the magnitudes, and the turns. Shuffles within 128 bits,
// cheaper than ones across the register.
constexpr __mmask16 kOddLanes = 0xAAAA, kEvenLanes = 0x5555;
inline __m512 PairMagnitudes(__m512 first, __m512 second) {
  return _mm512_mask_moveldup_ps(first, kOddLanes, second);
}
inline __m512 PairTurns(__m512 first, __m512 second) {
  return _mm512_mask_movehdup_ps(second, kEvenLanes, first);
}

inline __m512 UnpackLo64(__m512 a, __m512 b) {
  return _mm512_castpd_ps(_mm512_unpacklo_pd(_mm512_castps_pd(a), _mm512_castps_pd(b)));
}
inline __m512 UnpackHi64(__m512 a, __m512 b) {
  return _mm512_castpd_ps(_mm512_unpackhi_pd(_mm512_castps_pd(a), _mm512_castps_pd(b)));
}

// rows[r]: cells 2r and 2r+1 at eight band frequencies. Stores band
// frequency k of the first `cells` of the eight cells at out + k * plane,
// for the first `count` band frequencies.
inline void StoreColumns(const __m512 rows[4], int count, int cells, float* out, size_t plane) {
  // Within each 128-bit quarter q: band frequency 2q (lo) or 2q + 1 (hi)
  // of cells 0-3 (rows 0, 1) or 4-7 (rows 2, 3); then band frequencies
  // (0, 2), (4, 6) from the even ones and (1, 3), (5, 7) from the odd ones,
  // each one's eight cells in one half.
  const __m512 even03 = UnpackLo64(rows[0], rows[1]), odd03 = UnpackHi64(rows[0], rows[1]);
  const __m512 even47 = UnpackLo64(rows[2], rows[3]), odd47 = UnpackHi64(rows[2], rows[3]);
  const __m512 cols[2][2] = {{_mm512_permutex2var_ps(even03, kQuarters[0].Load(), even47),
                              _mm512_permutex2var_ps(even03, kQuarters[1].Load(), even47)},
                             {_mm512_permutex2var_ps(odd03, kQuarters[0].Load(), odd47),
                              _mm512_permutex2var_ps(odd03, kQuarters[1].Load(), odd47)}};
  alignas(32) static constexpr int32_t kFirst[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirst + 8 - cells));
  for (int k = 0; k < count; ++k) {
    float* at = out + static_cast<size_t>(k) * plane;
    const __m512 both = cols[k % 2][k / 4];
    const __m256 v = k / 2 % 2 == 0 ? LowHalf(both) : HighHalf(both);
    if (cells == 8) {
      _mm256_storeu_ps(at, v);
    } else {
      _mm256_maskstore_ps(at, mask, v);
    }
  }
}

// The source's constants at one block of band frequencies in the pair's
// lanes.
struct TPairConstants {
  __m512 DspMag, Air2, Base, TurnsHi, TurnsLo, Zero;
};

// The pressure of eight cells (i0 to i0 + 7, all present) at one block of
// band frequencies: rows r, cells i0 + 2r and i0 + 2r + 1.
template <bool RealPhase, bool AirLoss>
inline void GroupRows(const TColumnCells& c, const TMagTurns* b, const TPairConstants& k, int i0, __m512 (&re)[4],
                      __m512 (&im)[4]) {
  __m512 g[4], x[4], air[4];
  EachRow<4>([&](int r) {
    const int i = i0 + 2 * r;
    const __m512 p0 = CellBlock(c, b, i), p1 = CellBlock(c, b, i + 1);
    const __m512 mag = PairMagnitudes(p0, p1);
    g[r] = _mm512_mul_ps(_mm512_mul_ps(mag, k.DspMag), PairOf(c.InvDist, i));
    if constexpr (AirLoss) air[r] = _mm512_mul_ps(k.Air2, PairOf(c.AirDist, i));
    x[r] = k.Base;
    if constexpr (RealPhase) x[r] = _mm512_fmadd_ps(PairTurns(p0, p1), k.Zero, x[r]);
    // The distance's turns (see TravelTurns in the AVX2 version).
    const __m512 dHi = PairOf(c.DistHi, i), dLo = PairOf(c.DistLo, i);
    const __m512 p = _mm512_mul_ps(dHi, k.TurnsHi);
    const __m512 err = _mm512_fmsub_ps(dHi, k.TurnsHi, p);
    const __m512 small = _mm512_fmadd_ps(dHi, k.TurnsLo, _mm512_fmadd_ps(dLo, k.TurnsHi, err));
    x[r] = _mm512_sub_ps(x[r], _mm512_add_ps(_mm512_sub_ps(p, Round(p)), small));
  });
  if constexpr (AirLoss) ScaleByExp2(air, g);
  GainSinCos(g, x, re, im);
}

// The terms of the last cells of a column, fewer than eight, in a group of
// eight (the last cell repeated; its copies are not stored).
struct TTailGroup {
  int32_t P11[8], P21[8], P12[8], P22[8];
  float WAz[8], WEl[8], InvDist[8], AirDist[8], DistHi[8], DistLo[8];
  TColumnCells Cells;
  TTailGroup(const TColumnCells& c, int i0) {
    for (int l = 0; l < 8; ++l) {
      const int i = i0 + l < c.N ? i0 + l : c.N - 1;
      P11[l] = c.P11[i], P21[l] = c.P21[i], P12[l] = c.P12[i], P22[l] = c.P22[i];
      WAz[l] = c.WAz[i], WEl[l] = c.WEl[i], InvDist[l] = c.InvDist[i], AirDist[l] = c.AirDist[i];
      DistHi[l] = c.DistHi[i], DistLo[l] = c.DistLo[i];
    }
    Cells = {8, P11, P21, P12, P22, WAz, WEl, InvDist, AirDist, nullptr, DistHi, DistLo};
  }
  // Cells points into the group's own arrays.
  TTailGroup(const TTailGroup&) = delete;
  TTailGroup& operator=(const TTailGroup&) = delete;
};

// The sources' pressure summed over the sources in order, from the empty
// value: rowsOf(j, re, im) gives source j's rows.
template <class RowsOf>
inline void SumSources(int sources, RowsOf rowsOf, __m512 (&re)[4], __m512 (&im)[4]) {
  const __m512 empty = Set16(kEmptyCell);
  for (int j = 0; j < sources; ++j) {
    __m512 sourceRe[4], sourceIm[4];
    rowsOf(j, sourceRe, sourceIm);
    EachRow<4>([&](int r) {
      re[r] = _mm512_add_ps(j == 0 ? empty : re[r], sourceRe[r]);
      im[r] = _mm512_add_ps(j == 0 ? empty : im[r], sourceIm[r]);
    });
  }
}

// One block of eight band frequencies (`count` of them in use, from band
// frequency k0) of every source, for the cells in groups of eight: each
// group's sum over the sources is turned into the map's order and stored
// once.
template <bool RealPhase, bool AirLoss>
void AcrossBlock(std::span<const TColumnCells> c, std::span<const TSourceBands> bands, int k0, int count,
                 float zeroPhase, float* re, float* im, size_t plane) {
  const int sources = static_cast<int>(c.size());
  thread_local std::vector<TPairConstants> constants;
  constants.resize(c.size());
  for (size_t j = 0; j < c.size(); ++j) {
    const TBlockConstants bc =
        BlockConstants<RealPhase>(bands[j].Lanes + k0, count, zeroPhase, 16, [](int l) { return l / 2; });
    constants[j] = {_mm512_load_ps(bc.DspMag),  _mm512_load_ps(bc.Air2),    _mm512_load_ps(bc.Base),
                    _mm512_load_ps(bc.TurnsHi), _mm512_load_ps(bc.TurnsLo), Set16(zeroPhase)};
  }
  const TPairConstants* k = constants.data();
  const int n = c[0].N;
  __m512 rowsRe[4], rowsIm[4];
  int i0 = 0;
  for (; i0 + 8 <= n; i0 += 8) {
    SumSources(
        sources,
        [&](int j, __m512(&sourceRe)[4], __m512(&sourceIm)[4]) {
          GroupRows<RealPhase, AirLoss>(c[j], bands[j].Balloon + k0, k[j], i0, sourceRe, sourceIm);
        },
        rowsRe, rowsIm);
    StoreColumns(rowsRe, count, 8, re + i0, plane);
    StoreColumns(rowsIm, count, 8, im + i0, plane);
  }
  if (i0 < n) {
    SumSources(
        sources,
        [&](int j, __m512(&sourceRe)[4], __m512(&sourceIm)[4]) {
          const TTailGroup tail(c[j], i0);
          GroupRows<RealPhase, AirLoss>(tail.Cells, bands[j].Balloon + k0, k[j], 0, sourceRe, sourceIm);
        },
        rowsRe, rowsIm);
    StoreColumns(rowsRe, count, n - i0, re + i0, plane);
    StoreColumns(rowsIm, count, n - i0, im + i0, plane);
  }
}

#elif defined(__AVX2__)

// Across the band frequencies with AVX2: one cell's eight band frequencies
// per register, two cells per pass (each cell's chain of dependent steps is
// long; two side by side keep the units busy), eight cells turned into the
// map's order through a small buffer. (Without AVX2 the shuffles cost more
// than the gathers they save.)

constexpr int kNearestAvx2 = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
inline __m256 Round8(__m256 x) { return _mm256_round_ps(x, kNearestAvx2); }
inline __m256 Set8(float v) { return _mm256_set1_ps(v); }

// Reading a balloon block of four band frequencies pairs (magnitude, turns)
// apart with one shuffle per register puts band frequency kLaneBand[l] in
// lane l; the lane constants follow that order and the stores undo it.
constexpr int kLaneBand[8] = {0, 1, 4, 5, 2, 3, 6, 7};

template <int N>
inline __m256 Poly8(__m256 x, const float (&c)[N]) {
  __m256 p = Set8(c[0]);
#pragma GCC unroll 8
  for (int i = 1; i < N; ++i) p = _mm256_fmadd_ps(p, x, Set8(c[i]));
  return p;
}

inline __m256 Exp2(__m256 x) {
  x = _mm256_min_ps(_mm256_max_ps(x, Set8(-kExp2Limit)), Set8(kExp2Limit));
  const __m256 n = Round8(x);
  const __m256 p = Poly8(_mm256_sub_ps(x, n), kExp2);
  const __m256i e = _mm256_slli_epi32(_mm256_cvtps_epi32(n), 23);
  return _mm256_castsi256_ps(_mm256_add_epi32(_mm256_castps_si256(p), e));
}

inline __m256 LerpMag(__m256 a, __m256 b, __m256 w) { return _mm256_fmadd_ps(w, _mm256_sub_ps(b, a), a); }
inline __m256 LerpTurns8(__m256 a, __m256 b, __m256 w) {
  const __m256 d = _mm256_sub_ps(b, a);
  return _mm256_fmadd_ps(w, _mm256_sub_ps(d, Round8(d)), a);
}

// The source's constants at one block of band frequencies, in lane order.
struct TBlockLanes {
  __m256 DspMag, Air2, Base, TurnsHi, TurnsLo;
};
template <bool RealPhase>
TBlockLanes BlockLanes(const TBandLane* lanes, int count, float zeroPhase) {
  const TBlockConstants b =
      BlockConstants<RealPhase>(lanes, count, zeroPhase, 8, [](int l) { return kLaneBand[l]; });
  return {_mm256_load_ps(b.DspMag), _mm256_load_ps(b.Air2), _mm256_load_ps(b.Base), _mm256_load_ps(b.TurnsHi),
          _mm256_load_ps(b.TurnsLo)};
}

// The fraction of a turn of d turnsPerM for d = dHi + dLo (two floats) and
// turnsPerM = hi + lo: dHi hi split exactly into a float and its rounding
// error, whole turns off the float; the other products are small.
inline __m256 TravelTurns(float dHi, float dLo, const TBlockLanes& k) {
  const __m256 vHi = Set8(dHi);
  const __m256 p = _mm256_mul_ps(vHi, k.TurnsHi);
  const __m256 err = _mm256_fmsub_ps(vHi, k.TurnsHi, p);
  const __m256 small = _mm256_fmadd_ps(vHi, k.TurnsLo, _mm256_fmadd_ps(Set8(dLo), k.TurnsHi, err));
  return _mm256_add_ps(_mm256_sub_ps(p, Round8(p)), small);
}

// g cos(2 pi x) and g sin(2 pi x): the quarter turn q nearest x taken off,
// the series of the rest, then turned by q quarter turns (q in -2..2, so
// cos(q/4 turn) = 1 - |q| and sin(q/4 turn) = q (2 - |q|), exact).
inline void GainSinCos(__m256 g, __m256 x, __m256& re, __m256& im) {
  x = _mm256_sub_ps(x, Round8(x));
  const __m256 q = Round8(_mm256_mul_ps(x, Set8(4.0f)));
  const __m256 r = _mm256_fmadd_ps(q, Set8(-0.25f), x);
  const __m256 r2 = _mm256_mul_ps(r, r);
  const __m256 s = _mm256_mul_ps(r, Poly8(r2, kSinTurn));
  const __m256 c = Poly8(r2, kCosTurn);
  const __m256 cq = _mm256_sub_ps(Set8(1.0f), _mm256_andnot_ps(Set8(-0.0f), q));
  const __m256 gc = _mm256_mul_ps(g, cq), gs = _mm256_mul_ps(g, _mm256_fmadd_ps(q, cq, q));
  re = _mm256_fmsub_ps(gc, c, _mm256_mul_ps(gs, s));
  im = _mm256_fmadd_ps(gc, s, _mm256_mul_ps(gs, c));
}

// The pressure of two cells at a block of band frequencies (lane order),
// each step taken for both cells before the next: the two chains of
// dependent steps overlap.
template <bool RealPhase, bool AirLoss>
inline void CellPairPressure(const TColumnCells& c, const TMagTurns* b, const int (&cell)[2], const TBlockLanes& k,
                             float zeroPhase, __m256 (&re)[2], __m256 (&im)[2]) {
  __m256 g[2], x[2];
#pragma GCC unroll 2
  for (int u = 0; u < 2; ++u) {
    const int i = cell[u];
    __m256 mag[4], turns[4];
    const int32_t at[4] = {c.P11[i], c.P21[i], c.P12[i], c.P22[i]};
#pragma GCC unroll 4
    for (int p = 0; p < 4; ++p) {
      const float* v = reinterpret_cast<const float*>(b + at[p]);
      const __m256 lo = _mm256_loadu_ps(v), hi = _mm256_loadu_ps(v + 8);
      mag[p] = _mm256_shuffle_ps(lo, hi, 0x88);
      turns[p] = _mm256_shuffle_ps(lo, hi, 0xDD);
    }
    const __m256 wa = Set8(c.WAz[i]), we = Set8(c.WEl[i]);
    const __m256 m = LerpMag(LerpMag(mag[0], mag[1], wa), LerpMag(mag[2], mag[3], wa), we);
    g[u] = _mm256_mul_ps(_mm256_mul_ps(m, k.DspMag), Set8(c.InvDist[i]));
    x[u] = k.Base;
    if constexpr (RealPhase) {
      const __m256 t = LerpTurns8(LerpTurns8(turns[0], turns[1], wa), LerpTurns8(turns[2], turns[3], wa), we);
      x[u] = _mm256_fmadd_ps(t, Set8(zeroPhase), x[u]);
    }
  }
  if constexpr (AirLoss) {
#pragma GCC unroll 2
    for (int u = 0; u < 2; ++u) g[u] = _mm256_mul_ps(g[u], Exp2(_mm256_mul_ps(k.Air2, Set8(c.AirDist[cell[u]]))));
  }
#pragma GCC unroll 2
  for (int u = 0; u < 2; ++u) {
    x[u] = _mm256_sub_ps(x[u], TravelTurns(c.DistHi[cell[u]], c.DistLo[cell[u]], k));
  }
#pragma GCC unroll 2
  for (int u = 0; u < 2; ++u) GainSinCos(g[u], x[u], re[u], im[u]);
}

// rows[c]: cell c in lane order. Stores band frequency k of the first
// `cells` cells at out + k * plane, for the first `count` band frequencies.
inline void StoreColumns(const float (&rows)[8][8], int count, int cells, float* out, size_t plane) {
  // Rows 0-3 in the low halves, 4-7 in the high ones: a 4 x 4 transpose
  // within each half then gives whole columns.
  __m256 a[4], h[4];
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r < 4; ++r) {
      a[r] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(&rows[r][4 * half])),
                                  _mm_load_ps(&rows[r + 4][4 * half]), 1);
    }
    const __m256 t0 = _mm256_unpacklo_ps(a[0], a[1]), t1 = _mm256_unpackhi_ps(a[0], a[1]);
    const __m256 t2 = _mm256_unpacklo_ps(a[2], a[3]), t3 = _mm256_unpackhi_ps(a[2], a[3]);
    h[0] = _mm256_shuffle_ps(t0, t2, 0x44);
    h[1] = _mm256_shuffle_ps(t0, t2, 0xEE);
    h[2] = _mm256_shuffle_ps(t1, t3, 0x44);
    h[3] = _mm256_shuffle_ps(t1, t3, 0xEE);
    for (int l = 0; l < 4; ++l) {
      const int k = kLaneBand[4 * half + l];
      if (k >= count) continue;
      float* at = out + static_cast<size_t>(k) * plane;
      if (cells == 8) {
        _mm256_storeu_ps(at, h[l]);
      } else {
        alignas(32) float col[8];
        _mm256_store_ps(col, h[l]);
        for (int cell = 0; cell < cells; ++cell) at[cell] = col[cell];
      }
    }
  }
}

// One block of band frequencies of every source; each group of eight
// cells summed over the sources in order (from the empty value) in the
// rows, then turned into the map's order and stored once.
template <bool RealPhase, bool AirLoss>
void AcrossBlock(std::span<const TColumnCells> c, std::span<const TSourceBands> bands, int k0, int count,
                 float zeroPhase, float* re, float* im, size_t plane) {
  thread_local std::vector<TBlockLanes> constants;
  constants.resize(c.size());
  for (size_t j = 0; j < c.size(); ++j) constants[j] = BlockLanes<RealPhase>(bands[j].Lanes + k0, count, zeroPhase);
  const int n = c[0].N;
  alignas(32) float rowsRe[8][8], rowsIm[8][8];
  for (int i0 = 0; i0 < n; i0 += 8) {
    const int cells = n - i0 < 8 ? n - i0 : 8;
    for (size_t j = 0; j < c.size(); ++j) {
      for (int r = 0; r < 8; r += 2) {
        // The last group repeats its last cell in the lanes it lacks.
        const int cell[2] = {i0 + r < n ? i0 + r : n - 1, i0 + r + 1 < n ? i0 + r + 1 : n - 1};
        __m256 pairRe[2], pairIm[2];
        CellPairPressure<RealPhase, AirLoss>(c[j], bands[j].Balloon + k0, cell, constants[j], zeroPhase, pairRe,
                                             pairIm);
        for (int u = 0; u < 2; ++u) {
          float* rowRe = rowsRe[r + u];
          float* rowIm = rowsIm[r + u];
          _mm256_store_ps(rowRe, _mm256_add_ps(j == 0 ? Set8(kEmptyCell) : _mm256_load_ps(rowRe), pairRe[u]));
          _mm256_store_ps(rowIm, _mm256_add_ps(j == 0 ? Set8(kEmptyCell) : _mm256_load_ps(rowIm), pairIm[u]));
        }
      }
    }
    StoreColumns(rowsRe, count, cells, re + i0, plane);
    StoreColumns(rowsIm, count, cells, im + i0, plane);
  }
}

#endif

#if defined(__AVX2__)
// Fewer band frequencies fill too few lanes: along the cells then.
constexpr int kAcrossFrom = 5;

template <bool RealPhase, bool AirLoss>
void AcrossBands(std::span<const TColumnCells> cells, std::span<const TSourceBands> bands, float zeroPhase,
                 float* re, float* im, size_t plane) {
  const int nFreqs = bands[0].NFreqs;
  for (int k0 = 0; k0 < nFreqs; k0 += kBandBlock) {
    const int count = nFreqs - k0 < kBandBlock ? nFreqs - k0 : kBandBlock;
    const size_t at = static_cast<size_t>(k0) * plane;
    AcrossBlock<RealPhase, AirLoss>(cells, bands, k0, count, zeroPhase, re + at, im + at, plane);
  }
}
#endif

template <bool RealPhase, bool AirLoss>
void AllBands(std::span<const TColumnCells> cells, std::span<const TSourceBands> bands, float zeroPhase, float* re,
              float* im, size_t plane) {
#if defined(__AVX2__)
  if (bands[0].NFreqs >= kAcrossFrom) {
    AcrossBands<RealPhase, AirLoss>(cells, bands, zeroPhase, re, im, plane);
    return;
  }
#endif
  for (size_t j = 0; j < cells.size(); ++j) {
    AlongCellsAllBands<RealPhase, AirLoss>(cells[j], bands[j], zeroPhase, j == 0, re, im, plane);
  }
}

}  // namespace

void ColumnBand(std::span<const TColumnCells> cells, std::span<const TSourceBands> bands, const TCellSwitches& sw,
                float* re, float* im, size_t plane) {
  if (cells.empty() || cells.size() != bands.size() || cells[0].N <= 0) return;
  const float z = sw.ZeroPhase;
  if (sw.UseRealPhase) {
    sw.AirLoss ? AllBands<true, true>(cells, bands, z, re, im, plane)
               : AllBands<true, false>(cells, bands, z, re, im, plane);
  } else {
    sw.AirLoss ? AllBands<false, true>(cells, bands, z, re, im, plane)
               : AllBands<false, false>(cells, bands, z, re, im, plane);
  }
}

}  // namespace lumira::LUMIRA_COLUMN_BAND_NS(LUMIRA_COLUMN_BAND_LEVEL)
