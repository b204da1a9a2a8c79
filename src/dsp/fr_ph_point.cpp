/*
 * Phase point whose one section carries the phase in its gain, bounded to ±15 dB so the full ±180
 * degrees fits; the section's dB curve is handed back as the phase.
 */
#include "dsp/fr_ph_point.h"

#include <algorithm>
#include <cmath>

namespace lumira {

namespace {

// A section gain of 15 dB stands for 180 degrees.
constexpr double kDbPerDegree = 15.0 / 180.0;

}  // namespace

TFrPhPoint::TFrPhPoint(const TDSPSpace* space) : FDSPSpace(space), FSOS(space) {
  FSOS.FilterType = TPeqType::FPARAMETRICOQA;
  FSOS.MaxGain = 15.0;
  FSOS.MinGain = -15.0;
  FSOS.MaxQ = 5.0;
  FSOS.MinQ = 0.2;
  FSOS.Active = false;
}

// NaN and unchanged values are ignored; 90 degrees gives a section gain of 7.5 dB.
void TFrPhPoint::SetDegrees(double value) {
  if (value == FDegrees || std::isnan(value)) return;
  FDegrees = std::clamp(value, -180.0, 180.0);
  FSOS.SetGain(FDegrees * kDbPerDegree);
}

TPointFirType TFrPhPoint::PointType() const {
  const TPeqType t = FSOS.FilterType;
  // Only the three shelving types read as high shelf; every other section type reads as bell.
  return (t == TPeqType::FSHELVINGPA6 || t == TPeqType::FSHELVINGPA12 || t == TPeqType::FSHELVINGPA12Q)
             ? TPointFirType::zefptHighShelf
             : TPointFirType::zefptBell;
}

void TFrPhPoint::SetPointType(TPointFirType value) {
  if (value == TPointFirType::zefptBell) {
    FSOS.FilterType = TPeqType::FPARAMETRICOQA;
  } else if (value == TPointFirType::zefptHighShelf) {
    FSOS.FilterType = TPeqType::FSHELVINGPA12Q;
  }
}

// The section's dB curve becomes the phase; the magnitude is flat.
void TFrPhPoint::CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const {
  // The arguments go in swapped order, so the section writes its dB curve into phase.
  FSOS.CalcResponse(phase, dB);
  std::fill(dB.begin(), dB.end(), 0.0);
}

void TFrPhPoint::CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const {
  CalcResponse(dB, phase);
}

}  // namespace lumira
