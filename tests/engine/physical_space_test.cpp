/*
 * Tests TPhysicalSpace: its default air and venue values, the clamping done by its setters, the
 * acoustic constants derived from frequency and temperature, and air absorption checked against a
 * standard table. A FakeProject stands in for the acoustic project and logs each call in order.
 * The tests can then check the sequence of project calls made when air loss or cell size changes.
 * The fake keeps a reference to the space, so its memory check can write the final cell size back
 * the way a real project does.
 */
#include "engine/physical_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/frequency_table.h"
#include "engine/space_project.h"

namespace lumira {
namespace {

// Records the project calls the space makes, in order.
class FakeProject : public ISpaceProject {
public:
  // The space reference lets CheckMemoryOnChangeResolution store the cell size back into the space
  // under test.
  explicit FakeProject(TPhysicalSpace& space) : space_(space) {}

  bool EventsEnabled() const override { return eventsEnabled; }
  void ReCalculateZones(int z) override { Record("ReCalculateZones " + std::to_string(z)); }
  void SetAllCabsNeedsCalculateMapsInZone(int z) override {
    Record("SetAllCabsNeedsCalculateMapsInZone " + std::to_string(z));
  }
  void ReCalculateAllMics() override { Record("ReCalculateAllMics"); }
  void HoldWorkerStarts() override { Record("HoldWorkerStarts"); }
  void ReleaseWorkerStarts() override { Record("ReleaseWorkerStarts"); }
  // The fixed 42 shows up in the recorded CheckMemoryOnChangeResolution call, which proves the
  // space passes this result along to the check.
  int64_t CalcMemoryInAllMaps(double px) override {
    memoryAskedAt = px;
    Record("CalcMemoryInAllMaps");
    return 42;
  }
  void ClearMapsLength() override { Record("ClearMapsLength"); }
  bool IsCheckingMemory() const override { return checkingMemory; }
  bool CheckMemoryOnChangeResolution(int64_t mem, double px) override {
    Record("CheckMemoryOnChangeResolution " + std::to_string(mem));
    // Stores the requested size, or a coarser one when memory is short.
    space_.StorePixelToMeters(coarsenTo > 0 ? coarsenTo : px);
    // Returns true only when the fake has coarsened the size, meaning memory was short.
    return coarsenTo > 0;
  }
  void RefreshModelPixels() override { Record("RefreshModelPixels"); }
  void RecalcAbsoluteAllCabinets() override { Record("RecalcAbsoluteAllCabinets"); }
  void RefreshZonesPixelGrid() override { Record("RefreshZonesPixelGrid"); }
  void SetMaxFreqNoAliasing(int hz) override {
    maxFreqNoAliasing = hz;
    Record("SetMaxFreqNoAliasing");
  }

