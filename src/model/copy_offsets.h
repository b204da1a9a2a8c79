#pragma once
// The offsets a duplication of the selection applies to every copy, as the
// user types them: length, height (up is positive) and depth in metres,
// direction and tilt in degrees.

#include <cstdint>

namespace lumira {

class TAcousticProject;
class TCabinet;
enum class TDuplicationType : uint8_t;

struct TCopyOffsets {
  double Length = 0, Height = 0, Depth = 0;  // metres
  double Tilt = 0, Direction = 0;            // degrees
};

// The project's copy of a single cabinet (the model object only) by
// `type`: the offsets typed, height up, direction and tilt turning it.
TCabinet* DuplicateCabinetModel(TAcousticProject& project, const TCabinet& source, TDuplicationType type,
                                const TCopyOffsets& offsets);

}  // namespace lumira
