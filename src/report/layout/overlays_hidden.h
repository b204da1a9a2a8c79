#pragma once
// Hides every stored overlay of the project (its Visible flag and both of
// its curves) for as long as the guard lives, so that a picture of the
// response chart shows the microphones alone; afterwards each overlay and
// each of its curves is exactly as it was (a curve switched off, such as
// the phase while phases are not shown, stays off).

#include <vector>

#include "report/layout/report_sources.h"

namespace lumira {

class TAcousticProject;
class TOverlay;

class TOverlaysHidden {
public:
  TOverlaysHidden(TAcousticProject& project, IReportResponseChart& chart);
  ~TOverlaysHidden();
  TOverlaysHidden(const TOverlaysHidden&) = delete;
  TOverlaysHidden& operator=(const TOverlaysHidden&) = delete;

private:
  struct TShown {
    TOverlay* Overlay;
    bool Visible;
    bool Magnitude;
    bool Phase;
  };
  IReportResponseChart& chart_;
  std::vector<TShown> shown_;
};

}  // namespace lumira