  bool eventsEnabled = true;
  bool checkingMemory = false;
  double coarsenTo = 0;
  double memoryAskedAt = 0;
  int maxFreqNoAliasing = 0;
  std::vector<std::string> calls;

private:
  void Record(std::string s) { calls.push_back(std::move(s)); }
  TPhysicalSpace& space_;
};

// At the defaults of 25 C and 298 K, the speed of sound is 20.06 * sqrt(298), about 346.289 m/s.
TEST(PhysicalSpace, CreateSetsTheDefaultEnvironment) {
  TPhysicalSpace space;
  EXPECT_EQ(space.Freq(), 0);
  EXPECT_EQ(space.TempCent(), 25);
  EXPECT_EQ(space.RelHumid(), 50);
  EXPECT_TRUE(space.AirLoss());
  EXPECT_NEAR(space.SpeedOfSound(), 346.289, 5e-4);
  EXPECT_DOUBLE_EQ(space.SpeedOfSound(), 20.06 * std::sqrt(298.0));
  EXPECT_EQ(space.VenueLength(), 50);
  EXPECT_EQ(space.VenueHeightVer(), 20);
  EXPECT_EQ(space.VenueWidthHor(), 20);
  EXPECT_EQ(space.PixelToMeters(), 0.08);
  EXPECT_EQ(space.MaxFreq, 20000);
  EXPECT_EQ(space.MinFreq, 20);
  EXPECT_EQ(space.FreqsNormalized,
            std::vector<int>(kSixthOctaveFrequencies.begin(), kSixthOctaveFrequencies.end()));
  // DbHumid is taken at 1000 Hz even while Freq is still 0.
  EXPECT_EQ(space.DbHumid(), space.CalculateAirLoss(1000));
  // Frequency 0 before the project sets one: no fault, infinite wavelength.
  EXPECT_TRUE(std::isinf(space.WaveLength()));
  // An infinite wavelength gives zero radians per metre rather than NaN.
  EXPECT_EQ(space.RadiansPerMeter(), 0);
  EXPECT_EQ(space.MyAcousticProject(), nullptr);
}

TEST(PhysicalSpace, SettersClampToTheirRanges) {
  TPhysicalSpace space;
  const struct {
    int in;
    int freq;
  } freqs[] = {{25000, 20000}, {5, 20}, {1000, 1000}};
  for (const auto& c : freqs) {
    space.SetFreq(c.in);
    EXPECT_EQ(space.Freq(), c.freq);
  }
  // Relative humidity is clamped to [1, 100].
  space.SetRelHumid(0);
  EXPECT_EQ(space.RelHumid(), 1);
  space.SetRelHumid(150);
  EXPECT_EQ(space.RelHumid(), 100);
  const struct {
    int in;
    int stored;
  } venue[] = {{1, 2}, {2500, 2000}, {250, 250}};
  for (const auto& c : venue) {
    space.SetVenueLength(c.in);
    space.SetVenueWidthHor(c.in);
    space.SetVenueHeightVer(c.in);
    EXPECT_EQ(space.VenueLength(), c.stored);
    EXPECT_EQ(space.VenueWidthHor(), c.stored);
    EXPECT_EQ(space.VenueHeightVer(), c.stored);
  }
}

TEST(PhysicalSpace, FrequencyConstantsFollowFrequencyAndTemperature) {
  TPhysicalSpace space;
  space.SetFreq(1000);
  // Two pi rounded to single precision, so the expected values match the constants the space
  // returns exactly.
  const double twoPi = 6.2831855f;
  EXPECT_DOUBLE_EQ(space.TwoPiFreq(), twoPi * 1000);
  EXPECT_DOUBLE_EQ(space.WaveLength(), space.SpeedOfSound() / 1000);
  EXPECT_DOUBLE_EQ(space.RadiansPerMeter(), twoPi / space.WaveLength());
  EXPECT_EQ(space.DbHumid(), space.CalculateAirLoss(1000));

  // Another frequency's constants leave the space's own untouched.
  const TFreqConstants c = space.RecalcFreqConstants(4000);
  EXPECT_DOUBLE_EQ(c.WaveLength, space.SpeedOfSound() / 4000);
  EXPECT_EQ(c.dBPerMeter, space.CalculateAirLoss(4000));
  EXPECT_DOUBLE_EQ(space.WaveLength(), space.SpeedOfSound() / 1000);

  // A temperature change updates the speed of sound at once, using 273 K for 0 C, and the
  // wavelength along with it.
  space.SetTempCent(0);
  EXPECT_DOUBLE_EQ(space.SpeedOfSound(), 20.06 * std::sqrt(273.0));
  EXPECT_DOUBLE_EQ(space.WaveLength(), space.SpeedOfSound() / 1000);

  // Phase of a distance, relative to 1 m.
  EXPECT_DOUBLE_EQ(space.GetPhaseVsDistanceAndFreq(1000, 3),
                   2 * twoPi / (space.SpeedOfSound() / 1000));
  // At 3 m the phase is 2 * RadiansPerMeter, since distance counts from 1 m; at 1 m it is 0.
  EXPECT_EQ(space.GetPhaseVsDistanceAndFreq(1000, 1), 0);
}

// Pure-tone absorption from the published table of the standard for air at
// 101.325 kPa, in dB/km, at 500 Hz and 1 kHz (whole frequencies that are,
// or nearly are, the table's exact mid-band frequencies).
TEST(PhysicalSpace, AirAbsorptionMatchesPublishedTable) {
  const struct {
    double temp;
    int humid;
    double at500;
    double at1000;
  } rows[] = {{10, 70, 1.9, 3.7}, {20, 70, 2.8, 5.0}, {30, 70, 3.1, 7.4},
              {15, 20, 2.7, 8.2}, {15, 50, 2.2, 4.2}, {15, 80, 2.4, 4.1}};
  TPhysicalSpace space;
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.temp << " C " << r.humid << " %");
    space.SetTempCent(r.temp);
    space.SetRelHumid(r.humid);
    // CalculateAirLoss returns dB/m, so it is multiplied by 1000 to compare with the table's
    // dB/km, allowing 0.06.
    EXPECT_NEAR(space.CalculateAirLoss(500) * 1000, r.at500, 0.06);
    EXPECT_NEAR(space.CalculateAirLoss(1000) * 1000, r.at1000, 0.06);
  }
}

