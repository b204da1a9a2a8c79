#pragma once
// The offsets a duplication of the selection applies to every copy, as the
// user types them: length, height (up is positive) and depth in metres,
// direction and tilt in degrees; and the project's copy of each kind of
// source and of an ornament by a duplication type, the offsets turned into
// what the project's duplicate operation of that kind expects.

#include <cstdint>

namespace lumira {

class TAcousticProject;
class TCabArray;
class TCabinet;
class TCluster;
class TOrnament;
enum class TDuplicationType : uint8_t;

struct TCopyOffsets {
  double Length = 0, Height = 0, Depth = 0;  // metres
  double Tilt = 0, Direction = 0;            // degrees
};

// The project's copy of a single cabinet (the model object only) by
// `type`: the offsets typed, height up, direction and tilt turning it.
TCabinet* DuplicateCabinetModel(TAcousticProject& project, const TCabinet& source, TDuplicationType type,
                                const TCopyOffsets& offsets);
// A line array: by offset (a paste too) shifted and turned by the
// direction, its tilt raised by the tilt offset; mirrored about the plane
// Z = 0 (X symmetry) or X = 0 (Y symmetry) through its position and
// rotation centre, its direction mirrored with it.
TCabArray* DuplicateArrayModel(TAcousticProject& project, const TCabArray& source, TDuplicationType type,
                               const TCopyOffsets& offsets);
// A cluster, or a beam-steering column (told apart by exact class name):
// as an array, the project turning the mirror images.
TCluster* DuplicateGroupModel(TAcousticProject& project, const TCluster& source, TDuplicationType type,
                              const TCopyOffsets& offsets);
// An ornament: as an array; its angles mirrored with it.
TOrnament* DuplicateOrnamentModel(TAcousticProject& project, const TOrnament& source, TDuplicationType type,
                                  const TCopyOffsets& offsets);

}  // namespace lumira
