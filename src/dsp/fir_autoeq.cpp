// Automatic equalisation of the FIR target against a linked measurement.
#include <algorithm>
#include <cmath>

#include "dsp/fir.h"
#include "dsp/measure_system.h"
#include "dsp/sos.h"

namespace lumira {

namespace {
// Largest PEQ correction accepted: FindMaxDeviation skips deviations beyond 15 dB either way
// rather than clipping them, so a deep notch gets no point.
constexpr double kMaxMgDeviation = 15.0;

// A grid frequency and the signed target-minus-current difference there; a zero value means
// nothing usable was found.
struct Deviation {
  int frequency = 0;
  double value = 0.0;
};

// Adds b into a, or subtracts it with sign -1; only the shorter length is touched, so a longer a
// keeps its tail.
void Add(std::vector<double>& a, const std::vector<double>& b, double sign = 1.0) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) a[i] += sign * b[i];
}
}  // namespace

// ph is scratch shared by both calls; only the dB magnitudes reach the caller.
void TFIR::XoverResponses(std::vector<double>& hp, std::vector<double>& lp) const {
  std::vector<double> ph;
  XoverHpMg.CalcResponse(hp, ph);
  XoverLpMg.CalcResponse(lp, ph);
}

// Narrows the fitting band to where the active crossovers are at or above FInfluenceMgLevel: from
// one point below the high-pass cut it walks down while the high-pass still reaches the level, and
// from one point above the low-pass cut it walks up likewise. With the level at -12 dB the band
// starts at the first point below the cut where the high-pass is more than 12 dB down. Inactive
// crossovers, or an empty grid, leave the full range of the DSP space.
void TFIR::CalcAutoEqRange() {
  XoverHpMg.CalcXover();
  XoverLpMg.CalcXover();
  std::vector<double> hp, lp;
  XoverResponses(hp, lp);
  const auto& freq = FDSPSpace->FreqDraw();
  const int n = static_cast<int>(std::min({freq.size(), hp.size(), lp.size()}));
  FAEQFreqMin = FDSPSpace->FrequencyMinValue();
  FAEQFreqMax = FDSPSpace->FrequencyMaxValue();
  if (n == 0) return;
  if (XoverHpMg.Active) {
    int i = std::min(FDSPSpace->FreqToPoint(XoverHpMg.FrequencyCut()) - 1, n - 1);
    while (i > 0 && hp[static_cast<std::size_t>(i)] >= FInfluenceMgLevel) --i;
    FAEQFreqMin = freq[static_cast<std::size_t>(std::max(i, 0))];
  }
  if (XoverLpMg.Active) {
    int i = std::max(FDSPSpace->FreqToPoint(XoverLpMg.FrequencyCut()) + 1, 0);
    while (i < n - 1 && lp[static_cast<std::size_t>(i)] >= FInfluenceMgLevel) ++i;
    FAEQFreqMax = freq[static_cast<std::size_t>(std::min(i, n - 1))];
  }
}

// Mean of the response minus both crossover curves over [FAEQFreqMin, FAEQFreqMax]; three points
// reading 2, 4 and 6 dB over flat crossovers give 4. It reads the band, so CalcAutoEqRange must
// run first.
void TFIR::CalcAutoEqLevel(std::span<const double> response) {
  std::vector<double> hp, lp;
  XoverResponses(hp, lp);
  const auto& freq = FDSPSpace->FreqDraw();
  const int n = static_cast<int>(std::min({freq.size(), hp.size(), lp.size(), response.size()}));
  if (n == 0) return;
  int first = std::clamp(FDSPSpace->FreqToPoint(FAEQFreqMin), 0, n - 1);
  int last = std::clamp(FDSPSpace->FreqToPoint(FAEQFreqMax), 0, n - 1);
  // With no crossover on that edge, the band is trimmed to where the response itself reaches the
  // influence level.
  if (!XoverHpMg.Active)
    while (first < last && response[static_cast<std::size_t>(first)] < FInfluenceMgLevel) ++first;
  if (!XoverLpMg.Active)
    while (last > first && response[static_cast<std::size_t>(last)] < FInfluenceMgLevel) --last;
  double sum = 0.0;
  for (int i = first; i <= last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    sum += response[k] - hp[k] - lp[k];
  }
  FAEQLevelAverage = sum / (last - first + 1);
}

