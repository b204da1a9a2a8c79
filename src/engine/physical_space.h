#pragma once
// The acoustic environment every prediction runs in: air, speed of sound,
// the evaluated frequency and its constants, the venue limits and the map
// cell size.

#include <atomic>
#include <cstdint>
#include <vector>

namespace lumira {

class ISpaceProject;

// Per-frequency constants, computed for the evaluated frequency or, by the
// map and microphone workers, for each band frequency of their own.
struct TFreqConstants {
  double TwoPiFreq = 0;        // rad/s
  double WaveLength = 0;       // m
  double RadiansPerMeter = 0;  // rad/m
  double dBPerMeter = 0;       // air absorption, dB/m
};

// Written on the interface thread only. The map and microphone workers read
// the speed of sound, the air-loss switch and the cell size while they run;
// those three are atomics so that a read never races a write (the project
// still stops the workers before it changes the grid).
class TPhysicalSpace {
public:
  TPhysicalSpace();
  TPhysicalSpace(const TPhysicalSpace&) = delete;
  TPhysicalSpace& operator=(const TPhysicalSpace&) = delete;

  // Back to 25 degC, 50 %, air loss on, a 50 x 20 x 20 m venue, 0.08 m
  // cells and the whole nominal frequency list. Freq is not touched.
  void Reset();

  int Freq() const { return FFreq; }
  void SetFreq(int value);

  // Read by the map and microphone workers while they run.
  bool AirLoss() const { return FAirLoss.load(std::memory_order_relaxed); }
  void SetAirLoss(bool value);

  double TempCent() const { return FTempCent; }
  void SetTempCent(double value);
  int RelHumid() const { return FRelHumid; }
  void SetRelHumid(int value);

  double SpeedOfSound() const {
    return FSpeedOfSound.load(std::memory_order_relaxed);
  }
  double WaveLength() const { return FWaveLength; }
  double TwoPiFreq() const { return FTwoPiFreq; }
  double RadiansPerMeter() const { return FRadiansPerMeter; }
  // Air absorption at the evaluated frequency, dB/m.
  double DbHumid() const { return Fdb_humid; }

  // The venue's sizes, metres: the setters clamp to these.
  static constexpr int kMinVenueSize = 2;
  static constexpr int kMaxVenueSize = 2000;
  int VenueLength() const { return FVenueLength; }
  void SetVenueLength(int value);
  int VenueHeightVer() const { return FVenueHeightVer; }
  void SetVenueHeightVer(int value);
  int VenueWidthHor() const { return FVenueWidthHor; }
  void SetVenueWidthHor(int value);

  double PixelToMeters() const {
    return FPixelToMeters.load(std::memory_order_relaxed);
  }
  // Changes the map cell size through the project's memory check, then
  // refreshes every pixel coordinate of the project.
  void SetPixelToMeters(double pxToMeters);
  // Stores the cell size alone; used by the memory checks, which decide the
  // size themselves before anything is rebuilt.
  void StorePixelToMeters(double pxToMeters);

  ISpaceProject* MyAcousticProject() const { return FMyAcousticProject; }
  void SetMyAcousticProject(ISpaceProject* project) {
    FMyAcousticProject = project;
  }

  // Constants of a whole frequency f (Hz); leaves the space untouched.
  TFreqConstants RecalcFreqConstants(int f) const;
  // Pure-tone atmospheric absorption, dB/m (0 below 1e-6 dB/m).
  double CalculateAirLoss(int iFreq) const;
  double GetPhaseVsDistanceAndFreq(double freq, double distanceMeters) const;

  int MaxFreq = 20000;
  int MinFreq = 20;
  int SelectedFreqPoint = 0;  // the main window's frequency-list index
  std::vector<int> FreqsNormalized;

private:
  void StoreFreqConstants();

  int FFreq = 0;
  std::atomic<bool> FAirLoss{false};
  double FTempCent = 0;
  std::atomic<double> FSpeedOfSound{0};
  double FWaveLength = 0;
  double FTwoPiFreq = 0;
  double FRadiansPerMeter = 0;
  int FRelHumid = 0;
  double Fdb_humid = 0;
  ISpaceProject* FMyAcousticProject = nullptr;
  int FVenueLength = 0;
  int FVenueHeightVer = 0;
  int FVenueWidthHor = 0;
  std::atomic<double> FPixelToMeters{0};
};

}  // namespace lumira
