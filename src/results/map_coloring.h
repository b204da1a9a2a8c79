#pragma once
// Painting a zone of the project: the checks that decide whether a zone
// is painted, and the painting of its level or phase map into its texture.

#include "model/acoustic_project.h"

namespace lumira {

// A zone whose sum is complete and can be shown: it has a map side and its
// map state is summed. A zone never summed, or changed since, has none.
bool HasSummedMap(const TMappingZone& zone);

// Whether the zone can be painted: the project has a cabinet and a zone,
// the zone is no picture zone and has a summed map.
bool CanPaintZone(const TAcousticProject& project, const TMappingZone& zone);

// After its picture was painted into MapBMP: the zone shows it.
void ShowZonePicture(TMappingZone& zone);

// A project maximum below the lowest paintable one (6 dB) is raised to
// it; true when it was.
bool RaiseMaxLevelToMinimum(TAcousticProject& project);

// Paints the zone's level map, on the calling thread, through the
// project's colour table with the given range (the range box's value) and
// re-applies its texture (the window's zones are painted by the results
// presenter's worker instead). Nothing is painted, and false returned,
// when the project has no cabinet or no zone, for a picture zone, or when
// the zone has no summed map (it keeps its last texture). The project
// maximum is raised first (above).
bool PaintZoneLevels(TAcousticProject& project, TMappingZone& zone, double rangedB);

// The same for the phase map, scaled over the project's phase span.
bool PaintZonePhase(TAcousticProject& project, TMappingZone& zone);

}  // namespace lumira
