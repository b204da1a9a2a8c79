#pragma once
// Zone copies. The project does not copy zones: a copy is a new zone made
// by the zone builder, which then takes the source's shape, corners,
// listening height, mapping sides and picture. Copies are made with
// offsets or mirrored about X or Y (the duplication of the selection), or
// in place (paste and dragging with Alt). A copy's outline is built in a
// list of its own, never in the outline being drawn.

#include <vector>

#include "model/acoustic_project.h"
#include "zones/zone_geometry.h"

namespace lumira {

class TMappingZone;
class TZeControl3D;
class TZones;

// Copies every zone of `list`, in order, as `type` says (offsets read from
// `offsets`); each copy is selected and appended to the selection. While
// they are made no hit points are computed and nothing renders; both
// resume after the last one. A polygon zone without vertices is not
// copied. Returns the copies.
std::vector<TMappingZone*> DuplicateSelectZones(TZones& zones, TDuplicationType type,
                                                const std::vector<TZeControl3D*>& list, const TCopyOffsets& offsets);

// A copy of `source` at its place (paste, Alt drag), selected and appended
// without the selection's refresh; the caller holds the bulk-edit flags
// until its move ends. Null for a polygon zone without vertices.
TMappingZone* CopyZoneInPlace(TZones& zones, const TMappingZone& source);

}  // namespace lumira
