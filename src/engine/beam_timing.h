#pragma once
// What the microphones need of the first single beam a cabinet belongs to:
// its FIR latency in samples and the seconds per sample of its grid.

namespace lumira {

class TCabinet;

struct TBeamTiming {
  double SampleLatency = 0;
  double SecondsPerSample = 0;
};

// The first beam of the cabinet's SingleBeamList; zero for a cabinet in no
// beam (and no seconds per sample for a beam not yet on a grid).
TBeamTiming FirstSingleBeamTiming(const TCabinet& cabinet);

}  // namespace lumira
