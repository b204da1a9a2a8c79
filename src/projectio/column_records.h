#pragma once
// Beam-steering columns and their records: the column as a cluster record
// (cluster_records.h) and one record per beam (name, steering angle,
// lobe optimisation, state, opening).

#include "files/source_records.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TAcousticProject;
class TBeamContainer;
class TModelLookup;
struct TStoredProcesses;

void BeamSteeringToProjectRecord(rPRJBeamSteering& record, const TBeamContainer& column);

// The project's new last column with its stored beams; null when the model
// is missing (the lookup has said so) or the record is damaged (said
// here). Beams beyond what the column can drive are left out, with a
// message.
TBeamContainer* BeamFromRecord(const rPRJBeamSteering& record, const TPoint3D& offset, TAcousticProject& project,
                               TModelLookup& lookup, const TStoredProcesses& processes);

}  // namespace lumira
