#include "engine/beam_timing.h"

#include "model/cabinet.h"

namespace lumira {

// Cabinets list their single beams untyped until the beam-steering columns
// exist; until then no cabinet carries a beam latency.
TBeamTiming FirstSingleBeamTiming(const TCabinet&) { return {}; }

}  // namespace lumira
