/*
 * Keeps a source's carrier-relative place in metres and derives the pixel twins by dividing by
 * PixelToMeters when set, so they go stale after a cell-size change until RecalcPixelsRel runs.
 */
#include "model/source_point.h"

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"

namespace lumira {

TSourcePoint::TSourcePoint(const TDSPSpace* dspSpace, const TPhysicalSpace& physicalSpace,
                           TAcousticProject* owner, TCabinet* cabinet)
    : FDSPSpace(dspSpace),
      FPhysicalSpace(physicalSpace),
      FMyAcousticProject(owner),
      FMyCabinet(cabinet) {}

void TSourcePoint::SetXmRel(double value) {
  // An unchanged value returns early, so setting the same metres again does not refresh the pixel
  // twin.
  if (value == FXmRel) return;
  FXmRel = value;
  FXpRel = value / FPhysicalSpace.PixelToMeters();
}

void TSourcePoint::SetYmRel(double value) {
  if (value == FYmRel) return;
  FYmRel = value;
  FYpRel = value / FPhysicalSpace.PixelToMeters();
}

void TSourcePoint::SetZmRel(double value) {
  if (value == FZmRel) return;
  FZmRel = value;
  FZpRel = value / FPhysicalSpace.PixelToMeters();
}

void TSourcePoint::RecalcPixelsRel() {
  const double px = FPhysicalSpace.PixelToMeters();
  FXpRel = FXmRel / px;
  FYpRel = FYmRel / px;
  FZpRel = FZmRel / px;
}

void TSourcePoint::ResetBeamFIRResponse() {
  // Without a grid both vectors become empty; assign overwrites every entry and the stamp returns
  // to Serial 0.
  const size_t n = FDSPSpace ? static_cast<size_t>(FDSPSpace->NRealFreqPoints()) : 0;
  BeamFIRResponseMg.assign(n, 1.0);
  BeamFIRResponsePh.assign(n, 0.0);
  BeamDesignStamp = {};
}

}  // namespace lumira
