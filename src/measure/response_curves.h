#pragma once
// How a computed or stored response reaches the response chart: the
// magnitude smoothed over fractional-octave bands of the chosen width,
// weighted, and read on the coarser display grid; the phase on the
// calculation grid, left out where the level lies far below the project's
// maximum; and the 80 dB window of the level axis that follows every new
// response.

#include <span>
#include <vector>

#include "dsp/dsp_enums.h"

namespace lumira {

class TAcousticProject;
class TDSPSpace;

struct TCurvePoint {
  double X = 0;  // Hz
  double Y = 0;  // dB or degrees
  bool operator==(const TCurvePoint&) const = default;
};

// Hiding the phase where the level is low (the Preferences' check box and
// threshold).
struct TPhaseHiding {
  bool Hide = true;
  double ThresholdDB = 50;
};

// What one drawing reads of the project.
struct TResponseDrawing {
  const TDSPSpace* Graph = nullptr;    // the calculation grid
  const TDSPSpace* Display = nullptr;  // the magnitude's display grid
  TFreqBands Smoothing = TFreqBands::fbAlluserPoints;
  std::span<const double> Weighting;   // dB per calculation point; empty: none
  double ReferenceLevel = 0;           // the phase is hidden below it less the threshold
  TPhaseHiding Hiding;
};

struct TResponseCurves {
  std::vector<TCurvePoint> Magnitude;  // one point per display-grid point
  std::vector<TCurvePoint> Phase;      // the calculation points not hidden
};

// The larger of the project's computed maximum level and its MaxdBSPL.
double ReferenceLevel(const TAcousticProject& project);

// A microphone's drawing: weighted only when a weighting is chosen.
TResponseDrawing MicDrawing(const TAcousticProject& project, const TPhaseHiding& hiding);
// An overlay's drawing: the weighting table always added (zeros when no
// weighting is chosen).
TResponseDrawing OverlayDrawing(const TAcousticProject& project, const TPhaseHiding& hiding);

// The curves of a response (magnitude in dB, phase in degrees, one value
// per calculation point). Values past the shorter of the response and the
// grid are never read: a short response gives no magnitude curve and a
// phase curve as long as it is.
TResponseCurves DrawResponse(const TResponseDrawing& drawing, std::span<const double> magnitude,
                             std::span<const double> phase);

// The level axis after a response: the top 10 dB above the highest level
// shown, the bottom 80 dB below the top.
struct TLevelWindow {
  double Minimum = 0;
  double Maximum = 0;
};
TLevelWindow EightyDbWindow(double highestLevel);

}  // namespace lumira