// Sum of squared dB differences, counted only at frequencies inside the current band, so it
// depends on the last CalcAutoEqRange.
double TFIR::AutoEqError(std::span<const double> a, std::span<const double> b) const {
  const auto& freq = FDSPSpace->FreqDraw();
  const std::size_t n = std::min({freq.size(), a.size(), b.size()});
  double error = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    if (freq[i] >= FAEQFreqMin && freq[i] <= FAEQFreqMax) error += (a[i] - b[i]) * (a[i] - b[i]);
  return error;
}

// Moving average into FAEQSMA with a window of smooth percent of the grid, capped at 100: for n =
// 1000 and smooth = 15 the window is 150 points, so point 500 averages points 425 to 575. Bounds
// are clamped to [1, n - 2]. Zero or less just copies; without a measurement FAEQSMA is untouched.
void TFIR::SmoothResponse(double smooth, std::span<const double> responseMg) {
  if (MeasureData == nullptr) return;
  smooth = std::min(smooth, 100.0);
  const int n = static_cast<int>(std::min<std::size_t>(FDSPSpace->NRealFreqPoints(), responseMg.size()));
  FAEQSMA.assign(responseMg.begin(), responseMg.begin() + n);
  if (smooth <= 0.0) return;
  const double w = std::nearbyint(n * smooth / 100.0);
  for (int i = 0; i < n; ++i) {
    const int from = std::max(static_cast<int>(std::nearbyint(i - w / 2.0)), 1);
    const int to = std::min(static_cast<int>(std::nearbyint(i + w / 2.0)), n - 2);
    double sum = 0.0;
    int count = 0;
    for (int k = from; k <= to; ++k, ++count) sum += responseMg[static_cast<std::size_t>(k)];
    if (count > 0) FAEQSMA[static_cast<std::size_t>(i)] = sum / count;
  }
}

void TFIR::CalcPhPointsResponse(std::vector<double>& out) const {
  const auto& z = FDSPSpace->Hwz();
  out.assign(z.size(), 0.0);
  for (std::size_t i = 0; i < z.size(); ++i) {
    double product = 1.0;
    for (const auto& p : PhasePoints)
      if (p->SOS().Active) product *= ComplexAbs(SosResponseAt(p->SOS().Coefs(), z[i]));
    // 15 dB of section gain stand for 180 degrees.
    const double v = 20.0 * std::log10(std::max(product, 1e-11)) * 12.0;
    out[i] = std::fabs(v) < 0.001 ? 0.0 : v;
  }
}

