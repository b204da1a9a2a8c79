#pragma once
// The offsets a duplication of the selection applies to every copy, as the
// user types them: length, height (up is positive) and depth in metres,
// direction and tilt in degrees.

namespace lumira {

struct TCopyOffsets {
  double Length = 0, Height = 0, Depth = 0;  // metres
  double Tilt = 0, Direction = 0;            // degrees
};

}  // namespace lumira
