/*
 * Packs and unpacks the four 8-bit channels of a TAlphaColor with shifts and casts, and names
 * common colours; every named colour except Null is fully opaque. MakeColor and the four *Of
 * accessors undo each other.
 */
#pragma once
// 32-bit colour: alpha in the top byte, then red, green, blue (ARGB).

#include <cstdint>

namespace lumira {

using TAlphaColor = uint32_t;

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000u;
inline constexpr TAlphaColor Black = 0xFF000000u;
inline constexpr TAlphaColor White = 0xFFFFFFFFu;
inline constexpr TAlphaColor Red = 0xFFFF0000u;
inline constexpr TAlphaColor Lime = 0xFF00FF00u;
inline constexpr TAlphaColor Blue = 0xFF0000FFu;
inline constexpr TAlphaColor Yellow = 0xFFFFFF00u;
inline constexpr TAlphaColor Gray = 0xFF808080u;
inline constexpr TAlphaColor Lightgray = 0xFFD3D3D3u;
inline constexpr TAlphaColor Orange = 0xFFFFA500u;
}  // namespace TAlphaColors

constexpr uint8_t AlphaOf(TAlphaColor c) { return static_cast<uint8_t>(c >> 24); }
constexpr uint8_t RedOf(TAlphaColor c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(TAlphaColor c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(TAlphaColor c) { return static_cast<uint8_t>(c); }
// Each byte is widened to 32 bits before shifting, so alpha lands in bits 24 to 31; MakeColor(255,
// 255, 165, 0) equals Orange, and GreenOf(Orange) is 165.
constexpr TAlphaColor MakeColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (TAlphaColor(a) << 24) | (TAlphaColor(r) << 16) | (TAlphaColor(g) << 8) | TAlphaColor(b);
}

}  // namespace lumira