// The loss must rise strictly across every sixth-octave band, starting above zero.
TEST(PhysicalSpace, AirAbsorptionRisesWithFrequencyAndVanishesAtTheBottom) {
  TPhysicalSpace space;  // 25 C, 50 %
  double previous = 0;
  for (int f : kSixthOctaveFrequencies) {
    const double a = space.CalculateAirLoss(f);
    EXPECT_GT(a, previous) << f;
    previous = a;
  }
  EXPECT_GT(space.CalculateAirLoss(20000), 20 * space.CalculateAirLoss(1000));
  // Below 1e-6 dB/m the result is exactly zero, at any air condition.
  for (double t : {-20.0, 25.0, 40.0}) {
    space.SetTempCent(t);
    for (int h : {1, 50, 100}) {
      space.SetRelHumid(h);
      EXPECT_EQ(space.CalculateAirLoss(0), 0.0);
    }
  }
  // Reset brings back 25 C and 50 % after the loop left the temperature at 40 C and humidity at
  // 100 %.
  space.Reset();
  EXPECT_EQ(space.CalculateAirLoss(1), 0.0);  // 25 C, 50 %: below 1e-6 dB/m
  EXPECT_GT(space.CalculateAirLoss(20), 0.0);
  // Frequencies beyond the range cannot overflow the squared frequency.
  EXPECT_TRUE(std::isfinite(space.CalculateAirLoss(100000)));
  EXPECT_GT(space.CalculateAirLoss(100000), space.CalculateAirLoss(20000));
}

TEST(PhysicalSpace, AirLossChangeRecalculatesOnlyWithEventsEnabled) {
  TPhysicalSpace space;
  FakeProject project(space);
  space.SetMyAcousticProject(&project);

  // With events off, the new value is still stored, but no recalculation is asked of the project.
  project.eventsEnabled = false;
  space.SetAirLoss(false);
  EXPECT_FALSE(space.AirLoss());
  EXPECT_TRUE(project.calls.empty());

  project.eventsEnabled = true;
  // Setting the value it already holds makes no calls, even with events on.
  space.SetAirLoss(false);  // unchanged
  EXPECT_TRUE(project.calls.empty());
  space.SetAirLoss(true);
  // The workers start once both requests are made.
  EXPECT_EQ(project.calls, (std::vector<std::string>{"HoldWorkerStarts", "ReCalculateZones -1",
                                                     "SetAllCabsNeedsCalculateMapsInZone -1",
                                                     "ReCalculateAllMics", "ReleaseWorkerStarts"}));
}

TEST(PhysicalSpace, CellSizeChangeChecksMemoryAndRefreshesPixels) {
  TPhysicalSpace space;
  FakeProject project(space);
  space.SetMyAcousticProject(&project);

  space.SetPixelToMeters(0.2);
  // The memory estimate is taken before the maps are cleared, and its result goes to the check;
  // the pixel, cabinet and zone-grid refreshes follow, and the aliasing limit is set last.
  EXPECT_EQ(project.calls,
            (std::vector<std::string>{"CalcMemoryInAllMaps", "ClearMapsLength",
                                      "CheckMemoryOnChangeResolution 42", "RefreshModelPixels",
                                      "RecalcAbsoluteAllCabinets", "RefreshZonesPixelGrid",
                                      "SetMaxFreqNoAliasing"}));
  EXPECT_EQ(project.memoryAskedAt, 0.08);  // memory at the old size
  EXPECT_EQ(space.PixelToMeters(), 0.2);
  // The limit is the speed of sound over twice the cell size, rounded to the nearest whole number.
  EXPECT_EQ(project.maxFreqNoAliasing, 866);  // 346.289 / 0.4

  // The same size touches nothing.
  project.calls.clear();
  space.SetPixelToMeters(0.2);
  EXPECT_TRUE(project.calls.empty());

  // Short of memory: the check's coarser size is what stays.
  project.coarsenTo = 0.5;
  space.SetPixelToMeters(0.1);
  EXPECT_EQ(space.PixelToMeters(), 0.5);
  // The limit follows the stored 0.5 m: 346.289 / 1.0 rounds to 346.
  EXPECT_EQ(project.maxFreqNoAliasing, 346);

  // A check already under way has stored the size; no nested check.
  project.calls.clear();
  project.checkingMemory = true;
  space.SetPixelToMeters(1.0);
  EXPECT_EQ(std::count(project.calls.begin(), project.calls.end(),
                       "CheckMemoryOnChangeResolution 42"),
            0);
  // The aliasing limit is still set at the end.
  EXPECT_EQ(project.calls.back(), "SetMaxFreqNoAliasing");

  // A size that is not a positive number is refused; the maps stay.
  project.calls.clear();
  // NaN is included because it fails every ordered comparison, so it must be refused along with
  // zero and negatives.
  for (double bad : {0.0, -0.1, std::nan("")}) space.SetPixelToMeters(bad);
  EXPECT_TRUE(project.calls.empty());
  EXPECT_EQ(space.PixelToMeters(), 0.5);
}

TEST(PhysicalSpace, CellSizeWithoutProjectIsStored) {
  TPhysicalSpace space;
  space.SetPixelToMeters(0.2);
  EXPECT_EQ(space.PixelToMeters(), 0.2);
  space.Reset();
  EXPECT_EQ(space.PixelToMeters(), 0.08);
}

}  // namespace
}  // namespace lumira