namespace {
// Returns the largest deviation in [fMin, fMax] at or above threshold that does not exceed limit;
// ties keep the earlier grid point.
Deviation FindMaxDeviation(const std::vector<int>& freq, std::span<const double> current,
                           std::span<const double> target, int fMin, int fMax, int threshold,
                           double limit) {
  Deviation best;
  const std::size_t n = std::min({freq.size(), current.size(), target.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (freq[i] < fMin || freq[i] > fMax || freq[i] < threshold) continue;
    const double d = target[i] - current[i];
    if (std::fabs(d) > limit) continue;
    if (std::fabs(d) > std::fabs(best.value)) best = {freq[i], d};
  }
  return best;
}
}  // namespace

// First, over a -12 dB band and a 15 % smoothed measurement, each active crossover tries orders 2,
// 4, 6 and 8 against the crossover sum. Then, over a -20 dB band, each free PEQ slot up to
// useNPoints is set at the largest remaining deviation of the 1 % smoothed curve, with that
// deviation as gain and a searched Q.
void TFIR::AutoEqMg(int useNPoints) {
  if (MeasureData == nullptr || useNPoints <= 0) return;
  const auto& measured = MeasureData->FResponseMg();
  FEqMgPoints = std::min(PeqMg.NPeqs(), useNPoints);
  const auto target = [&] {
    std::vector<double> hp, lp;
    XoverResponses(hp, lp);
    Add(hp, lp);
    return hp;
  };
  std::vector<double> goal = target();
  FInfluenceMgLevel = -12.0;
  CalcAutoEqRange();
  SmoothResponse(15.0, measured);
  CalcAutoEqLevel(FAEQSMA);
  for (TXoverIIR* x : {&XoverHpMg, &XoverLpMg}) {
    if (!x->Active) continue;
    const auto trialError = [&] {
      x->CalcXover();
      std::vector<double> r, ph;
      x->CalcResponse(r, ph);
      Add(r, measured);
      for (double& v : r) v -= FAEQLevelAverage;
      return AutoEqError(goal, r);
    };
    double best = trialError();
    int remembered = 4;
    for (int order : {2, 4, 6, 8}) {
      x->SetOrder(order);
      const double e = trialError();
      if (e <= best) {
        best = e;
        remembered = order;
      }
    }
    x->SetOrder(remembered);
    x->CalcXover();
  }
  FInfluenceMgLevel = -20.0;
  CalcAutoEqRange();
  // Rebuilt because the crossover orders may have changed.
  goal = target();
  // Current result: PEQ response plus crossover sum plus measurement, less the level average.
  const auto currentCurve = [&] {
    std::vector<double> eq, ph;
    PeqMg.CalcResponse(eq, ph);
    Add(eq, goal);
    Add(eq, measured);
    for (double& v : eq) v -= FAEQLevelAverage;
    return eq;
  };
  for (int i = 0; i < FEqMgPoints; ++i) {
    TSOS* s = PeqMg.Peq(i);
    // Slots already active keep their settings.
    if (s == nullptr || s->Active) continue;
    SmoothResponse(1.0, currentCurve());
    const Deviation dev = FindMaxDeviation(FDSPSpace->FreqDraw(), FAEQSMA, goal, FAEQFreqMin,
                                           FAEQFreqMax, FMinUsableFreq, kMaxMgDeviation);
    if (std::fabs(dev.value) < FCalMinMg || dev.value == 0.0) break;
    // Error without this point: a Q must match or beat it for the point to stay.
    double best = AutoEqError(goal, currentCurve());
    s->Active = true;
    s->FilterType = TPeqType::FPARAMETRICOQA;
    s->SetFrequency(dev.frequency);
    s->SetGain(dev.value);
    const auto tryQ = [&](double q) {
      s->SetQ(q);
      s->CalcFilter();
      return AutoEqError(goal, currentCurve());
    };
    int bestQ = 0;
    // Whole Q from 1 to 20 first, then tenths within one unit of the best; a best of 3 refines
    // over 2.0 to 4.0.
    for (int q = 1; q <= 20; ++q) {
      const double e = tryQ(q);
      if (e <= best) {
        best = e;
        bestQ = q;
      }
    }
    int bestJ = 0;
    for (int j = 10 * bestQ - 10; j <= 10 * bestQ + 10; ++j) {
      const double e = tryQ(j / 10.0);
      if (e <= best) {
        best = e;
        bestJ = j;
      }
    }
    // No Q beat the error without the point, so it is switched off again.
    if (bestJ == 0) {
      s->Active = false;
      s->SetQ(0.7);
    } else {
      s->SetQ(bestJ / 10.0);
    }
    s->CalcFilter();
  }
}

// Re-wraps the unrolled measured phase into (-180, 180] degrees. Each turn change above
// FMinUsableFreq gets two high-shelf points of +180 or -180 degrees there. Remaining free points
// become bells at the largest deviation from zero of the 1 % smoothed curve, with Q searched from
// 0.1 to 5.0.
void TFIR::AutoEqPh(int useNPoints) {
  if (MeasureData == nullptr || useNPoints <= 0) return;
  FEqPhPoints = std::min(FPhPoints, useNPoints);
  FInfluenceMgLevel = -20.0;
  CalcAutoEqRange();
  const auto& freq = FDSPSpace->FreqDraw();
  const auto& unrolled = MeasureData->FResponsePhDegreesUnRoll();
  const std::size_t n = std::min(freq.size(), unrolled.size());
  // Re-wrap the unrolled phase and note where the number of turns changes.
  std::vector<double> wrapped(n);
  std::vector<int> wraps;
  long long lastTurns = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = unrolled[i];
    // 200 degrees gives floor(-20/360) = -1 turn and wraps to -160; -190 gives one turn and wraps
    // to 170.
    const long long turns = std::isfinite(v) ? static_cast<long long>(std::floor((180.0 - v) / 360.0)) : 0;
    wrapped[i] = v + 360.0 * static_cast<double>(turns);
    // Positive frequency when the turn count rises, i.e. the phase has fallen through -180.
    if (i > 0 && turns != lastTurns && freq[i] > FMinUsableFreq) wraps.push_back(turns > lastTurns ? freq[i] : -freq[i]);
    lastTurns = turns;
  }
  int next = 0;
  for (int f : wraps) {
    const int af = std::abs(f);
    if (af < FMinUsableFreq || af > FAEQFreqMax) continue;
    // Each wrap needs two slots.
    if (next + 1 >= FEqPhPoints) break;
    for (int k = 0; k < 2; ++k) {
      TFrPhPoint* p = PhasePoints[static_cast<std::size_t>(next++)].get();
      p->SetActive(true);
      p->SetPointType(TPointFirType::zefptHighShelf);
      p->SetFrequency(af);
      p->SetDegrees(f > 0 ? 180.0 : -180.0);
      p->SetQ(1.0);
      p->CalcPoint();
    }
  }
  const std::vector<double> goal(n, 0.0);
  const auto currentCurve = [&] {
    std::vector<double> r;
    CalcPhPointsResponse(r);
    r.resize(n);
    Add(r, wrapped);
    return r;
  };
  for (int i = next; i < FEqPhPoints; ++i) {
    TFrPhPoint* p = PhasePoints[static_cast<std::size_t>(i)].get();
    if (p->Active()) continue;
    SmoothResponse(1.0, currentCurve());
    const Deviation dev = FindMaxDeviation(freq, FAEQSMA, goal, FAEQFreqMin, FAEQFreqMax,
                                           FMinUsablePhFreq, INFINITY);
    if (std::fabs(dev.value) < FCalMinPh || dev.value == 0.0) break;
    // Lets a rejected point go back to its former frequency.
    const int oldFrequency = p->Frequency();
    double best = AutoEqError(goal, currentCurve());
    p->SetActive(true);
    p->SetPointType(TPointFirType::zefptBell);
    p->SetFrequency(dev.frequency);
    p->SetDegrees(dev.value);
    int bestQ = 0;
    for (int q = 1; q <= 50; ++q) {
      p->SetQ(q / 10.0);
      p->CalcPoint();
      const double e = AutoEqError(goal, currentCurve());
      if (e <= best) {
        best = e;
        bestQ = q;
      }
    }
    if (bestQ == 0) {
      p->SetActive(false);
      p->SetDegrees(0.0);
      p->SetFrequency(oldFrequency);
      p->SetQ(0.7);
    } else {
      p->SetQ(bestQ / 10.0);
    }
    p->CalcPoint();
  }
}

// Returns the level average of the new FIR response plus the measurement over a band cut at the
// crossovers' -6 dB points; without a measurement the previous average is returned.
double TFIR::AutoEq(bool autoMg, bool autoPh, int useNPoints) {
  // Without a linked measurement there is nothing to equalise against.
  if (MeasureData == nullptr) return FAEQLevelAverage;
  CalcAutoEqRange();
  if (autoMg) AutoEqMg(useNPoints);
  if (autoPh) AutoEqPh(useNPoints);
  CalcFir(true, true);
  std::vector<double> response, ph;
  CalcResponse(response, ph);
  FInfluenceMgLevel = -6.0;
  CalcAutoEqRange();
  Add(response, MeasureData->ResponseMg);
  CalcAutoEqLevel(response);
  return FAEQLevelAverage;
}

}  // namespace lumira
