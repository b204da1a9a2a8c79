#pragma once
// The bound on what a project holds, one rule for the files and the live
// project: the objects a project may hold (single cabinets, line arrays
// with each of their cabinets and rigging frames, clusters and columns
// with each of their cabinets, zones, ornaments, microphones, layers, DSP
// processes and overlays), the beam-steering columns and the overlays
// (each stored in one byte of the file) and the outline points a zone may
// hold. The readers refuse a file past it as damaged; every path that adds
// objects asks here first and adds nothing when the addition would pass it,
// so a live project can always be saved and a saved one always opens again.

#include <cstdint>
#include <string>

namespace lumira {

class TAcousticProject;
class TLayerList;
class TProjectDocument;
class TZeControl3D;

// What the program builds in reasonable time and memory on an ordinary
// machine: the largest project allowed opens within 30 s and 2 GB (the
// README's limits say how it was measured); one of the editors' largest
// clusters (100 by 100 cabinets) fits in it.
inline constexpr int64_t kMostObjects = 12000;
// The points of one zone's outline: each is a corner of the zone's shape,
// its triangulation and its map mask, and an entry of its editor; a zone
// at the bound opens in seconds (the README's limits).
inline constexpr int64_t kMostOutlinePoints = 5000;
// The file stores these two counts in one byte each.
inline constexpr int64_t kMostColumns = 255;
inline constexpr int64_t kMostOverlays = 255;
// The objects of beam-steering columns, each column and each of its
// cabinets: a column's cabinet designs a beam per source when it is read,
// the slowest object to open, so this many open within the time the
// largest project allowed may take (the README's limits).
inline constexpr int64_t kMostColumnObjects = 6000;

// What an addition adds (or what a project holds) of each bounded kind:
// every column and overlay is one of the objects as well.
struct TAddition {
  int64_t Objects = 0;
  int64_t Columns = 0;
  int64_t Overlays = 0;
  int64_t ColumnObjects = 0;  // the columns' and their cabinets'
  int64_t OutlinePoints = 0;  // of every zone
};
// The outline points of every zone together: thousands of zones each at
// the zone's bound would be tens of millions of corners to build.
inline constexpr int64_t kMostProjectOutlinePoints = 50000;

// "12004 objects are more than the 12000 a project may hold".
std::string TooManyObjectsText(int64_t objects, int64_t most = kMostObjects);
std::string TooManyOutlinePointsText(int64_t points);
// "256 beam-steering columns are more than the 255 a project may hold".
std::string TooManyColumnsText(int64_t columns);
std::string TooManyOverlaysText(int64_t overlays);
// "2001 objects of beam-steering columns are more than the 2000 a project may hold".
std::string TooManyColumnObjectsText(int64_t objects);

// The live project's objects, counted as the readers count a file's.
int64_t ObjectsIn(const TAcousticProject& project, const TLayerList& layers);
int64_t ObjectsIn(const TProjectDocument& document);
// What the live project holds of each bounded kind.
TAddition HeldIn(const TProjectDocument& document);
// One placed object with its elements (a copy of it adds as many).
int64_t ObjectsOf(const TZeControl3D& object);

// Empty when `added` more objects fit in a project of `objects`; else the
// refusal, naming the count the project would reach and the bound.
std::string RefusalToAdd(int64_t objects, int64_t added);
// The same for each bounded kind, the objects first.
std::string RefusalToAdd(const TAddition& held, const TAddition& added);

// The guards of the adding paths: true when the addition fits; otherwise
// the refusal is shown as a warning and the caller adds nothing.
bool RoomFor(const TProjectDocument& document, const TAddition& added);
// For an addition of neither columns nor overlays.
bool RoomForObjects(const TProjectDocument& document, int64_t added);
bool RoomForOutlinePoints(int64_t points);
// "N outline points are more than the 50000 a project may hold".
std::string TooManyProjectOutlinePointsText(int64_t points);

}  // namespace lumira
