/*
 * Reads the FIR latency and grid sample period of a cabinet's first single beam, each left at zero
 * when missing.
 */
#include "engine/beam_timing.h"

#include "dsp/dsp_space.h"
#include "model/beam_steering.h"
#include "model/cabinet.h"

namespace lumira {

TBeamTiming FirstSingleBeamTiming(const TCabinet& cabinet) {
  if (cabinet.SingleBeamList.empty()) return {};
  const TSingleBeam& beam = *cabinet.SingleBeamList.front();
  TBeamTiming timing;
  timing.SampleLatency = beam.BeamFIRSampleLatency;
  // Without a grid, SecondsPerSample stays zero, but the latency is still returned.
  if (beam.DSPSpace != nullptr) timing.SecondsPerSample = beam.DSPSpace->SecondsPerSample();
  return timing;
}

}  // namespace lumira
