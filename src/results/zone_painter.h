#pragma once
// Paints a zone's summed map into its texture bitmap through a colour
// table: the level map (first frequency plane of the real part, in dB) or
// the phase map (first plane of the imaginary part). Cell (x, y) of the
// map is pixel (x, y) of the bitmap; one write per cell, one change
// notification per picture. Given a work team, a large map is painted in
// bands of rows on the team's threads (the call returns when all are done).

#include <span>

#include "engine/zone_data.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "results/map_plane.h"

namespace lumira {

class TWorkTeam;

// Plane 0 of the chosen part (real: levels, imaginary: phases) of a map;
// empty when the map has no storage.
TMapPlane FirstPlane(const TZoneData& map, bool imaginary);

// Cell (x, y) of level L takes colours[round((maxdB - L) x n / rangedB)],
// n the number of colours, kept within the table: levels at or above the
// maximum take the first colour, levels more than the range below it the
// last. With a maximum of 30 dB or less every cell takes the last colour.
// False (bitmap untouched) when there is no colour, no positive range, or
// the map's storage does not cover the bitmap.
bool PaintLevelMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxdB, double rangedB,
                   TBitmap& bitmap);
bool PaintLevelPlane(TMapPlane plane, std::span<const TAlphaColor> colours, double maxdB, double rangedB,
                     TBitmap& bitmap, TWorkTeam* team = nullptr);

// Cell (x, y) of phase P takes colours[round((maxPhase - P) x n / span)],
// span = maxPhase - minPhase, kept within the table. A span that is zero
// (or negative, or not a number) paints the limit of that scale: phases
// below maxPhase the last colour, the others the first.
bool PaintPhaseMap(const TZoneData& map, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                   TBitmap& bitmap);
bool PaintPhasePlane(TMapPlane plane, std::span<const TAlphaColor> colours, double maxPhase, double minPhase,
                     TBitmap& bitmap, TWorkTeam* team = nullptr);

}  // namespace lumira
