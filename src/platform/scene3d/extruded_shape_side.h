/*
 * Keeps a set of extruded-shape sides as a three-bit mask, one bit per side. A set is built from a
 * list of sides or from raw bits, and With and Without return a changed copy.
 */
#pragma once
// The sides an extruded shape may have, and a set of them (bit = 1 << side).

#include <cstdint>
#include <initializer_list>

namespace lumira {

enum class TExtrudedShapeSide : uint8_t { Front = 0, Back = 1, Shaft = 2 };

class TExtrudedShapeSides {
public:
  constexpr TExtrudedShapeSides() = default;
  constexpr TExtrudedShapeSides(std::initializer_list<TExtrudedShapeSide> sides) {
    for (TExtrudedShapeSide s : sides) bits_ |= Bit(s);
  }
  static constexpr TExtrudedShapeSides All() {
    return {TExtrudedShapeSide::Front, TExtrudedShapeSide::Back, TExtrudedShapeSide::Shaft};
  }
  static constexpr TExtrudedShapeSides FromBits(uint8_t bits) {
    TExtrudedShapeSides s;
    // Bits above the three sides are dropped, so FromBits(0xFF) equals All() and equality compares
    // only real sides.
    s.bits_ = bits & 7u;
    return s;
  }

  constexpr bool Contains(TExtrudedShapeSide s) const { return (bits_ & Bit(s)) != 0; }
  constexpr TExtrudedShapeSides With(TExtrudedShapeSide s) const { return FromBits(uint8_t(bits_ | Bit(s))); }
  constexpr TExtrudedShapeSides Without(TExtrudedShapeSide s) const { return FromBits(uint8_t(bits_ & ~Bit(s))); }
  constexpr uint8_t Bits() const { return bits_; }
  constexpr bool operator==(const TExtrudedShapeSides&) const = default;

private:
  // Front maps to bit 1, Back to 2 and Shaft to 4.
  static constexpr uint8_t Bit(TExtrudedShapeSide s) { return uint8_t(1u << uint8_t(s)); }
  uint8_t bits_ = 0;
};

}  // namespace lumira
