#pragma once
// Measurement microphones and their records.

#include "files/scene_records.h"
#include "measure/microphones.h"

namespace lumira {

class TMicPoint;

// Number, name, visibility, position, colour and delay.
void MicToProjectRecord(rPRJMeasure& record, const TMicPoint& mic);

// What the microphone builder makes of a record: the stored position,
// colour (no automatic or preset colour), name, visibility and delay.
// Files before format 4 keep the delay as a distance in metres, turned
// into milliseconds at `speedOfSound` (m/s); a delay that is no number
// becomes 0.
TNewMic MicSpecFromRecord(const rPRJMeasure& record, int fileMajorVer, double speedOfSound);

}  // namespace lumira
