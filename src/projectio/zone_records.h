#pragma once
// Listening zones and their records, and the zone pictures that travel
// with a saved project in its picture folder.

#include <filesystem>
#include <string>
#include <vector>

#include "files/scene_records.h"
#include "zones/zones.h"

namespace lumira {

class TAcousticProject;
class TLayerList;
class TMappingZone;

// The zone's record; its picture is stored by its bare file name.
void ZoneToProjectRecord(rPRJMappingZone& record, const TMappingZone& zone);

// What the zone builder makes of a record (the layer at the stored index,
// the global layer for any other number; an unknown kind a rectangle).
TNewZone ZoneSpecFromRecord(const rPRJMappingZone& record, const TLayerList& layers);

// Files from major version 4 on keep a zone's reference line.
inline bool FileHasZoneReference(int fileMajorVer) { return fileMajorVer >= 4; }

// The rest of a zone built from its record: sides, corners, levels,
// trapezium, texture fields, lock, activity and reference line. The picture
// path is the picture folder joined to the stored name reduced to a bare
// file name (as is the library texture's name); files of format 2 or older
// show a picture on the front side only, files before format 4 have no
// reference line. Loading the picture is the caller's.
void ApplyZoneRecord(const rPRJMappingZone& record, int fileMajorVer, const std::filesystem::path& pictureFolder,
                     TMappingZone& zone);

// Before the zones of a file (a project or a venue) are made: each makes
// its own maps as it is made, before SizeMapsOfReadZones checks the memory,
// so a cell size at which they would not fit is coarsened first, with the
// memory warning.
void FitCellToZonesToRead(const std::vector<rPRJMappingZone>& zones, TAcousticProject& project);

// After zones were read from a file (a project or a venue) with the events
// off: the zone grids are set for the current cell size (lowering the
// render quality when the maps do not fit, with its warning), every
// cabinet's map of every zone is sized to its zone's grid, and every map is
// cleared. Without this the cabinets would keep the 1 x 1 maps they got
// when the zones were made and a render would leave the zones unpainted.
void SizeMapsOfReadZones(TAcousticProject& project);

// The folder beside a project file that holds its pictures: the file's
// folder and its name without extension.
std::filesystem::path PictureFolderOf(const std::filesystem::path& projectFile);

}  // namespace lumira
