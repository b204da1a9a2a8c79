/*
 * Builds synthetic cabinet models for tests. AnalyticBalloon gives a magnitude and a phase for
 * each kind at a direction off the axis, a roll and a frequency index. FillBalloon walks every
 * set, slice, measure and frequency of a model's polar balloon and maps each grid point to that
 * direction and roll. MakeTestModel sets the name, the resolution and the sources first, because
 * FillBalloon reads the resolution and the balloon sizes, and then fills. AddFlatPreset appends a
 * preset whose responses are constant.
 */
#include "test_models.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dsp/phase_wrap.h"

namespace lumira::test_models {

namespace {

// Converts the degree arguments of AnalyticBalloon to radians for std::cos and std::sin.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Supplies the kind's part of the model name; a value outside the four named kinds gets "?".
const char* KindName(TTestBalloon kind) {
  switch (kind) {
    case TTestBalloon::Omni: return "Omni";
    case TTestBalloon::Directional: return "Directional";
    case TTestBalloon::RollDependent: return "RollDependent";
    case TTestBalloon::PhaseAcrossZero: return "PhaseAcrossZero";
  }
  return "?";
}

}  // namespace

TBalloonValue AnalyticBalloon(TTestBalloon kind, double thetaDeg, double rollDeg, int freqIndex) {
  const double t = thetaDeg * kDegToRad;
  const double r = rollDeg * kDegToRad;
  // Magnitudes grow by 1% per frequency index; for example, index 30 scales them by 1.3.
  const double k = 1 + 0.01 * freqIndex;  // mild frequency dependence
  switch (kind) {
    case TTestBalloon::Omni:
      return {1.0, 0.5};
    case TTestBalloon::Directional:
      // On the axis, t = 0 gives magnitude k and phase 0.5. At the rear, t = 180 gives 0.1*k and
      // phase 0.5 + 0.8 = 1.3.
      return {k * (0.55 + 0.45 * std::cos(t)), WrapPhase2Pi(0.5 + 0.4 * (1 - std::cos(t)))};
    case TTestBalloon::RollDependent:
      // sin(t) keeps the value single-valued on the axis and at the rear.
      return {k * (1 + 0.5 * std::sin(t) * std::cos(r)), WrapPhase2Pi(1 + 0.3 * std::sin(t) * std::sin(r))};
    case TTestBalloon::PhaseAcrossZero:
      // The raw phase can go below zero. At 60 degrees and roll 180 it is -0.2598 + 0.025, about
      // -0.235, which wraps to about 2*pi - 0.235.
      return {k, WrapPhase2Pi(0.3 * std::sin(t) * std::cos(r) + 0.05 * std::cos(t))};
  }
  // Reached only for a value outside the named kinds; it returns zero magnitude and phase.
  return {};
}

void FillBalloon(TCabModel& model, const TDirectivity& f) {
  TPolarBalloon& b = model.PolarData;
  const int res = model.PolarResolutionDegrees();
  for (int s = 0; s < b.NSets(); ++s) {
    for (int e = 0; e < b.NSlices(); ++e) {
      for (int a = 0; a < b.NMeasures(); ++a) {
        const double plane = e * res;
        const double inPlane = a * res;
        // For example, at 10 degrees measure 21 is 210 degrees within the plane, so it becomes 150
        // degrees off the axis at roll plane + 180.
        const bool otherSide = inPlane > 180;
        const double theta = otherSide ? 360 - inPlane : inPlane;
        const double roll = otherSide ? plane + 180 : plane;
        // The stored angles are the raw grid angles, not the folded theta and roll handed to f.
        b.DegAzimuth(s, e, a) = static_cast<float>(inPlane);
        b.DegElevation(s, e, a) = static_cast<float>(plane);
        auto mag = b.MagnitudePerFreq(s, e, a);
        auto phase = b.PhasePerFreq(s, e, a);
        // f is called once per frequency index, so it can vary along the frequency grid.
        for (int k = 0; k < b.NFreqs(); ++k) {
          const TBalloonValue v = f(theta, roll, k);
          mag[k] = static_cast<float>(v.Mag);
          phase[k] = static_cast<float>(v.Phase);
        }
      }
    }
  }
}

std::shared_ptr<TCabModel> MakeTestModel(const TPhysicalSpace& space, TTestBalloon kind,
                                         int resolutionDegrees, int nSources) {
  auto model = std::make_shared<TCabModel>(space, nullptr);
  model->SetModelName(std::string("Test ") + KindName(kind));
  model->SetPolarResolutionDegrees(resolutionDegrees);
  model->SetNSourcePoints(nSources);
  // Source i sits 0.1*i along Y, so the first source is at 0 and the second at 0.1.
  for (int i = 0; i < nSources; ++i) model->SourcePoint[i]->SetYmRel(0.1 * i);
  FillBalloon(*model, [kind](double theta, double roll, int k) {
    return AnalyticBalloon(kind, theta, roll, k);
  });
  return model;
}

std::shared_ptr<TUserPreset> AddFlatPreset(TCabModel& model, double mag, double phase) {
  auto preset = model.AddUserPreset();
  // Every transfer function of the preset is filled over its whole length, whatever the number of
  // sources or grid points.
  for (const auto& tf : preset->EQTransferFunction) {
    std::fill(tf->ResponseMg.begin(), tf->ResponseMg.end(), mag);
    std::fill(tf->ResponsePh.begin(), tf->ResponsePh.end(), phase);
  }
  return preset;
}

}  // namespace lumira::test_models
