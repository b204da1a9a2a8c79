/*
 * Computes a cascade's response on a grid's Hwz points, either as summed dB and phase or as a
 * complex product. Both functions copy every section's coefficients once, then evaluate each grid
 * point on its own through ParallelFor, which the grid can switch off; each point writes only its
 * own slot of the output vectors.
 */
#include "dsp/section_sum.h"

#include <cmath>

#include "dsp/dsp_space.h"
#include "dsp/sos.h"
#include "platform/parallel.h"

namespace lumira {

namespace {

constexpr double kZeroDbThreshold = 0.001;
constexpr double kSilentMagnitude = 1e-11;

// Values within 0.001 dB of zero become exactly 0: 0.0005 gives 0, while -0.002 stays -0.002.
double Threshold(double dB) { return std::fabs(dB) < kZeroDbThreshold ? 0.0 : dB; }

// The sections' coefficients, gathered once before the per-frequency loop.
std::vector<SosCoefs> CoefsOf(std::span<const TSOS* const> sections) {
  std::vector<SosCoefs> coefs;
  coefs.reserve(sections.size());
  for (const TSOS* s : sections) coefs.push_back(s->Coefs());
  return coefs;
}

}  // namespace

double SectionDecibels(Complex h) {
  double m = ComplexAbs(h);
  // A zero magnitude would make log10 infinite, so it becomes 1e-11, which gives -220 dB. A
  // magnitude of 0.5 gives about -6.02 dB.
  if (m == 0.0) m = kSilentMagnitude;
  return 20.0 * std::log10(m);
}

void SumSectionResponses(std::span<const TSOS* const> sections, const TDSPSpace& space,
                         bool thresholdSum, std::vector<double>& dB, std::vector<double>& phase) {
  const auto& hwz = space.Hwz();
  const int n = static_cast<int>(hwz.size());
  dB.assign(hwz.size(), 0.0);
  phase.assign(hwz.size(), 0.0);
  const std::vector<SosCoefs> coefs = CoefsOf(sections);
  ParallelFor(
      0, n - 1,
      [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        double sumDb = 0.0;
        double sumPh = 0.0;
        for (const SosCoefs& c : coefs) {
          const Complex h = SosResponseAt(c, hwz[at]);
          const double d = SectionDecibels(h);
          // The two modes differ. With sections of 0.002 and -0.0015 dB, the running sum ends at
          // 0.0005 and is written as 0. Per-section thresholding keeps both values and ends at
          // 0.0005.
          sumDb = thresholdSum ? Threshold(sumDb + d) : sumDb + Threshold(d);
          sumPh += ComplexPhase(h.Re, h.Im);
        }
        dB[at] = sumDb;
        phase[at] = sumPh;
      },
      space.UseParallelFor());
}

void MultiplySectionResponses(std::span<const TSOS* const> sections, const TDSPSpace& space,
                              std::vector<Complex>& h) {
  const auto& hwz = space.Hwz();
  const int n = static_cast<int>(hwz.size());
  // Starting from 1 means an empty section list gives a flat response.
  h.assign(hwz.size(), Complex{1.0, 0.0});
  const std::vector<SosCoefs> coefs = CoefsOf(sections);
  ParallelFor(
      0, n - 1,
      [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        Complex product{1.0, 0.0};
        for (const SosCoefs& c : coefs) product = ComplexMul(product, SosResponseAt(c, hwz[at]));
        h[at] = product;
      },
      space.UseParallelFor());
}

}  // namespace lumira
