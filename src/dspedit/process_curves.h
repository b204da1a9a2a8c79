#pragma once
// The curves of a DSP process as its chart draws them: magnitudes in dB
// with a floor for zero magnitudes (never -inf on a chart), the phase in
// degrees folded into (-180, 180], the band colours, where the Q handles
// of a band stand, and the recomputation of a process from its bands.

#include <vector>

#include "dsp/dsp_enums.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TGenericDSPProcess;
class TSOS;

// Far below anything a chart shows; a zero or missing magnitude lands here.
inline constexpr double kFloorDb = -200.0;

// 20 log10 of a linear magnitude, floored.
double MagnitudeDb(double linear);
// A level in dB kept finite: -inf and NaN give the floor.
double FloorDb(double dB);

// The process's combined magnitude in dB less its gain, per grid point.
std::vector<double> ProcessMagnitudeDb(const TGenericDSPProcess& process);
// The process's combined phase in degrees, folded, per grid point.
std::vector<double> ProcessPhaseDeg(const TGenericDSPProcess& process);

// Band `band` of `bands`: hue band / bands, saturation 1, lightness 0.6.
TAlphaColor BandColor(int band, int bands);
// The band's hue at lightness 0.4, which reads on white paper.
TAlphaColor PrintedBandColor(int band, int bands);

// The types whose band has Q handles on the chart.
bool HasQHandles(TPeqType type);
// Whether a band of such a type shows its handles: a gain beyond 0.01 dB
// either way, or a low-pass or high-pass band.
bool ShowsQHandles(const TSOS& band);

struct TQHandles {
  double Left = 0;
  double Right = 0;
};
// The handles of a band at `frequency` with `q` on a grid of
// `bandsPerOctave`, kept within the frequency axis' range.
TQHandles QHandleFrequencies(double frequency, double q, double bandsPerOctave, double axisMinimum,
                             double axisMaximum);

// Every band's coefficients, the bank's summed response and the process's
// combined response, as after editing.
void RecalcProcess(TGenericDSPProcess& process);

}  // namespace lumira
