#pragma once
// Pictures the demo library draws itself, as PNG file bytes.

#include <cstdint>
#include <vector>

namespace lumira::demo {

// A square texture of two-colour checks.
std::vector<uint8_t> CheckerTexture(int size, int checks);
// A square texture of wavy light-brown stripes.
std::vector<uint8_t> WoodTexture(int size);
// Front view of a cabinet: a dark box with `drivers` round drivers stacked
// vertically; the picture keeps the cabinet's width-to-height ratio.
std::vector<uint8_t> CabinetPicture(double widthM, double heightM, int drivers);
// A small badge: a coloured disc on white.
std::vector<uint8_t> LogoPicture(uint8_t r, uint8_t g, uint8_t b);
// A sound system: `columns` cabinets side by side.
std::vector<uint8_t> SystemPicture(int columns);

}  // namespace lumira::demo
