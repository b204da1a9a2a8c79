#include "engine/physical_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine_constants.h"
#include "engine/frequency_table.h"
#include "engine/space_project.h"

namespace lumira {

namespace {

constexpr double kTwoPi = kTwoPiSingle;  // widened single constant

double SpeedOfSoundAt(double tempCent) {
  // 273, not 273.15: the program's own rounding of absolute zero here.
  return 20.06 * std::sqrt(tempCent + 273.0);
}

int ClampVenue(int value) {
  return std::clamp(value, TPhysicalSpace::kMinVenueSize, TPhysicalSpace::kMaxVenueSize);
}

}  // namespace

TPhysicalSpace::TPhysicalSpace() { Reset(); }

void TPhysicalSpace::Reset() {
  FSpeedOfSound.store(SpeedOfSoundAt(FTempCent), std::memory_order_relaxed);
  SetTempCent(25);
  SetRelHumid(50);
  FAirLoss.store(true, std::memory_order_relaxed);
  Fdb_humid = CalculateAirLoss(1000);
  FVenueLength = 50;
  FVenueHeightVer = 20;
  FVenueWidthHor = 20;
  FreqsNormalized.assign(kSixthOctaveFrequencies.begin(), kSixthOctaveFrequencies.end());
  FPixelToMeters.store(0.08, std::memory_order_relaxed);
}

void TPhysicalSpace::SetFreq(int value) {
  if (value == FFreq) return;
  FFreq = std::max(std::min(value, MaxFreq), MinFreq);
  StoreFreqConstants();
}

void TPhysicalSpace::SetAirLoss(bool value) {
  if (value == AirLoss()) return;
  FAirLoss.store(value, std::memory_order_relaxed);
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->EventsEnabled()) return;
  const TWorkerStartHold starts(*FMyAcousticProject);  // one run serves both requests
  FMyAcousticProject->ReCalculateZones(-1);
  FMyAcousticProject->SetAllCabsNeedsCalculateMapsInZone(-1);
  FMyAcousticProject->ReCalculateAllMics();
}

void TPhysicalSpace::SetTempCent(double value) {
  if (value == FTempCent) return;
  FTempCent = value;
  FSpeedOfSound.store(SpeedOfSoundAt(value), std::memory_order_relaxed);
  StoreFreqConstants();
}

void TPhysicalSpace::SetRelHumid(int value) {
  if (value == FRelHumid) return;
  FRelHumid = std::clamp(value, 1, 100);
  StoreFreqConstants();
}

void TPhysicalSpace::SetVenueLength(int value) {
  if (value != FVenueLength) FVenueLength = ClampVenue(value);
}

void TPhysicalSpace::SetVenueHeightVer(int value) {
  if (value != FVenueHeightVer) FVenueHeightVer = ClampVenue(value);
}

void TPhysicalSpace::SetVenueWidthHor(int value) {
  if (value != FVenueWidthHor) FVenueWidthHor = ClampVenue(value);
}

void TPhysicalSpace::StorePixelToMeters(double pxToMeters) {
  FPixelToMeters.store(pxToMeters, std::memory_order_relaxed);
}

void TPhysicalSpace::SetPixelToMeters(double pxToMeters) {
  if (pxToMeters == PixelToMeters()) return;
  // A cell size that is not a positive number would divide every pixel
  // coordinate by zero or flip the grid; refuse it and keep the maps.
  if (!(pxToMeters > 0) || !std::isfinite(pxToMeters)) return;
  ISpaceProject* project = FMyAcousticProject;
  if (project == nullptr) {
    // A space on its own has no maps to budget or refresh.
    StorePixelToMeters(pxToMeters);
    return;
  }
  const int64_t memory = project->CalcMemoryInAllMaps(PixelToMeters());
  project->ClearMapsLength();
  // The memory check stores the size it settles on (possibly coarser);
  // during a check it has stored the size already.
  if (!project->IsCheckingMemory()) {
    project->CheckMemoryOnChangeResolution(memory, pxToMeters);
  }
  project->RefreshModelPixels();
  project->RecalcAbsoluteAllCabinets();
  project->RefreshZonesPixelGrid();
  project->SetMaxFreqNoAliasing(static_cast<int>(
      std::nearbyint(SpeedOfSound() / (2 * PixelToMeters()))));
}

void TPhysicalSpace::StoreFreqConstants() {
  const TFreqConstants c = RecalcFreqConstants(FFreq);
  FTwoPiFreq = c.TwoPiFreq;
  FWaveLength = c.WaveLength;
  FRadiansPerMeter = c.RadiansPerMeter;
  Fdb_humid = c.dBPerMeter;
}

TFreqConstants TPhysicalSpace::RecalcFreqConstants(int f) const {
  TFreqConstants c;
  c.TwoPiFreq = kTwoPi * f;
  if (f == 0) {
    // The value before the project sets a frequency: an infinite
    // wavelength, computed without dividing by zero.
    c.WaveLength = std::numeric_limits<double>::infinity();
    c.RadiansPerMeter = 0;
  } else {
    c.WaveLength = SpeedOfSound() / f;
    c.RadiansPerMeter = kTwoPi / c.WaveLength;
  }
  c.dBPerMeter = CalculateAirLoss(f);
  return c;
}

double TPhysicalSpace::CalculateAirLoss(int iFreq) const {
  // Pure-tone absorption of air at the reference pressure (pa/pr = 1).
  const double t = FTempCent + 273.15;
  const double t0 = 293.15;
  const double t01 = 273.16;
  const double psatRatio = std::pow(10.0, 4.6151 - 6.8346 * std::pow(t01 / t, 1.261));
  const double h = FRelHumid * psatRatio;
  const double frO = 24 + 40400 * h * (0.02 + h) / (0.391 + h);
  const double tr = t / t0;
  const double frN =
      std::pow(tr, -0.5) * (9 + 280 * h * std::exp(-4.17 * (std::pow(tr, -1.0 / 3.0) - 1)));
  const double f = iFreq;
  // f squared as a whole number; 64 bits so no frequency can overflow it.
  const double f2 = static_cast<double>(static_cast<int64_t>(iFreq) * iFreq);
  const double alpha =
      8.686 * f * f *
      (1.84e-11 * std::sqrt(tr) +
       std::pow(tr, -2.5) * (0.01275 * std::exp(-2239.1 / t) / (frO + f2 / frO) +
                             0.1068 * std::exp(-3352.0 / t) / (frN + f2 / frN)));
  return alpha < 1e-6 ? 0.0 : alpha;
}

double TPhysicalSpace::GetPhaseVsDistanceAndFreq(double freq, double distanceMeters) const {
  return (distanceMeters - 1) * kTwoPi / (SpeedOfSound() / freq);
}

}  // namespace lumira
