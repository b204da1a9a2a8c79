#pragma once
// The automatic splay of flown line arrays ("AutoSplay Array in
// Selection"): the array is swept from 85 degrees down to -90 in half
// degrees to find the highest tilt at which the axis of its reference
// cabinet meets a listening zone and how much of each zone the axis sweeps
// across; the array takes that tilt, its cabinets from the reference one
// on are shared among the zones in proportion, aiming points are spread
// over each zone's covered stretch, and every cabinet turns toward its
// point within the splay angles its model allows.
//
// The reference cabinet is the first of the line-array type, else the
// last; cabinets above it are never changed. Arrays that are not flown are
// skipped without a word.

#include <string_view>
#include <vector>

#include "platform/scene3d/types3d.h"

namespace lumira {

class TCabArray;
class TCabinet;
class TLineArrays;
class TMappingZone;

inline constexpr std::string_view kNoPredictableZone = "AutoSplay: Cannot find any predictable zone.";

// Whether the cabinet's acoustic axis meets the zone's listening surface
// in front of the cabinet; the hit in the cabinet's frame and in the scene.
bool CabinetRayIntersectInZone(const TCabinet& cabinet, const TMappingZone& zone, TPoint3D& hitPointLocalCab,
                               TPoint3D& hitPointAbs);

// The cabinet the sweep aims with, or null for an array without cabinets.
TCabinet* ReferenceCabinet(const TCabArray& array);

// Cabinets per zone for shares that sum to 1 over `n` cabinets: each share
// rounded (halves to even) and reduced until the running total fits.
std::vector<int> CabinetsPerZone(const std::vector<double>& shares, int n);

class TArrayAutoSplay {
public:
  explicit TArrayAutoSplay(TLineArrays& arrays) : FArrays(arrays) {}

  // The action: the zones are the selected predictable ones, else all
  // predictable ones; from the pop-up menu item only the array in edition
  // is splayed, otherwise every selected line array.
  void ArrayAutoSplayActionExecute(bool fromPopupItem);
  void AutoSplayArray(TCabArray& array, const std::vector<TMappingZone*>& zones);

private:
  TLineArrays& FArrays;
};

}  // namespace lumira
