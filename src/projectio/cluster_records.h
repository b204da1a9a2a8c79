#pragma once
// Clusters and their records: model, placement, distribution, quantities,
// spacings and angles, then one element record per cabinet (state,
// preset, process, direction, horn rotation). Columns share all of it
// (column_records.h). Building from a record makes the model's group (its
// interface is the window's).

#include <memory>
#include <string_view>

#include "files/source_records.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TAcousticProject;
class TCabModel;
class TCluster;
class TModelLookup;
struct TStoredProcesses;

// Rotation folded into (-180, 180]; cabinets without a preset store 0.
void ClusterToProjectRecord(rPRJCluster& record, const TCluster& cluster);

// The model of a group's record; null when the model is missing (the
// lookup has said so) or the record is damaged (said here, naming the
// group as `kind`): numbers not finite, or a grid of no cabinet or of a
// size other than the number of cabinets stored.
std::shared_ptr<TCabModel> GroupModelOfRecord(const rPRJCluster& record, std::string_view kind, TModelLookup& lookup);

// The stored settings on a new group (position + `offset`; the rotation
// about Y and Z only, as the editors turn groups), then the quantities,
// which make the cabinets, then each cabinet's stored state.
void ApplyGroupRecord(const rPRJCluster& record, const TPoint3D& offset, TCluster& group,
                      const TAcousticProject& project, const TStoredProcesses& processes);

// The project's new last cluster; null when the model is missing (the
// lookup has said so) or the record is damaged (said here).
TCluster* ClusterFromRecord(const rPRJCluster& record, const TPoint3D& offset, TAcousticProject& project,
                            TModelLookup& lookup, const TStoredProcesses& processes);

}  // namespace lumira
