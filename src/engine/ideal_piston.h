#pragma once
// Directivity of an ideal rigid circular piston in a baffle, tabulated for
// every selectable frequency of the physical space, with a linear taper
// outside a chosen cover angle. A stand-alone calculator.

#include <vector>

namespace lumira {

class TPhysicalSpace;

class TPiston {
public:
  explicit TPiston(TPhysicalSpace& physicalSpace);

  double InchesSize() const { return FInchesSize; }
  void SetInchesSize(double value) { FInchesSize = value; }
  int Freq() const { return FFreq; }
  void SetFreq(int value) { FFreq = value; }

  int NPoints_HalfPi() const { return FNPoints_HalfPi; }
  int NPoints_Pi() const { return FNPoints_Pi; }
  // Values below 1 are ignored (a table needs one angle per quarter turn).
  void SetNPoints_HalfPi(int value);

  int NFreqBands() const { return FNFreqBands; }
  // Negative values are ignored.
  void SetNFreqBands(int value);

  int PistonCoverAngle() const { return FPistonCoverAngle; }
  // Clamped to 0..180 degrees (half the cover must stay within the
  // quarter turn), then the table is recomputed.
  void SetPistonCoverAngle(int value);

  // Recomputes the whole table, one row per entry of the space's
  // FreqsNormalized (the table grows when there are more entries than
  // NFreqBands). The space's Freq is restored afterwards.
  void CreateIdealPolar();

  // [band][angle index]: linear magnitude, 1 on axis. Angle index t is
  // t * (pi/2) / NPoints_HalfPi from the axis.
  const std::vector<std::vector<float>>& IdealSpkPolarMag() const {
    return FIdealSpkPolarMag;
  }

  int NPolBessel = 100;  // terms of the Bessel series

private:
  void ResizeTable();
  void FillBand(std::vector<float>& row) const;

  TPhysicalSpace& FPhysicalSpace;
  int FFreq = 0;
  int FNFreqBands = 0;
  double FInchesSize = 3.0;
  std::vector<std::vector<float>> FIdealSpkPolarMag;
  int FNPoints_HalfPi = 0;
  int FNPoints_Pi = 0;
  int FPistonCoverAngle = 90;
};

}  // namespace lumira
