#pragma once
// What the microphones need of the first single beam a cabinet belongs to:
// its FIR latency in samples and the seconds per sample of its grid.

namespace lumira {

class TCabinet;

struct TBeamTiming {
  double SampleLatency = 0;
  double SecondsPerSample = 0;
};

// Zero for a cabinet in no beam. Beam-steering columns fill it in.
TBeamTiming FirstSingleBeamTiming(const TCabinet& cabinet);

}  // namespace lumira
